#pragma once

// A message pinned in a chat, as a page of pinned messages lists it.

#include <cstdint>
#include <string>

#include "core/json/json_node.h"
#include "services/chat/dto/message.h"

namespace core::json {
struct JsonReader;
}

namespace services::message {

struct PinnedMessageDto {
  std::int64_t pinnedAt = 0;  // as the backend gives it
  std::string pinnedBy;
  chat::MessageDto message;
};

// "pinnedAt" (0 unless an integer), "pinnedBy" (a text) and "message"; a value that is not an
// object gives the empty record.
PinnedMessageDto toPinnedMessageDto(const core::json::JsonNode& json);
// The same reader inside another record's field table.
void readPinnedMessageDto(core::json::JsonReader& r, PinnedMessageDto& pinned);

}  // namespace services::message
