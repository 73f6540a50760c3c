/*
 * Routes service events to the message list of one chat. A handler takes the controller and an
 * event's arguments, and those for chat events compare the chat id with the controller's before
 * they call the delegate. Contact, community, envelope and message-by-id events go through without
 * that check, so the delegate has to pick out what concerns its list. `kRows` pairs the events
 * with their handlers, and `init` subscribes the whole table with this controller as the receiver.
 * Nothing arrives before `init` has run.
 */
#include "modules/main/chat_section/chat_content/messages/controller.h"

#include <array>
#include <utility>

#include "backend/event_rows.h"
#include "global/user_profile.h"
#include "services/chat/event_args.h"
#include "services/community/event_args.h"
#include "services/contacts/event_args.h"
#include "services/mailservers/event_args.h"
#include "services/message/event_args.h"

namespace modules::main::chat_section::chat_content::messages {

using backend::row;

namespace {

namespace chat = services::chat;
namespace community = services::community;
namespace contacts = services::contacts;
namespace mailservers = services::mailservers;
namespace message = services::message;

void onMessagesLoaded(Controller& c, const message::MessagesLoadedArgs& a) {
  if (a.chatId == c.chatId()) c.delegate().newMessagesLoaded(a.messages, a.reactions);
}

void onNewMessages(Controller& c, const message::MessagesArgs& a) {
  if (a.chatId == c.chatId()) c.delegate().messagesAdded(a.messages);
}

// These arguments carry the whole chat, so the id to compare is the one inside it.
void onSendingSuccess(Controller& c, const chat::MessageSendingSuccessArgs& a) {
  if (a.chat.id == c.chatId()) c.delegate().onSendingMessageSuccess(a.message);
}

void onSendingFailed(Controller& c, const chat::MessageSendingFailureArgs& a) {
  if (a.chatId == c.chatId()) c.delegate().onSendingMessageError(a.error);
}

// No chat is compared here: the delegate has to cope with ids its list does not hold.
void onEnvelopeSent(Controller& c, const message::EnvelopeSentArgs& a) {
  c.delegate().onEnvelopeSent(a.messagesIds);
}

void onEnvelopeExpired(Controller& c, const message::EnvelopeExpiredArgs& a) {
  c.delegate().onEnvelopeExpired(a.messagesIds);
}

void onDelivered(Controller& c, const message::MessageDeliveredArgs& a) {
  if (a.chatId == c.chatId()) c.delegate().onMessageDelivered(a.messageId);
}

void onPinned(Controller& c, const message::MessagePinnedArgs& a) {
  if (a.chatId == c.chatId()) c.delegate().onPinMessage(a.messageId, a.actionInitiatedBy);
}

void onUnpinned(Controller& c, const message::MessagePinnedArgs& a) {
  if (a.chatId == c.chatId()) c.delegate().onUnpinMessage(a.messageId);
}

void onMarkedAsUnread(Controller& c, const message::MessageMarkedAsUnreadArgs& a) {
  if (a.chatId == c.chatId()) c.delegate().onMarkMessageAsUnread(a.messageId);
}

void onReactionAdded(Controller& c, const message::MessageAddRemoveReactionArgs& a) {
  if (a.chatId == c.chatId()) c.delegate().onReactionAdded(a.messageId, a.emoji, a.reactionId);
}

void onReactionRemoved(Controller& c, const message::MessageAddRemoveReactionArgs& a) {
  if (a.chatId == c.chatId()) c.delegate().onReactionRemoved(a.messageId, a.emoji, a.reactionId);
}

// A toggled reaction shows before the backend is asked, so `addAction` lets the delegate tell
// which change did not go through, the adding or the removing.
void onReactionFailed(Controller& c, const message::MessageReactionActionFailedArgs& a) {
  if (a.chatId == c.chatId())
    c.delegate().onReactionActionFailed(a.messageId, a.emoji, a.reactionId, a.addAction, a.error);
}

void onReactionFromOthers(Controller& c, const message::MessageAddRemoveReactionArgs& a) {
  if (a.chatId == c.chatId())
    c.delegate().toggleReactionFromOthers(a.messageId, a.emoji, a.reactionId, a.reactionFrom);
}

// With `allMessagesMarked` set the ids are not looked at, so they may be empty; otherwise just the
// named messages are marked.
void onMarkedAsRead(Controller& c, const message::MessagesMarkedAsReadArgs& a) {
  if (a.chatId != c.chatId()) return;
  if (a.allMessagesMarked) {
    c.delegate().markAllMessagesRead();
  } else {
    c.delegate().markMessagesAsRead(a.messagesIds);
  }
}

// A contact can appear in a chat as sender, quoted author or author of a reaction, so no chat is
// compared and the delegate refreshes what shows this contact.
void onContact(Controller& c, const contacts::ContactArgs& a) {
  c.delegate().updateContactDetails(a.contactId);
}

void onContactRemoved(Controller& c, const contacts::ContactRemovedArgs& a) {
  c.delegate().updateContactDetails(a.contactId);
}

// Trust events name the contact by `publicKey`, which is passed where the other handlers pass the
// contact id.
void onTrust(Controller& c, const contacts::TrustArgs& a) {
  c.delegate().updateContactDetails(a.publicKey);
}

// A change of the user's own name or image is treated as a change of the contact with the user's
// public key, so it takes the same path as a change of someone else's. The key is read when the
// event arrives; the arguments are not needed.
void onOwnProfile(Controller& c, const backend::Args&) {
  c.delegate().updateContactDetails(global::userProfileInstance()->pubKey);
}

void onRemoved(Controller& c, const message::MessageDeletedArgs& a) {
  if (a.chatId == c.chatId()) c.delegate().onMessageRemoved(a.messageId, a.deletedBy);
}

// One event can cover several chats. Entries of other chats are skipped, and the loop stops once
// this chat's ids are handed over: with entries for A, B and C in chat B, C is not visited.
void onDeleted(Controller& c, const message::MessagesDeletedArgs& a) {
  for (const auto& [chatId, ids] : a.deletedMessages) {
    if (chatId != c.chatId()) continue;
    c.delegate().onMessagesDeleted(ids);
    return;
  }
}

void onEdited(Controller& c, const message::MessageEditedArgs& a) {
  if (a.chatId == c.chatId()) c.delegate().onMessageEdited(a.message);
}

void onHistoryCleared(Controller& c, const chat::ChatArgs& a) {
  if (a.chatId == c.chatId()) c.delegate().onHistoryCleared();
}

void onMemberUpdated(Controller& c, const chat::ChatMemberUpdatedArgs& a) {
  if (a.chatId == c.chatId()) c.delegate().onChatMemberUpdated(a.id);
}

void onMailserverSynced(Controller& c, const mailservers::MailserverSyncedArgs& a) {
  if (a.chatId == c.chatId()) c.delegate().onMailserverSynced(a.syncedFrom);
}

// The updated communities are all passed on, not just the one this section belongs to.
void onCommunityUpdated(Controller& c, const community::CommunitiesArgs& a) {
  for (const auto& updated : a.communities) c.delegate().updateCommunityDetails(updated);
}

// The delegate also ends its wait for the first unseen message here, so the event matters even
// when the id is empty.
void onFirstUnseen(Controller& c, const message::FirstUnseenMessageLoadedArgs& a) {
  if (a.chatId == c.chatId()) c.delegate().onFirstUnseenMessageLoaded(a.messageId);
}

// The delegate matches the answer by `requestId`, not by chat, and drops it when it was not the
// one asking.
void onMessageById(Controller& c, const message::GetMessageResult& a) {
  c.delegate().onGetMessageById(a.requestId, a.messageId, a.message, a.error);
}

// The count is written out and has to change with the table: one row too many does not compile. A
// handler fits a row by its argument type, so events with the same arguments can share one, as the
// three trust events share `onTrust`.
constexpr std::array<backend::EventRow<Controller>, 34> kRows{{
    row<message::messagesLoaded, onMessagesLoaded>(),
    row<message::newMessageReceived, onNewMessages>(),
    row<chat::messageSendingSuccess, onSendingSuccess>(),
    row<chat::messageSendingFailed, onSendingFailed>(),
    row<message::envelopeSent, onEnvelopeSent>(),
    row<message::envelopeExpired, onEnvelopeExpired>(),
    row<message::messageDelivered, onDelivered>(),
    row<message::messagePinned, onPinned>(),
    row<message::messageUnpinned, onUnpinned>(),
    row<message::messageMarkedAsUnread, onMarkedAsUnread>(),
    row<message::messageReactionAdded, onReactionAdded>(),
    row<message::messageReactionRemoved, onReactionRemoved>(),
    row<message::messageReactionActionFailed, onReactionFailed>(),
    row<message::messageReactionFromOthers, onReactionFromOthers>(),
    row<message::messagesMarkedAsRead, onMarkedAsRead>(),
    row<contacts::contactNicknameChanged, onContact>(),
    row<contacts::contactUntrustworthy, onTrust>(),
    row<contacts::contactTrusted, onTrust>(),
    row<contacts::removedTrustStatus, onTrust>(),
    row<contacts::contactUpdated, onContact>(),
    row<contacts::contactAdded, onContact>(),
    row<contacts::contactRemoved, onContactRemoved>(),
    row<contacts::contactBlocked, onContact>(),
    row<contacts::loggedInUserNameChanged, onOwnProfile>(),
    row<contacts::loggedInUserImageChanged, onOwnProfile>(),
    row<message::messageRemoved, onRemoved>(),
    row<message::messagesDeleted, onDeleted>(),
    row<message::messageEdited, onEdited>(),
    row<chat::chatHistoryCleared, onHistoryCleared>(),
    row<chat::chatMemberUpdated, onMemberUpdated>(),
    row<mailservers::mailserverSynced, onMailserverSynced>(),
    row<community::communityUpdated, onCommunityUpdated>(),
    row<message::firstUnseenMessageLoaded, onFirstUnseen>(),
    row<message::getMessageFinished, onMessageById>(),
}};

}  // namespace

// `services` must not be null, as it is dereferenced at once for the event source.
// `subscriptions_` reads the parameter and not `services_`: members are built in the order the
// class declares them, and `services_`, which takes the pointer over by move, comes last.
Controller::Controller(ModuleInterface& delegate, std::string sectionId, std::string chatId,
                       bool belongsToCommunity, shared::SharedServices services)
    : delegate_(delegate),
      subscriptions_(services->events),
      sectionId_(std::move(sectionId)),
      chatId_(std::move(chatId)),
      belongsToCommunity_(belongsToCommunity),
      services_(std::move(services)) {}

// Without an event source nothing is subscribed. A second call finds subscriptions already held
// and returns, so no event is handled twice. The handlers receive `*this`, so the controller must
// outlive its subscriptions.
void Controller::init() {
  if (!services_->events || subscriptions_.size() > 0) return;
  backend::subscribeRows<Controller>(subscriptions_, kRows, *this);
}

}  // namespace modules::main::chat_section::chat_content::messages
