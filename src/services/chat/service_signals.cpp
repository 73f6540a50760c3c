// The chats of the backend's "messages.new" signal.
#include "backend/signals/message_signal.h"
#include "services/chat/service.h"

namespace services::chat {

namespace {

// Compares in order, so [A, B] and [B, A] count as different, as do lists of different length. A
// ChatMember field not listed here can change without chatMembersChanged being emitted.
bool sameMembers(const std::vector<ChatMember>& a, const std::vector<ChatMember>& b) {
  auto same = [](const ChatMember& x, const ChatMember& y) {
    return x.id == y.id && x.joined == y.joined && x.role == y.role && x.alias == y.alias &&
           x.colorId == y.colorId && x.compressedPubKey == y.compressedPubKey &&
           x.emojiHash == y.emojiHash;
  };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), same);
}

}  // namespace

void Service::onMessagesNewSignal(const backend::signals::MessageSignal& signal) {
  if (!signal.chats.empty()) updateChatsFromSignal(signal.chats);
  for (const auto& cleared : signal.clearedHistories)
    emitChatEvent(chatHistoryCleared, cleared.chatId);
}

// Active chats are merged, stored and gathered into one chatUpdate. Inactive ones are left out of
// it, and announce channelLeft only if the table still held them as active.
void Service::updateChatsFromSignal(const std::vector<ChatDto>& chats) {
  auto updated = std::make_shared<ChatUpdateArgs>();
  for (const ChatDto& chat : chats) {
    const auto* stored = chats_.find(chat.id);
    if (!chat.active) {
      if (stored != nullptr && stored->brief.active) {
        emitChatEvent(channelLeft, chat.id);
        // Left elsewhere (or removed by others): the table must not keep it active.
        markInactive(chat.id);
      }
      continue;
    }
    ChatDto copy = chat;
    if (stored != nullptr) {
      const ChatDto& known = *stored->chat;
      // For a community chat already stored, these five values come from the stored copy and the
      // signal's are dropped. One not stored yet is taken as the signal gives it.
      if (chat.chatType == ChatType::CommunityChat) {
        copy.position = known.position;
        copy.canPostReactions = known.canPostReactions;
        copy.viewersCanPostReactions = known.viewersCanPostReactions;
        copy.categoryId = known.categoryId;
        copy.members = known.members;
      } else if (!sameMembers(known.members, chat.members)) {
        // Compared and announced before updateOrAddChat runs, while the stored chat still has the
        // old members.
        auto changed = std::make_shared<ChatMembersChangedArgs>();
        changed->chatId = chat.id;
        changed->members = chat.members;
        backend::emit(*events_, chatMembersChanged, changed);
      }
    }
    updated->chats.push_back(copy);
    updateOrAddChat(copy);
  }
  backend::emit(*events_, chatUpdate, updated);
}

}  // namespace services::chat
