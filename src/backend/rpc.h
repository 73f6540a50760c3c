#pragma once

// The JSON-RPC core: every backend method call goes through here. It takes a
// process-wide request id, refuses calls while the profile's database is being
// migrated, sends the request and turns the reply into an RpcResponse or an
// RpcException.

#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "core/error.h"
#include "core/json/json_node.h"
#include "core/json/records/backend.h"

namespace backend {

using core::json::JsonNode;
using core::json::records::RpcError;
using core::json::records::RpcResponse;
using core::json::records::RpcResponseOf;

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
// The same call with the result read straight into records in the one pass
// over the reply text (the records leniently): callPrivateRPC<std::vector<TokenDto>>(...).
template <class Result>
RpcResponseOf<Result> callPrivateRPC(std::string_view methodName,
                                     const JsonNode& payload = JsonNode::array());
// The raw reply text, undecoded.
std::string callPrivateRPCNoDecode(std::string_view methodName,
                                   const JsonNode& payload = JsonNode::array());

// Both send the request's text exactly as built; a request holding text that is
// not UTF-8 raises RpcException and nothing is sent.
RpcResponse makePrivateRpcCall(std::string_view methodName, const JsonNode& request);
template <class Result>
RpcResponseOf<Result> makePrivateRpcCall(std::string_view methodName, const JsonNode& request);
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
// The same, taking the result over rather than copying it.
JsonNode rpcResponseToJson(RpcResponse&& response);

// The compact text of a JSON value for log lines and the library's other
// exports; bytes that are not UTF-8 become U+FFFD instead of failing.
std::string compactJson(const JsonNode& node);

// The steps every call takes, in this order (the templates below use them).
// The request object: "jsonrpc", "id" (the next id), "method", "params".
JsonNode buildRpcRequest(std::string_view methodName, const JsonNode& payload);
// RpcException "db closed due to profile migration" while the flag is set.
void refuseDuringMigration(std::string_view methodName);
// Logs the call and sends the request's text; the reply text.
std::string sendPrivateRpcCall(std::string_view methodName, const JsonNode& request);
// Logs an error reply and raises it (a ValueError with the method, code and message).
void checkRpcError(std::string_view methodName, const std::shared_ptr<RpcError>& error);
// Logs a failure of the call and raises it as RpcException; program faults pass unchanged.
[[noreturn]] void raiseRpcFailure(std::string_view methodName, const core::Error& error);

template <class Result>
RpcResponseOf<Result> makePrivateRpcCall(std::string_view methodName, const JsonNode& request) {
  refuseDuringMigration(methodName);
  try {
    auto response =
        core::json::records::decodeRpcResponse<Result>(sendPrivateRpcCall(methodName, request));
    checkRpcError(methodName, response.error);
    return response;
  } catch (const core::Error& error) {
    raiseRpcFailure(methodName, error);
  }
}

template <class Result>
RpcResponseOf<Result> callPrivateRPC(std::string_view methodName, const JsonNode& payload) {
  return makePrivateRpcCall<Result>(methodName, buildRpcRequest(methodName, payload));
}

using core::isProgramFault;
// The kind name and the never-empty text of a failure, for the backend's callers.
using core::failureKind;
using core::failureText;

}  // namespace backend
