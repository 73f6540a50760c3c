#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backend/signals/reading.h"

// The least of the chat service's chat, bookmark and notification records that the backend
// signals need; the chat service grows them to their full form.
namespace services::chat {

struct ChatDto {
  std::string id;
  std::string name;
  std::int64_t position = 0;  // place in its community's chat list
};

// One member of a chat or community as the backend lists it.
struct ChatMember {
  std::string id;  // the member's public key
};

// The access setting of a chat or community.
struct Permission {
  std::int64_t access = 0;
  bool ensOnly = false;
};

struct BookmarkDto {
  std::string url;
  std::string name;
};

struct ActivityCenterNotificationDto {
  std::string id;
  std::string chatId;
};

inline void toChatDto(const core::json::JsonNode& json, ChatDto& out) {
  using namespace backend::signals;
  out.id = optText(json, "id");
  out.name = optText(json, "name");
}

inline void toBookmarkDto(const core::json::JsonNode& json, BookmarkDto& out) {
  using namespace backend::signals;
  out.url = optText(json, "url");
  out.name = optText(json, "name");
}

inline std::shared_ptr<ActivityCenterNotificationDto> toActivityCenterNotificationDto(
    const core::json::JsonNode& json) {
  using namespace backend::signals;
  auto out = std::make_shared<ActivityCenterNotificationDto>();
  out->id = optText(json, "id");
  out->chatId = optText(json, "chatId");
  return out;
}

// Orders the chats in place by ascending position; equal positions keep their order.
void sortByPosition(std::vector<ChatDto>& chats);

// One page of activity-center notifications as the backend lists them.
struct ActivityCenterNotificationsResponse {
  std::string cursor;  // where the next page starts
  std::vector<std::shared_ptr<ActivityCenterNotificationDto>> notifications;
};

// "notifications": absent or null gives none, anything else but an array raises; "cursor": the
// text, empty when absent or not a string.
ActivityCenterNotificationsResponse toActivityCenterNotificationsResponse(
    const core::json::JsonNode& json);

}  // namespace services::chat
