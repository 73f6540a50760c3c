/*
 * Compares, logs and decodes JSON-RPC replies; both decoders run the shared decode template with
 * strict keys.
 */
#include "core/json/records/backend.h"

#include "core/logging/values.h"

namespace core::json::records {

bool operator==(const RpcResponse& a, const RpcResponse& b) {
  // Comparing the pointers settles shared and both-none errors; otherwise both must be present
  // before their contents are compared.
  const bool sameError = a.error == b.error || (a.error && b.error && *a.error == *b.error);
  return a.jsonrpc == b.jsonrpc && a.result == b.result && a.id == b.id && sameError;
}

void writeLogValue(core::logging::ValueWriter& w, const RpcResponse& reply) {
  // The quote opened here is closed by the last raw call, so new parts go between them.
  w.raw("\"(jsonrpc: ");
  w.escaped(reply.jsonrpc);
  w.raw(reply.result.is_null() ? ", result: nil" : ", result: ...");
  w.raw(", id: ");
  w.signedInt(reply.id);
  w.raw(reply.error ? ", error: ...)\"" : ", error: nil)\"");
}

void writeLogValue(core::logging::ValueWriter& w, const std::shared_ptr<RpcError>& error) {
  if (!error) {
    // Written without quotes, unlike a present error.
    w.raw("nil");
    return;
  }
  w.raw("\"(code: ");
  w.signedInt(error->code);
  w.raw(", message: ");
  w.escaped(error->message);
  w.raw(")\"");
}

RpcResponse decodeRpcResponse(std::string_view text) {
  return decode<RpcResponse>(text, DecodeSetting::strictKeys);
}

std::shared_ptr<RpcError> decodeRpcError(std::string_view text) {
  return decode<std::shared_ptr<RpcError>>(text, DecodeSetting::strictKeys);
}

}  // namespace core::json::records
