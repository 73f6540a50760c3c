/*
 * Builds JSON-RPC requests, hands their text to the library binding and turns failures into logged
 * exceptions. A decoded call builds its request, is refused while the migration flag is set, and
 * is otherwise sent, decoded and checked for an error reply. The undecoded call ends after
 * sending, so an error reply comes back to the caller as plain text. The id counter and the
 * migration flag are shared by the whole process and are atomic, so threads can use them without a
 * lock.
 */
#include "backend/rpc.h"

#include <utility>

#include "backend/lib_bindings.h"
#include "core/json/field_table.h"
#include "core/logging/log.h"

namespace backend {

namespace topics = core::logging::topics;

std::atomic<std::int64_t> nextRpcId{0};
std::atomic<bool> profileMigrationInProgress{false};

namespace {

// The request exactly as built: text that is not UTF-8 fails the call rather
// than reach the backend altered. The message never quotes the text.
std::string requestText(const JsonNode& request) {
  try {
    return request.dump();
  } catch (const JsonNode::type_error&) {
    throw RpcException("the request is not valid UTF-8 text");
  }
}

}  // namespace

JsonNode buildRpcRequest(std::string_view methodName, const JsonNode& payload) {
  // The id is taken before the migration check, so a refused callPrivateRPC still uses one up:
  // after ids 0 and 1, a refused call takes 2 and the next request gets 3.
  const std::int64_t id = nextRpcId.fetch_add(1);
  JsonNode request = JsonNode::object();
  request["jsonrpc"] = "2.0";
  request["id"] = id;
  request["method"] = std::string(methodName);
  request["params"] = payload;
  return request;
}

void refuseDuringMigration(std::string_view methodName) {
  // The flag is read once per call: a call already past this point goes on even if the flag is set
  // a moment later.
  if (!profileMigrationInProgress.load()) return;
  LOG_DEBUG(topics::rpc, "DB blocked due to profile migration, unable to proceed with the rpc call",
            "rpc_method", methodName);
  throw RpcException("db closed due to profile migration");
}

std::string sendPrivateRpcCall(std::string_view methodName, const JsonNode& request) {
  LOG_DEBUG(topics::rpc, "NewBE_callPrivateRPC", "rpc_method", methodName);
  return libCallPrivateRPC(requestText(request));
}

void checkRpcError(std::string_view methodName, const std::shared_ptr<RpcError>& error) {
  if (!error) return;
  const std::string text = "\nmirvok-core error [methodName:" + std::string(methodName) +
                           ", code:" + std::to_string(error->code) + ", message:" + error->message +
                           " ]\n";
  LOG_ERROR(topics::rpc, "rpc response error", "err", text);
  throw core::ValueError(text);
}

void raiseRpcFailure(std::string_view methodName, const core::Error& error) {
  // A bare throw passes on the exception being handled with its own type, so this function must be
  // called from within a catch block; elsewhere the throw would end the program.
  if (isProgramFault(error)) throw;
  const std::string text = failureText(error);
  LOG_ERROR(topics::rpc, "error doing rpc request", "methodName", methodName, "exception", text);
  throw RpcException(text);
}

RpcResponse callPrivateRPC(std::string_view methodName, const JsonNode& payload) {
  return makePrivateRpcCall(methodName, buildRpcRequest(methodName, payload));
}

std::string callPrivateRPCNoDecode(std::string_view methodName, const JsonNode& payload) {
  return makePrivateRpcCallNoDecode(methodName, buildRpcRequest(methodName, payload));
}

RpcResponse makePrivateRpcCall(std::string_view methodName, const JsonNode& request) {
  // The explicit template argument picks the template; a plain call would choose this same
  // function again and recurse without end.
  return makePrivateRpcCall<JsonNode>(methodName, request);
}

std::string makePrivateRpcCallNoDecode(std::string_view methodName, const JsonNode& request) {
  refuseDuringMigration(methodName);
  LOG_DEBUG(topics::rpc, "NewBE_callPrivateRPCNoDecode", "rpc_method", methodName);
  return libCallPrivateRPC(requestText(request));
}

RpcResponse decodeRpcResponse(std::string_view text) {
  return core::json::records::decodeRpcResponse(text);
}

JsonNode readJsonValue(std::string_view text) {
  return core::json::decode<JsonNode>(text, core::json::DecodeSetting::strictKeys);
}

std::string rpcErrorToString(const RpcError& error) {
  return "RpcError(\n      code: " + std::to_string(error.code) +
         ",\n      message: " + error.message + ",\n      )";
}

JsonNode rpcResponseToJson(const RpcResponse& response) {
  RpcResponse copy = response;
  // std::move selects the overload that takes the result over; passing the copy as it stands would
  // call this function again.
  return rpcResponseToJson(std::move(copy));
}

JsonNode rpcResponseToJson(RpcResponse&& response) {
  JsonNode out = JsonNode::object();
  out["jsonrpc"] = std::move(response.jsonrpc);
  out["result"] = std::move(response.result);
  out["id"] = response.id;
  if (response.error) {
    JsonNode error = JsonNode::object();
    error["code"] = response.error->code;
    error["message"] = response.error->message;
    out["error"] = std::move(error);
  } else {
    out["error"] = nullptr;
  }
  return out;
}

std::string compactJson(const JsonNode& node) {
  return node.dump(-1, ' ', false, JsonNode::error_handler_t::replace);
}

}  // namespace backend
