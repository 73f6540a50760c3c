#include "services/chat/send_queue.h"

#include <algorithm>
#include <utility>

namespace services::chat {

void SendQueue::push(std::string_view chatId, Post post) {
  auto& sends = chats_[std::string(chatId)];
  sends.push_back(std::move(post));
  if (sends.size() == 1) postFirst(std::string(chatId));
}

void SendQueue::answered(std::string_view chatId) {
  const auto found = chats_.find(chatId);
  if (found == chats_.end()) return;
  found->second.pop_front();
  postFirst(found->first);
}

std::size_t SendQueue::pending(std::string_view chatId) const {
  const auto found = chats_.find(chatId);
  return found == chats_.end() ? 0 : found->second.size();
}

std::vector<SendQueue::ChatSends> SendQueue::chatsWithSends() const {
  std::vector<ChatSends> out;
  for (const auto& [chatId, sends] : chats_)
    if (!sends.empty()) out.push_back({chatId, sends.size()});
  std::sort(out.begin(), out.end(),
            [](const ChatSends& a, const ChatSends& b) { return a.chatId < b.chatId; });
  return out;
}

void SendQueue::postFirst(const std::string& chatId) {
  // The chat is looked up again after each post: a failing post announces its failure, and a
  // handler of that may send to the chat again.
  const std::string id = chatId;
  for (;;) {
    auto found = chats_.find(id);
    if (found == chats_.end()) return;
    if (found->second.empty()) {
      chats_.erase(found);
      return;
    }
    // The moved-from entry stays in front while its send is in flight.
    const Post post = std::move(found->second.front());
    if (post()) return;
    found = chats_.find(id);
    if (found == chats_.end()) return;
    found->second.pop_front();
  }
}

}  // namespace services::chat
