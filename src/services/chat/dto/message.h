#pragma once

#include <string>

#include "backend/signals/reading.h"

// The least of the chat service's message records that the backend signals need; the chat
// service grows them to their full form.
namespace services::chat {

struct MessageDto {
  std::string id;
  std::string chatId;
};

struct PinnedMessageUpdateDto {
  std::string chatId;
  std::string messageId;
  bool pinned = false;
  std::string pinnedBy;
};

struct ReactionDto {
  std::string id;
  std::string chatId;
  std::string messageId;
};

inline void toMessageDto(const core::json::JsonNode& json, MessageDto& out) {
  using namespace backend::signals;
  out.id = optText(json, "id");
  out.chatId = optText(json, "chatId");
}

inline void toPinnedMessageUpdateDto(const core::json::JsonNode& json,
                                     PinnedMessageUpdateDto& out) {
  using namespace backend::signals;
  out.chatId = optText(json, "chatId");
  out.messageId = optText(json, "messageId");
  out.pinned = optBool(json, "pinned");
  out.pinnedBy = optText(json, "pinnedBy");
}

inline void toReactionDto(const core::json::JsonNode& json, ReactionDto& out) {
  using namespace backend::signals;
  out.id = optText(json, "id");
  out.chatId = optText(json, "chatId");
  out.messageId = optText(json, "messageId");
}

}  // namespace services::chat
