#pragma once

// Records of the backend's JSON-RPC replies.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/json/field_table.h"
#include "core/json/json_node.h"
#include "core/json/raw_value.h"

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

// The decoded reply of one backend call, generic over the type of its result:
// RpcResponse holds the result as a tree; RpcResponseOf<Records> reads it
// straight into the caller's records, in the same pass as the reply.
template <class Result>
struct RpcResponseOf {
  std::string jsonrpc;
  Result result{};
  std::int64_t id = 0;
  std::shared_ptr<RpcError> error;  // none without an "error" member or when it is null
};

using RpcResponse = RpcResponseOf<JsonNode>;

bool operator==(const RpcResponse& a, const RpcResponse& b);

// A reply is read with strict keys; the records of a typed result leniently, as
// every backend record is.
template <class Result>
constexpr auto describeRecord(RecordTag<RpcResponseOf<Result>>) {
  using R = RpcResponseOf<Result>;
  if constexpr (std::is_same_v<Result, JsonNode>) {
    return record<R>("RpcResponse[json.JsonNode]", field("jsonrpc", &R::jsonrpc),
                     field("result", &R::result), field("id", &R::id), field("error", &R::error));
  } else {
    return record<R>("RpcResponse[records]", field("jsonrpc", &R::jsonrpc),
                     field("result", &R::result, &readLenient<Result>), field("id", &R::id),
                     field("error", &R::error));
  }
}

// A reply whose result is kept as the backend's text, for a task to hand on unread.
using RawRpcResponse = RpcResponseOf<RawValue>;

// A task's answer of one backend call that its slot reads: {"response": the reply (its result as
// the backend wrote it), "error": ""}.
struct RawReplyResult {
  RawRpcResponse response;
  std::string error;
};

constexpr auto describeRecord(RecordTag<RawReplyResult>) {
  using R = RawReplyResult;
  return record<R>("RawReplyResult", field("response", &R::response), field("error", &R::error));
}

// As log property values: the reply with its result and error shown as "..." or
// "nil"; the error as "nil" or with its code and message.
void writeLogValue(core::logging::ValueWriter& w, const RpcResponse& reply);
void writeLogValue(core::logging::ValueWriter& w, const std::shared_ptr<RpcError>& error);

// A backend reply, strict keys: a member other than the four fails the reply.
RpcResponse decodeRpcResponse(std::string_view text);
template <class Result>
RpcResponseOf<Result> decodeRpcResponse(std::string_view text) {
  return decode<RpcResponseOf<Result>>(text, DecodeSetting::strictKeys);
}

// An error text read alone, strict keys; the text null gives none.
std::shared_ptr<RpcError> decodeRpcError(std::string_view text);

}  // namespace core::json::records
