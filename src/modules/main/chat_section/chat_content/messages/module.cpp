/*
 * Sets up and tears down a chat's message list and carries single-message requests between the
 * view and the services. Requests go out with the controller's chat id and are dropped when the
 * service they need is absent. Most of them leave the model alone; the row changes when the
 * matching handler brings the result. Delivery states that arrive before their message are held in
 * earlyStatuses_ and set once the row exists. The model is reached through the view, so handlers
 * may run only between load and release.
 */
#include "modules/main/chat_section/chat_content/messages/module.h"

#include <utility>

#include "services/chat/service.h"
#include "services/mailservers/service.h"
#include "services/message/service.h"

namespace modules::main::chat_section::chat_content::messages {

// Copies the caller's bundle into a shared one, so later changes to the caller's own copy do not
// reach this module.
Module::Module(std::string sectionId, std::string chatId, bool belongsToCommunity,
               const shared::Services& services)
    : Module(std::move(sectionId), std::move(chatId), belongsToCommunity,
             std::make_shared<const shared::Services>(services)) {}

// Both members receive this object while it is still being built, so their constructors may keep
// the reference but must not call back through it. Declaring view_ before controller_ also means
// the controller is destroyed first, the same order as in release.
Module::Module(std::string sectionId, std::string chatId, bool belongsToCommunity,
               shared::SharedServices services)
    : view_(static_cast<ModuleInterface&>(*this)),
      controller_(*this, std::move(sectionId), std::move(chatId), belongsToCommunity,
                  std::move(services)) {}

// Were the view to load first, a change reported in the meantime would find no subscriber.
void Module::load() {
  controller_.init();
  view_->load();
}

void Module::viewDidLoad() {
  if (hasMoreMessagesToRequest(chat(), chat().syncedFrom))
    model().insertItems({createFetchMoreMessagesItem()});
  updateChatIdentifier();
  view_->setAmIChatAdmin(amIChatAdmin());
  view_->setIsPinMessageAllowedForMembers(pinMessageAllowedForMembers());
  // Set last, so isLoaded turns true only once the marker rows and both flags are in place.
  moduleLoaded_ = true;
}

// A handler still subscribed after the view is released would reach for a model that is gone, so
// the controller has to let go first.
void Module::release() {
  controller_.release();
  earlyStatuses_.clear();
  view_.release();
}

void Module::onPinMessage(std::string_view messageId, std::string_view actionInitiatedBy) {
  model().pinUnpinMessage(messageId, true, actionInitiatedBy);
}

// No initiator is recorded for an unpinned message, hence the empty string.
void Module::onUnpinMessage(std::string_view messageId) {
  model().pinUnpinMessage(messageId, false, "");
}

void Module::markMessageAsUnread(std::string_view messageId) {
  if (const auto& messages = controller_.services().messageService)
    messages->markMessageAsUnread(controller_.chatId(), messageId);
}

void Module::onMarkMessageAsUnread(std::string_view messageId) {
  model().markAsUnread(messageId);
}

// The message is handed to the list before the signal, so a listener does not run ahead of it.
// Having sent something, the user no longer needs the new messages marker.
void Module::onSendingMessageSuccess(const services::chat::MessageDto& message) {
  messagesAdded({message});
  view_->emitSignal("messageSuccessfullySent");
  removeNewMessagesMarker();
}

void Module::onSendingMessageError(std::string_view error) {
  view_->emitSignal("sendingMessageFailed", std::string(error));
}

void Module::onEnvelopeSent(const std::vector<std::string>& messageIds) {
  for (const auto& id : messageIds) setOutgoingStatus(id, "sent");
}

void Module::onEnvelopeExpired(const std::vector<std::string>& messageIds) {
  for (const auto& id : messageIds) setOutgoingStatus(id, "expired");
}

void Module::onMessageDelivered(std::string_view messageId) {
  setOutgoingStatus(messageId, "delivered");
}

void Module::setOutgoingStatus(std::string_view messageId, std::string_view status) {
  // A receipt may come before the send's answer brings the message: it waits for the row.
  if (model().findIndexOfMessage(messageId) == -1) {
    earlyStatuses_.hold(messageId, status);
    return;
  }
  model().setOutgoingStatus(messageId, status);
}

// Has to run after the items are in the model, since the states are written to existing rows.
void Module::applyEarlyStatuses(const std::vector<shared::message_item::ItemPtr>& items) {
  if (earlyStatuses_.empty()) return;
  const auto apply = [&](const std::string& id) {
    // An empty status means nothing was held for this id.
    if (const std::string status = earlyStatuses_.take(id); !status.empty())
      model().setOutgoingStatus(id, status);
  };
  for (const auto& item : items) {
    apply(item->id);
    // An album is one row for several messages, and a receipt may name any of them. A row m1 with
    // album ids m1, m2 and m3 is checked for m1 first, then m2 and m3; m1 is skipped the second
    // time.
    for (const auto& id : item->albumMessageIds)
      if (id != item->id) apply(id);
  }
}

void Module::pinUnpinMessage(std::string_view messageId, bool pin) {
  if (const auto& messages = controller_.services().messageService)
    messages->pinUnpinMessage(controller_.chatId(), messageId, pin);
}

// Zero can mean no pinned messages or no message service; callers cannot tell the two apart.
std::int64_t Module::getNumberOfPinnedMessages() {
  const auto& messages = controller_.services().messageService;
  return messages ? messages->getNumOfPinnedMessages(controller_.chatId()) : 0;
}

void Module::deleteMessage(std::string_view messageId) {
  if (const auto& messages = controller_.services().messageService)
    messages->deleteMessage(messageId);
}

void Module::onMessagesDeleted(const std::vector<std::string>& messageIds) {
  for (const auto& id : messageIds) model().removeItem(id);
}

void Module::editMessage(std::string_view messageId, std::string_view updatedMsg) {
  if (const auto& messages = controller_.services().messageService)
    messages->editMessage(messageId, updatedMsg);
}

void Module::fillGaps(std::string_view messageId) {
  if (const auto& mailservers = controller_.services().mailserversService)
    mailservers->fillGaps(controller_.chatId(), messageId);
}

void Module::leaveChat() {
  if (const auto& chats = controller_.services().chatService)
    chats->leaveChat(controller_.chatId());
}

// Unlike the other requests, this one gets its error back directly, and an empty string means the
// resend was accepted. The row then shows "sending" until a delivery handler reports "sent",
// "expired" or "delivered".
void Module::resendChatMessage(std::string_view messageId) {
  const auto& messages = controller_.services().messageService;
  if (!messages) return;
  const std::string error = messages->resendChatMessage(messageId);
  if (!error.empty()) {
    model().setResendError(messageId, error);
  } else {
    model().setOutgoingStatus(messageId, "sending");
  }
}

}  // namespace modules::main::chat_section::chat_content::messages
