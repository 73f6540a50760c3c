#include "core/tasks/finish.h"

#include <cstdint>

#include "app/callbacks.h"
#include "dispatch/dos_api.h"

namespace core::tasks {

namespace {

bool quitting() {
  return app::appClosing.load(std::memory_order_acquire);
}

json::JsonNode rpcResponseNode(const json::records::RpcResponse& response) {
  json::JsonNode node = json::JsonNode::object();
  node["jsonrpc"] = response.jsonrpc;
  node["result"] = response.result;
  node["id"] = response.id;
  if (response.error) {
    json::JsonNode error = json::JsonNode::object();
    error["code"] = response.error->code;
    error["message"] = response.error->message;
    node["error"] = std::move(error);
  } else {
    node["error"] = nullptr;
  }
  return node;
}

std::string compact(const json::JsonNode& node) {
  return node.dump();
}

}  // namespace

void deliverToSlot(const QObjectTaskArg& arg, std::string_view payload) {
  if (arg.vptr == 0) {
    return;
  }
  const auto send = dispatch::dosApi().dos_signal;
  if (send == nullptr) {
    return;
  }
  // The bridge copies both texts before it returns.
  const std::string text(payload);
  send(reinterpret_cast<DosQObject*>(static_cast<uintptr_t>(arg.vptr)), text.c_str(),
       arg.slot.c_str());
}

std::string encodeRpcResponseResult(const json::records::RpcResponse& response) {
  return compact(rpcResponseNode(response));
}

void finish(const QObjectTaskArg& arg, const json::JsonNode& result) {
  if (quitting()) return;
  deliverToSlot(arg, compact(result));
}

void finish(const QObjectTaskArg& arg, const json::records::RpcResponse& result) {
  if (quitting()) return;
  deliverToSlot(arg, encodeRpcResponseResult(result));
}

void finish(const QObjectTaskArg& arg, const CommunityRequestResult& result) {
  if (quitting()) return;
  json::JsonNode node = json::JsonNode::object();
  node["communityId"] = result.communityId;
  node["requestId"] = result.requestId;
  node["response"] = rpcResponseNode(result.response);
  node["error"] = result.error;
  deliverToSlot(arg, compact(node));
}

void finish(const QObjectTaskArg& arg, const CommunityMemberResult& result) {
  if (quitting()) return;
  json::JsonNode node = json::JsonNode::object();
  node["communityId"] = result.communityId;
  node["pubKey"] = result.pubKey;
  node["response"] = rpcResponseNode(result.response);
  node["error"] = result.error;
  deliverToSlot(arg, compact(node));
}

void finish(const QObjectTaskArg& arg, const StickerPackInstalledResult& result) {
  if (quitting()) return;
  json::JsonNode node = json::JsonNode::object();
  node["packId"] = result.packId;
  node["installed"] = result.installed;
  deliverToSlot(arg, compact(node));
}

}  // namespace core::tasks
