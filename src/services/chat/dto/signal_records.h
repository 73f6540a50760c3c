#pragma once

// Small records of the messaging signals: pins, reactions, removed messages and
// bookmarks. Each reader gives the defaults for what is missing or of another kind.

#include <cstdint>
#include <string>

#include "core/json/json_node.h"
#include "services/chat/dto/status_update.h"

namespace core::json {
struct JsonReader;
}

namespace services::chat {

// A message pinned or unpinned in a chat.
struct PinnedMessageUpdateDto {
  std::string chatId;     // "chat_id"
  std::string messageId;  // "message_id"
  std::string localChatId;
  std::string pinnedBy;  // "from"
  std::string icon;      // "identicon"
  std::string alias;
  std::int64_t clock = 0;
  bool pinned = false;  // false: unpinned
  std::int64_t contentType = 0;
};

// One emoji reaction to a message.
struct ReactionDto {
  std::string id;
  std::int64_t clock = 0;
  std::string chatId;
  std::string localChatId;
  std::string from;
  std::string messageId;
  std::string emoji;
};

// A message removed from a chat.
struct RemovedMessageDto {
  std::string chatId;
  std::string messageId;
  std::string deletedBy;
};

// A browser bookmark.
struct BookmarkDto {
  std::string name;
  std::string url;
  std::string imageUrl;
  bool removed = false;
  std::int64_t deletedAt = 0;
};

PinnedMessageUpdateDto toPinnedMessageUpdateDto(const core::json::JsonNode& json);
ReactionDto toReactionDto(const core::json::JsonNode& json);
// The same reader inside another record's field table.
void readReactionDto(core::json::JsonReader& r, ReactionDto& reaction);
RemovedMessageDto toRemovedMessageDto(const core::json::JsonNode& json);
BookmarkDto toBookmarkDto(const core::json::JsonNode& json);

}  // namespace services::chat
