/*
 * Sends a password change to the backend library as compact JSON and parses the reply into
 * `result`. Failures are logged and reach the caller as `RpcException`, except program faults,
 * which pass through unchanged.
 */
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
  // Covers both the library call and the parsing of its reply; the request is built before it, so
  // a failure there is neither logged nor converted.
  try {
    RpcResponse response;
    response.result = readJsonValue(libChangeDatabasePasswordV2(compactJson(request)));
    return response;
  } catch (const std::exception& error) {
    // A reply that cannot be read is a failure of the call like any other.
    if (isProgramFault(error)) throw;
    const std::string text = failureText(error);
    LOG_ERROR(core::logging::topics::rpcPrivacy, "error", "methodName", "changeDatabasePassword",
              "exception", text);
    throw RpcException(text);
  }
}

}  // namespace backend
