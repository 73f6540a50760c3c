#include "modules/main/chat_section/chat_content/module.h"

#include <utility>

namespace modules::main::chat_section::chat_content {

using services::chat::ChatType;

Module::Module(chat_section::ModuleInterface& delegate, std::string sectionId,
               const services::chat::ChatDto& chat, bool belongsToCommunity,
               const SectionServices& services)
    : delegate_(delegate),
      view_(dispatch::make<View>()),
      viewVariant_(*view_),
      controller_(*this, std::move(sectionId), chat.id, belongsToCommunity, services),
      inputAreaModule_(std::make_unique<input_area::Module>(services)),
      messagesModule_(std::make_unique<messages::Module>(chat.id, services)),
      usersModule_(
          std::make_unique<users::Module>(controller_.getMySectionId(), chat.id, belongsToCommunity,
                                          chat.chatType != ChatType::OneToOne, services, false)) {
  view_->chatDetails().setIdentity(chat.id, static_cast<std::int64_t>(chat.chatType));
}

void Module::load() {
  controller_.init();
  const bool isContact =
      controller_.getChatDetails().chatType == ChatType::OneToOne && isMutualContact();
  usersModule_->load();
  viewDidLoad();
  view_->chatDetails().setIsContactSilently(isContact);
  inputAreaModule_->load();
  inputAreaDidLoad();
  messagesModule_->load();
  messagesDidLoad();
}

void Module::checkAllSubmodulesLoaded() {
  if (moduleLoaded_) return;
  if (!inputAreaModule_->isLoaded() || !messagesModule_->isLoaded() || !usersModule_->isLoaded())
    return;
  moduleLoaded_ = true;
  delegate_.chatContentDidLoad();
}

void Module::onMadeActive() {
  messages::ModuleInterface& messages = *messagesModule_;
  if (messages.isFirstUnseenMessageInitialized()) {
    if (controller_.getChatDetails().unviewedMessagesCount > 0) messages.resetNewMessagesMarker();
  } else {
    messages.resetAndScrollToNewMessagesMarker();
  }
  messages.reevaluateViewLoadingState();
  view_->chatDetails().setActive(true);
}

void Module::onMadeInactive() {
  if (controller_.getChatDetails().unviewedMessagesCount == 0)
    messagesModule_->removeNewMessagesMarker();
  view_->chatDetails().setActive(false);
}

void Module::scrollToMessage(std::string_view messageId) {
  messagesModule_->scrollToMessage(messageId);
}

bool Module::isMutualContact() {
  const auto contact = controller_.getContactById(controller_.chatId());
  return contact.hasAddedUs && contact.added && !contact.removed && !contact.blocked;
}

void Module::onMutualContactChanged() {
  view_->chatDetails().setIsContact(isMutualContact());
}

void Module::onChatUpdated(const Item& item) {
  ChatDetails& details = view_->chatDetails();
  if (item.type != static_cast<std::int64_t>(ChatType::OneToOne)) {
    details.setName(item.name);
    details.setIcon(item.icon);
  }
  details.setDescription(item.description);
  details.setEmoji(item.emoji);
  details.setColor(item.color);
  details.setMuted(item.muted);
  details.setCanPost(item.canPost);
  details.setCanView(item.canView);
  details.setCanPostReactions(item.canPostReactions);
  details.setHideIfPermissionsNotMet(item.hideIfPermissionsNotMet);
  details.setMissingEncryptionKey(item.missingEncryptionKey);
  details.setRequiresPermissions(item.requiresPermissions);
  messagesModule_->updateChatFetchMoreMessages();
}

void Module::onNotificationsUpdated(bool hasUnreadMessages, std::int64_t notificationsCount) {
  ChatDetails& details = view_->chatDetails();
  details.setHasUnreadMessages(hasUnreadMessages);
  details.setNotificationCount(notificationsCount);
  if (details.getHighlight() && !hasUnreadMessages) details.setHighlight(false);
}

void Module::onUnpinMessage(std::string_view messageId) {
  view_->pinnedMessagesModel().removeItem(messageId, shared::message_model::Replies::Keep);
}

void Module::release() {
  controller_.release();
  usersModule_->release();
  inputAreaModule_->release();
  messagesModule_->release();
  viewVariant_ = dispatch::QVariant();
  view_->release();
}

}  // namespace modules::main::chat_section::chat_content
