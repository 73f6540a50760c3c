#include "modules/main/chat_section/chat_content/controller.h"

#include <array>
#include <utility>

#include "backend/event_rows.h"
#include "services/chat/event_args.h"
#include "services/community/event_args.h"
#include "services/contacts/event_args.h"
#include "services/message/event_args.h"

namespace modules::main::chat_section::chat_content {

using backend::row;

namespace {

namespace chat = services::chat;
namespace community = services::community;
namespace contacts = services::contacts;
namespace message = services::message;

void onPinnedMessagesLoaded(Controller& c, const message::PinnedMessagesLoadedArgs& a) {
  if (a.chatId != c.chatId() || a.pinnedMessages.empty()) return;
  c.delegate().newPinnedMessagesLoaded(a.pinnedMessages, a.reactions);
}

void onMessagePinned(Controller& c, const message::MessagePinnedArgs& a) {
  if (a.chatId == c.chatId()) c.delegate().onPinMessage(a.messageId, a.actionInitiatedBy);
}

void onMessageUnpinned(Controller& c, const message::MessagePinnedArgs& a) {
  if (a.chatId == c.chatId()) c.delegate().onUnpinMessage(a.messageId);
}

void onChatMuted(Controller& c, const chat::ChatArgs& a) {
  if (a.chatId == c.chatId()) c.delegate().onChatMuted();
}

void onChatUnmuted(Controller& c, const chat::ChatArgs& a) {
  if (a.chatId == c.chatId()) c.delegate().onChatUnmuted();
}

void onReactionAdded(Controller& c, const message::MessageAddRemoveReactionArgs& a) {
  if (a.chatId == c.chatId()) c.delegate().onReactionAdded(a.messageId, a.emoji, a.reactionId);
}

void onReactionRemoved(Controller& c, const message::MessageAddRemoveReactionArgs& a) {
  if (a.chatId == c.chatId()) c.delegate().onReactionRemoved(a.messageId, a.emoji, a.reactionId);
}

void onReactionFromOthers(Controller& c, const message::MessageAddRemoveReactionArgs& a) {
  if (a.chatId == c.chatId())
    c.delegate().toggleReactionFromOthers(a.messageId, a.emoji, a.reactionId, a.reactionFrom);
}

void onReactionsLoaded(Controller& c, const message::ReactionsLoadedArgs& a) {
  if (a.chatId != c.chatId() || a.messageId.empty() || a.reactions.empty()) return;
  c.delegate().onReactionsLoaded(a.messageId, a.reactions);
}

void onContactDetails(Controller& c, const contacts::ContactArgs& a) {
  c.delegate().onContactDetailsUpdated(a.contactId);
}

void onTrustChanged(Controller& c, const contacts::TrustArgs& a) {
  c.delegate().onContactDetailsUpdated(a.publicKey);
}

void onContactUpdated(Controller& c, const contacts::ContactArgs& a) {
  c.delegate().onContactDetailsUpdated(a.contactId);
  if (a.contactId == c.chatId()) c.delegate().onMutualContactChanged();
}

void onPartnerAdded(Controller& c, const contacts::ContactArgs& a) {
  if (a.contactId == c.chatId()) c.delegate().onMutualContactChanged();
}

void onPartnerRemoved(Controller& c, const contacts::ContactRemovedArgs& a) {
  if (a.contactId == c.chatId()) c.delegate().onMutualContactChanged();
}

void onPartnerBlockedOrUnblocked(Controller& c, const contacts::ContactArgs& a) {
  if (a.contactId != c.chatId()) return;
  c.delegate().onMutualContactChanged();
  c.delegate().onContactDetailsUpdated(a.contactId);
}

void onMessageRemoved(Controller& c, const message::MessageDeletedArgs& a) {
  if (a.chatId == c.chatId()) c.delegate().onUnpinMessage(a.messageId);
}

void onMessagesDeleted(Controller& c, const message::MessagesDeletedArgs& a) {
  for (const auto& [chatId, messageIds] : a.deletedMessages) {
    if (chatId != c.chatId()) continue;
    for (const auto& id : messageIds) c.delegate().onUnpinMessage(id);
    return;
  }
}

void onChannelEdited(Controller& c, const community::CommunityChannelArgs& a) {
  if (a.chat.communityId == c.getMySectionId() && a.chat.id == c.chatId())
    c.delegate().onCommunityChannelEdited(a.chat);
}

void onChatRenamed(Controller& c, const chat::ChatRenameArgs& a) {
  if (a.id == c.chatId()) c.delegate().onChatRenamed(a.newName);
}

void onGroupDetails(Controller& c, const chat::ChatUpdateDetailsArgs& a) {
  if (a.id == c.chatId()) c.delegate().onGroupChatDetailsUpdated(a.newName, a.newColor, a.newImage);
}

void onMessageEdited(Controller& c, const message::MessageEditedArgs& a) {
  if (a.chatId == c.chatId()) c.delegate().onMessageEdited(a.message);
}

constexpr std::array<backend::EventRow<Controller>, 14> kChatRows{{
    row<message::pinnedMessagesLoaded, onPinnedMessagesLoaded>(),
    row<message::messagePinned, onMessagePinned>(),
    row<message::messageUnpinned, onMessageUnpinned>(),
    row<chat::chatMuted, onChatMuted>(),
    row<chat::chatUnmuted, onChatUnmuted>(),
    row<message::messageReactionAdded, onReactionAdded>(),
    row<message::messageReactionRemoved, onReactionRemoved>(),
    row<message::messageReactionFromOthers, onReactionFromOthers>(),
    row<message::signalReactionsForMessageLoaded, onReactionsLoaded>(),
    row<contacts::contactNicknameChanged, onContactDetails>(),
    row<contacts::contactUntrustworthy, onTrustChanged>(),
    row<contacts::contactTrusted, onTrustChanged>(),
    row<contacts::removedTrustStatus, onTrustChanged>(),
    row<contacts::contactUpdated, onContactUpdated>(),
}};

// Only a one-to-one chat follows its other party's relation to the user.
constexpr std::array<backend::EventRow<Controller>, 4> kPartnerRows{{
    row<contacts::contactAdded, onPartnerAdded>(),
    row<contacts::contactRemoved, onPartnerRemoved>(),
    row<contacts::contactBlocked, onPartnerBlockedOrUnblocked>(),
    row<contacts::contactUnblocked, onPartnerBlockedOrUnblocked>(),
}};

constexpr std::array<backend::EventRow<Controller>, 6> kMessageRows{{
    row<message::messageRemoved, onMessageRemoved>(),
    row<message::messagesDeleted, onMessagesDeleted>(),
    row<community::communityChannelEdited, onChannelEdited>(),
    row<chat::chatRenamed, onChatRenamed>(),
    row<chat::groupChatDetailsUpdated, onGroupDetails>(),
    row<message::messageEdited, onMessageEdited>(),
}};

}  // namespace

Controller::Controller(ModuleInterface& delegate, std::string sectionId, std::string chatId,
                       bool belongsToCommunity, bool isUsersListAvailable,
                       shared::SharedServices services)
    : delegate_(delegate),
      subscriptions_(services->events),
      sectionId_(std::move(sectionId)),
      chatId_(std::move(chatId)),
      belongsToCommunity_(belongsToCommunity),
      isUsersListAvailable_(isUsersListAvailable),
      services_(std::move(services)) {}

void Controller::init() {
  if (!services_->events || subscriptions_.size() > 0) return;
  backend::subscribeRows<Controller>(subscriptions_, kChatRows, *this);
  if (getChatDetails().chatType == chat::ChatType::OneToOne)
    backend::subscribeRows<Controller>(subscriptions_, kPartnerRows, *this);
  backend::subscribeRows<Controller>(subscriptions_, kMessageRows, *this);
}

services::chat::ChatDto Controller::getChatDetails() const {
  if (!services_->chatService) return {};
  return services_->chatService->getChatById(chatId_);
}

services::contacts::ContactsDto Controller::getContactById(std::string_view publicKey) const {
  if (!services_->contactsService) return {};
  return services_->contactsService->getContactById(publicKey);
}

services::contacts::ContactDetails Controller::getContactDetails(std::string_view publicKey) const {
  if (!services_->contactsService) return {};
  return services_->contactsService->getContactDetails(publicKey);
}

}  // namespace modules::main::chat_section::chat_content
