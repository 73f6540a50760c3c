#pragma once

#include <string>
#include <string_view>

#include "core/json/field_table.h"
#include "core/json/json_node.h"
#include "core/json/records/backend.h"
#include "core/json/records/stickers.h"
#include "core/tasks/task_arg.h"
#include "dotherside.h"

namespace core::tasks {

// Typed task results, written member by member in this order.
struct CommunityRequestResult {
  std::string communityId;
  std::string requestId;
  json::records::RpcResponse response;
  std::string error;
};

constexpr auto describeRecord(json::RecordTag<CommunityRequestResult>) {
  using json::field;
  using R = CommunityRequestResult;
  return json::record<R>("CommunityRequestResult", field("communityId", &R::communityId),
                         field("requestId", &R::requestId), field("response", &R::response),
                         field("error", &R::error));
}

struct CommunityMemberResult {
  std::string communityId;
  std::string pubKey;
  json::records::RpcResponse response;
  std::string error;
};

constexpr auto describeRecord(json::RecordTag<CommunityMemberResult>) {
  using json::field;
  using R = CommunityMemberResult;
  return json::record<R>("CommunityMemberResult", field("communityId", &R::communityId),
                         field("pubKey", &R::pubKey), field("response", &R::response),
                         field("error", &R::error));
}

// The last step of a task procedure: writes the result as compact JSON text and has
// the bridge call the record's slot on its QObject with it, on the UI thread. Nothing
// is sent while the application quits, nor when the record names no QObject.
void finish(const QObjectTaskArg& arg, const json::JsonNode& result);
void finish(const QObjectTaskArg& arg, const json::records::RpcResponse& result);
void finish(const QObjectTaskArg& arg, const CommunityRequestResult& result);
void finish(const QObjectTaskArg& arg, const CommunityMemberResult& result);
void finish(const QObjectTaskArg& arg, const json::records::StickerPacksResponse& result);
void finish(const QObjectTaskArg& arg, const json::records::StickerPackInstalledResponse& result);

// How a finished text reaches its slot: the bridge's dos_signal, installed with
// the bridge's function table. Safe to read from any thread.
using SlotSender = void (*)(DosQObject* receiver, const char* payload, const char* slot);
void setSlotSender(SlotSender sender) noexcept;

// Hands a finished text to the record's slot (vptr 0: nothing; quitting: nothing).
void deliverToSlot(const QObjectTaskArg& arg, std::string_view payload);

}  // namespace core::tasks
