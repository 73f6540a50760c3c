#include "services/chat/dto/chat.h"

#include <algorithm>

namespace services::chat {

void sortByPosition(std::vector<ChatDto>& chats) {
  std::stable_sort(chats.begin(), chats.end(),
                   [](const ChatDto& a, const ChatDto& b) { return a.position < b.position; });
}

ActivityCenterNotificationsResponse toActivityCenterNotificationsResponse(
    const core::json::JsonNode& json) {
  using namespace backend::signals;
  ActivityCenterNotificationsResponse out;
  if (const core::json::JsonNode* list = member(json, "notifications"); list && !list->is_null()) {
    for (const auto& notification : arrayOf(*list, "notifications"))
      out.notifications.push_back(toActivityCenterNotificationDto(notification));
  }
  out.cursor = optText(json, "cursor");
  return out;
}

}  // namespace services::chat
