// The message service's bus handlers: delivery and envelope reports, messages a contact request
// brought, "messages.new", and the events that make a chat's cursors stale.
#include <cinttypes>
#include <cstdio>
#include <utility>

#include "backend/signals/signal_event.h"
#include "core/json/kept_list.h"
#include "core/logging/log.h"
#include "global/user_profile.h"
#include "services/chat/event_args.h"
#include "services/chat/service.h"
#include "services/contacts/event_args.h"
#include "services/message/service.h"

namespace services::message {

namespace topics = core::logging::topics;
namespace signals = backend::signals;
using signals::signalEvent;
using signals::SignalType;

// Builds a text key that sorts by plain string comparison: clock first, id as the tie-breaker.
// Zero padding gives clocks of zero or more the same width, so 5 becomes 63 zeros and "5", and
// sorts before 12, which becomes 62 zeros and "12". Without the padding "12" would sort before
// "5". handleMessagesUpdate compares this key with a cursor's value, so both must keep the same
// form.
std::string messagePosition(std::int64_t clock, std::string_view id) {
  // The clock in decimal, zero-padded to 64 characters (a sign counts towards them), then the id.
  char text[72];
  // A 64-bit number needs at most 20 characters with its sign, so the width stays 64 and the
  // buffer has room for the terminator. PRId64 gives the right length modifier on each platform.
  std::snprintf(text, sizeof text, "%064" PRId64, clock);
  return std::string(text) + std::string(id);
}

// Every handler captures a raw this, so the subscriptions must not outlive the service; release()
// drops them.
void Service::init() {
  subscriptions_.on(signalEvent<SignalType::MessageDelivered>,
                    [this](const signals::MessageDeliveredSignal& signal) {
                      auto args = std::make_shared<MessageDeliveredArgs>();
                      args->chatId = signal.chatId;
                      args->messageId = signal.messageId;
                      backend::emit(*events_, messageDelivered, args);
                    });
  subscriptions_.on(signalEvent<SignalType::EnvelopeSent>,
                    [this](const signals::EnvelopeSentSignal& signal) {
                      auto args = std::make_shared<EnvelopeSentArgs>();
                      args->messagesIds = signal.messageIds;
                      backend::emit(*events_, envelopeSent, args);
                    });
  subscriptions_.on(signalEvent<SignalType::EnvelopeExpired>,
                    [this](const signals::EnvelopeExpiredSignal& signal) {
                      auto args = std::make_shared<EnvelopeExpiredArgs>();
                      args->messagesIds = signal.messageIds;
                      backend::emit(*events_, envelopeExpired, args);
                    });
  subscriptions_.on<contacts::ChatMessagesArgs>(contacts::appendChatMessages,
                                                [this](const contacts::ChatMessagesArgs& args) {
                                                  onAppendChatMessages(args.chatId, args.messages);
                                                });
  // The signal is taken by non-const reference because handleMessagesUpdate rewrites its messages
  // in place.
  subscriptions_.on(signalEvent<SignalType::MessagesNew>,
                    [this](signals::MessageSignal& signal) { handleMessagesSignal(signal); });
  // Finished imports of a whole community make the cursors of all its chats stale, whereas the
  // single-channel import below drops one cursor and loads that channel again.
  subscriptions_.on(signalEvent<SignalType::CommunityDownloadingHistoryArchivesFinished>,
                    [this](const signals::HistoryArchivesSignal& signal) {
                      reloadMessagesOnCursorReset(signal.communityId);
                    });
  subscriptions_.on(signalEvent<SignalType::CommunityDiscordCommunityImportFinished>,
                    [this](const signals::DiscordCommunityImportFinishedSignal& signal) {
                      reloadMessagesOnCursorReset(signal.communityId);
                    });
  subscriptions_.on(signalEvent<SignalType::CommunityDiscordChannelImportFinished>,
                    [this](const signals::DiscordChannelImportFinishedSignal& signal) {
                      onChannelImportFinished(signal.channelId);
                    });
  // Without an entry in the table, handleMessagesUpdate compares no message of this chat with a
  // loaded position. Erasing a chat that has no cursor does nothing.
  subscriptions_.on<chat::ChatArgs>(
      chat::channelLeft, [this](const chat::ChatArgs& args) { msgCursor_.erase(args.chatId); });
  // No chat is read from this signal, so both cursor tables are emptied whole.
  subscriptions_.on(signalEvent<SignalType::LocalMessageBackupDone>,
                    [this](const signals::Signal&) {
                      msgCursor_.clear();
                      pinnedMsgCursor_.clear();
                    });
}

// The subscriptions go before the base is released; in the other order an event arriving in
// between could reach a partly released service.
void Service::release() {
  subscriptions_.clear();
  QObjectBase::release();
}

// Turns the messages of a contact request into one messagesLoaded event. Absent or null messages
// give no event, but a value that is not an array still gives one, with an empty list.
void Service::onAppendChatMessages(const std::string& chatId,
                                   const std::optional<core::json::JsonNode>& messages) {
  if (!messages || messages->is_null()) return;
  auto args = std::make_shared<MessagesLoadedArgs>();
  args->chatId = chatId;
  // A message that cannot be read is left out: it must not fail the contact request that
  // brought it.
  if (messages->is_array())
    core::json::readKeptList(*messages, args->messages,
                             {topics::messagesService, contacts::appendChatMessages, "messages"},
                             chat::readMessageDto);
  // Both passes run before the event, since listeners receive this same shared argument.
  replaceMentionsInMessages(args->messages);
  for (auto& message : args->messages) checkPaymentRequestsInMessage(message);
  backend::emit(*events_, messagesLoaded, args);
}

// The cursor is erased first, so the old position is gone by the time a page is asked for.
void Service::onChannelImportFinished(std::string_view channelId) {
  msgCursor_.erase(std::string(channelId));
  asyncLoadMoreMessagesForChat(channelId, kInitialPageSize);
}

void Service::reloadMessagesOnCursorReset(std::string_view communityId) {
  // A chat belongs to the community when its id begins with the community's id: "0xab" drops
  // "0xab1" and "0xab2" and keeps "0xcd1". An empty id is a prefix of every key and would clear
  // both tables.
  for (auto* table : {&msgCursor_, &pinnedMsgCursor_})
    std::erase_if(*table, [&](const auto& entry) { return entry.first.starts_with(communityId); });
  auto args = std::make_shared<ReloadMessagesArgs>();
  args->communityId = std::string(communityId);
  // Sent after the erasure, so a listener that loads again at once meets no stale cursor.
  backend::emit(*events_, reloadMessages, args);
}

// Works through the signal's lists in a fixed order, new messages first, so that a pin, removal or
// reaction for a message in the same signal is announced after the message itself. Messages are
// handled only when chats came with them, because handleMessagesUpdate goes chat by chat; the
// other lists need no chats.
void Service::handleMessagesSignal(signals::MessageSignal& signal) {
  if (!signal.messages.empty() && !signal.chats.empty())
    handleMessagesUpdate(signal.chats, signal.messages);

  const std::string& ownKey = global::userProfileInstance()->pubKey;
  for (const auto& pin : signal.pinnedMessages) {
    // The event names the chat even without a known count; only counting needs the table.
    const std::string chatId = !pin.localChatId.empty() ? pin.localChatId : pin.chatId;
    std::string counted;
    // The chat in the event and the chat that is counted can differ. With localChatId "a" missing
    // from the table and chatId "b" counted at 3, the event names "a" while the count of "b"
    // becomes 4.
    if (numOfPinnedMessagesPerChat_.contains(pin.localChatId)) {
      counted = pin.localChatId;
    } else if (numOfPinnedMessagesPerChat_.contains(pin.chatId)) {
      counted = pin.chatId;
    }
    auto args = std::make_shared<MessagePinnedArgs>();
    args->chatId = chatId;
    args->messageId = pin.messageId;
    args->actionInitiatedBy = pin.pinnedBy;
    // The user's own pins are counted by pinUnpinMessage.
    const bool count = !counted.empty() && pin.pinnedBy != ownKey;
    // The count changes before the event goes out, so a listener that reads it then gets the new
    // number.
    if (pin.pinned) {
      // The index operator would create a missing entry and start it from zero; the count flag
      // allows it only for a chat found in the table above.
      if (count) numOfPinnedMessagesPerChat_[counted] += 1;
      backend::emit(*events_, messagePinned, args);
    } else {
      if (count) numOfPinnedMessagesPerChat_[counted] -= 1;
      backend::emit(*events_, messageUnpinned, args);
    }
  }

  for (const auto& removed : signal.removedMessages) {
    auto args = std::make_shared<MessageDeletedArgs>();
    args->chatId = removed.chatId;
    args->messageId = removed.messageId;
    args->deletedBy = removed.deletedBy;
    backend::emit(*events_, messageRemoved, args);
  }

  // Unlike removals, which give one event each, these go out together in one event, and an empty
  // list gives none.
  if (!signal.deletedMessages.empty()) {
    auto args = std::make_shared<MessagesDeletedArgs>();
    args->deletedMessages = signal.deletedMessages;
    backend::emit(*events_, messagesDeleted, args);
  }

  for (const auto& reaction : signal.emojiReactions) {
    auto args = std::make_shared<MessageAddRemoveReactionArgs>();
    args->chatId = reaction.localChatId;
    args->messageId = reaction.messageId;
    args->emoji = reaction.emoji;
    args->reactionId = reaction.id;
    args->reactionFrom = reaction.from;
    backend::emit(*events_, messageReactionFromOthers, args);
  }
}

// Prepares all messages once, then gives each accepted chat those whose localChatId equals its id.
// Messages are copied into the events, so the preparation has to come before the loop. A message
// whose chat is not in the list, or is skipped, reaches no event.
void Service::handleMessagesUpdate(const std::vector<chat::ChatDto>& chats,
                                   std::vector<chat::MessageDto>& messages) {
  replaceMentionsInMessages(messages);
  for (auto& message : messages) checkPaymentRequestsInMessage(message);
  const std::string& ownKey = global::userProfileInstance()->pubKey;
  for (const auto& chat : chats) {
    // Only the inactive chat is skipped: the update's other chats keep their messages.
    if (!chat.active) continue;
    if (chat.chatType == chat::ChatType::Unknown) {
      LOG_ERROR(topics::messagesService, "error: new message with an unknown chat type received",
                "chatId", chat.id);
      continue;
    }
    // An empty id means the chat service does not know the chat. It is added and announced before
    // newMessageReceived, so that listeners know the chat when its messages come. The announcement
    // carries all chats of the update, not just this one.
    if (chatService_->findChatById(chat.id, false).id.empty()) {
      chatService_->updateOrAddChat(chat);
      auto update = std::make_shared<chat::ChatUpdateArgs>();
      update->chats = chats;
      backend::emit(*events_, chat::chatUpdate, update);
    }
    auto args = std::make_shared<MessagesArgs>();
    const auto cursor = msgCursor_.find(chat.id);
    for (const auto& message : messages) {
      if (message.localChatId != chat.id) continue;
      // Where the message lies against the loaded history: before the oldest loaded message
      // it is left to the next page; the oldest loaded message itself has been delivered, and
      // so has every message of a history loaded to its beginning.
      bool delivered = false;
      if (cursor != msgCursor_.end() && !cursor->second->mostRecent) {
        // With the cursor at clock 100 and id "b", clock 99 is skipped, and so is clock 100 with
        // id "a"; clock 100 with id "b" is equal and counts as delivered; clock 101 is new.
        const std::string position = messagePosition(message.clock, message.id);
        if (position < cursor->second->value) continue;
        delivered = position == cursor->second->value;
      }
      // Such a message goes out alone as an edit and stays out of the batch, so newMessageReceived
      // does not bring it again. An edited message older than the cursor was already skipped
      // above.
      if (message.editedAt > 0 || delivered) {
        auto edited = std::make_shared<MessageEditedArgs>();
        edited->chatId = message.localChatId;
        edited->message = message;
        backend::emit(*events_, messageEdited, edited);
        continue;
      }
      args->messages.push_back(message);
    }
    // A chat outside any community is filed under the user's own public key.
    args->sectionId = !chat.communityId.empty() ? chat.communityId : ownKey;
    args->chatId = chat.id;
    args->chatType = chat.chatType;
    args->lastMessageTimestamp = chat.timestamp;
    args->unviewedMessagesCount = chat.unviewedMessagesCount;
    args->unviewedMentionsCount = chat.unviewedMentionsCount;
    // Sent even when no message was kept: the event also carries the chat's timestamp and unviewed
    // counts.
    backend::emit(*events_, newMessageReceived, args);
  }
}

}  // namespace services::message
