#include "services/chat/dto/chat.h"

#include <algorithm>

namespace services::chat {

void sortByPosition(std::vector<ChatDto>& chats) {
  std::stable_sort(chats.begin(), chats.end(),
                   [](const ChatDto& a, const ChatDto& b) { return a.position < b.position; });
}

}  // namespace services::chat
