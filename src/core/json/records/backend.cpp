#include "core/json/records/backend.h"

namespace core::json::records {

bool operator==(const RpcResponse& a, const RpcResponse& b) {
  const bool sameError = a.error == b.error || (a.error && b.error && *a.error == *b.error);
  return a.jsonrpc == b.jsonrpc && a.result == b.result && a.id == b.id && sameError;
}

RpcResponse decodeRpcResponse(std::string_view text) {
  return decode<RpcResponse>(text, DecodeSetting::strictKeys);
}

std::shared_ptr<RpcError> decodeRpcError(std::string_view text) {
  return decode<std::shared_ptr<RpcError>>(text, DecodeSetting::strictKeys);
}

}  // namespace core::json::records
