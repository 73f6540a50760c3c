#include "backend/privacy.h"

#include "backend/lib_bindings.h"
#include "core/logging/log.h"

namespace backend {

RpcResponse changeDatabasePassword(std::string_view keyUid, std::string_view oldPassword,
                                   std::string_view newPassword) {
  JsonNode request = JsonNode::object();
  request["keyUID"] = std::string(keyUid);
  request["oldPassword"] = std::string(oldPassword);
  request["newPassword"] = std::string(newPassword);
  try {
    RpcResponse response;
    response.result = readJsonValue(libChangeDatabasePasswordV2(compactJson(request)));
    return response;
  } catch (const RpcException& error) {
    LOG_ERROR(core::logging::topics::rpcPrivacy, "error", "methodName", "changeDatabasePassword",
              "exception", std::string_view(error.what()));
    throw RpcException(error.what());
  }
}

}  // namespace backend
