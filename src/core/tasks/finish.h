#pragma once

#include <string>
#include <string_view>

#include "core/json/json_node.h"
#include "core/json/records/backend.h"
#include "core/tasks/task_arg.h"

namespace core::tasks {

// Typed task results, written member by member in this order.
struct CommunityRequestResult {
  std::string communityId;
  std::string requestId;
  json::records::RpcResponse response;
  std::string error;
};

struct CommunityMemberResult {
  std::string communityId;
  std::string pubKey;
  json::records::RpcResponse response;
  std::string error;
};

struct StickerPackInstalledResult {
  std::string packId;
  bool installed = false;
};

// The last step of a task procedure: writes the result as compact JSON text and has
// the bridge call the record's slot on its QObject with it, on the UI thread. Nothing
// is sent while the application quits, nor when the record names no QObject.
void finish(const QObjectTaskArg& arg, const json::JsonNode& result);
void finish(const QObjectTaskArg& arg, const json::records::RpcResponse& result);
void finish(const QObjectTaskArg& arg, const CommunityRequestResult& result);
void finish(const QObjectTaskArg& arg, const CommunityMemberResult& result);
void finish(const QObjectTaskArg& arg, const StickerPackInstalledResult& result);

// Hands a finished text to the record's slot (vptr 0: nothing; quitting: nothing).
void deliverToSlot(const QObjectTaskArg& arg, std::string_view payload);

// The texts the typed results are written as.
std::string encodeRpcResponseResult(const json::records::RpcResponse& response);

}  // namespace core::tasks
