#pragma once

// What the chat service's load task answers its slot.

#include <memory>

#include "core/json/field_table.h"
#include "core/json/raw_value.h"
#include "core/json/records/backend.h"

namespace services::chat {

// The active chats: the reply's result as the backend wrote it (the slot reads the chats from
// it once), then the reply's error, null when it has none.
struct ActiveChatsResult {
  core::json::RawValue chats;
  std::shared_ptr<core::json::records::RpcError> error;
};

constexpr auto describeRecord(core::json::RecordTag<ActiveChatsResult>) {
  using core::json::field;
  using R = ActiveChatsResult;
  return core::json::record<R>("ActiveChatsResult", field("chats", &R::chats),
                               field("error", &R::error));
}

}  // namespace services::chat
