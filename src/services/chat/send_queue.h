#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/types/string_map.h"

namespace services::chat {

// One send at a time per chat: the backend gives each message its clock when it stores it, so
// a send that overtook an earlier one would show above it. Sends of different chats go side by
// side. The chat service's text and image sends and the stickers service's sticker sends share
// one queue. UI thread only.
class SendQueue {
 public:
  // Posts one send's task; false when it could not be posted (the send is over then, and the
  // chat's next send goes).
  using Post = std::function<bool()>;

  // Posts at once when the chat has no send in flight, otherwise after the chat's earlier ones.
  void push(std::string_view chatId, Post post);
  // The answer of the chat's send in flight has been handled, a success or a failure: the chat's
  // next send is posted.
  void answered(std::string_view chatId);
  // The chat's sends not answered yet, the one in flight included.
  std::size_t pending(std::string_view chatId) const;
  // Every chat with sends not answered yet, and how many (the shutdown waits for them).
  struct ChatSends {
    std::string chatId;
    std::size_t sends = 0;
  };
  std::vector<ChatSends> chatsWithSends() const;

 private:
  // Posts the chat's first send, and the ones after it while posting fails.
  void postFirst(const std::string& chatId);

  // The front of each chat's sends is in flight; an empty chat has no entry.
  core::types::StringMap<std::deque<Post>> chats_;
};

}  // namespace services::chat
