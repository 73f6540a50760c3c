#pragma once

// Records of the backend's JSON-RPC replies.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/json/field_table.h"
#include "core/json/json_node.h"

namespace core::logging {
class ValueWriter;
}

namespace core::json::records {

// The error part of a reply; held by reference, none when the reply has none.
struct RpcError {
  std::int64_t code = 0;
  std::string message;

  bool operator==(const RpcError&) const = default;
};

constexpr auto describeRecord(RecordTag<RpcError>) {
  return record<RpcError>("RpcError:ObjectType", field("code", &RpcError::code),
                          field("message", &RpcError::message));
}

// The decoded reply of one backend call.
struct RpcResponse {
  std::string jsonrpc;
  JsonNode result;
  std::int64_t id = 0;
  std::shared_ptr<RpcError> error;  // none without an "error" member or when it is null
};

bool operator==(const RpcResponse& a, const RpcResponse& b);

constexpr auto describeRecord(RecordTag<RpcResponse>) {
  return record<RpcResponse>("RpcResponse[json.JsonNode]", field("jsonrpc", &RpcResponse::jsonrpc),
                             field("result", &RpcResponse::result), field("id", &RpcResponse::id),
                             field("error", &RpcResponse::error));
}

// As log property values: the reply with its result and error shown as "..." or
// "nil"; the error as "nil" or with its code and message.
void writeLogValue(core::logging::ValueWriter& w, const RpcResponse& reply);
void writeLogValue(core::logging::ValueWriter& w, const std::shared_ptr<RpcError>& error);

// A backend reply, strict keys: a member other than the four fails the reply.
RpcResponse decodeRpcResponse(std::string_view text);

// An error text read alone, strict keys; the text null gives none.
std::shared_ptr<RpcError> decodeRpcError(std::string_view text);

}  // namespace core::json::records
