#pragma once

// The JSON-RPC core: every backend method call goes through here. It takes a
// process-wide request id, refuses calls while the profile's database is being
// migrated, sends the request and turns the reply into an RpcResponse or an
// RpcException.

#include <atomic>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "core/error.h"
#include "core/json/json_node.h"
#include "core/json/records/backend.h"

namespace backend {

using core::json::JsonNode;
using core::json::records::RpcError;
using core::json::records::RpcResponse;

// The failure of a backend call; callers catch it as an ordinary error.
MIRVOK_DECLARE_ERROR(RpcException, core::Error);

// The next request id: 0 at start, one atomic fetch-and-add per request.
extern std::atomic<std::int64_t> nextRpcId;
// Set while the profile key pair is being moved to or from the smart card;
// every call is refused meanwhile. Whoever posts the conversion sets it, and
// clears it again when the conversion reports failure.
extern std::atomic<bool> profileMigrationInProgress;

RpcResponse callPrivateRPC(std::string_view methodName,
                           const JsonNode& payload = JsonNode::array());
// The raw reply text, undecoded.
std::string callPrivateRPCNoDecode(std::string_view methodName,
                                   const JsonNode& payload = JsonNode::array());

// Both send the request's text exactly as built; a request holding text that is
// not UTF-8 raises RpcException and nothing is sent.
RpcResponse makePrivateRpcCall(std::string_view methodName, const JsonNode& request);
std::string makePrivateRpcCallNoDecode(std::string_view methodName, const JsonNode& request);

// Reads a reply; a member other than "jsonrpc", "result", "id" and "error"
// fails. Raises the reader's errors.
RpcResponse decodeRpcResponse(std::string_view text);
// Reads any JSON value with the reply reader's settings. Raises the reader's errors.
JsonNode readJsonValue(std::string_view text);

// "RpcError(", then code and message on lines of their own, for log lines.
std::string rpcErrorToString(const RpcError& error);
// {"jsonrpc", "result", "id", "error"}; result and error null when absent.
JsonNode rpcResponseToJson(const RpcResponse& response);

// The compact text of a JSON value for log lines and the library's other
// exports; bytes that are not UTF-8 become U+FFFD instead of failing.
std::string compactJson(const JsonNode& node);

// Assertions, index and overflow faults and exhausted memory: never caught
// as an ordinary failure.
bool isProgramFault(const std::exception& error);
// The kind name and the never-empty text of a failure, for the backend's callers.
using core::failureKind;
using core::failureText;

}  // namespace backend
