// The header of an open chat following the chat's list row, its events and its other party.
#include "modules/main/chat_section/chat_content/module.h"
#include "modules/shared/message_contact_updates.h"

namespace modules::main::chat_section::chat_content {

using services::chat::ChatType;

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
  messagesModule_->updateChatIdentifier();
}

void Module::onNotificationsUpdated(bool hasUnreadMessages, std::int64_t notificationsCount) {
  ChatDetails& details = view_->chatDetails();
  details.setHasUnreadMessages(hasUnreadMessages);
  details.setNotificationCount(notificationsCount);
  if (details.getHighlight() && !hasUnreadMessages) details.setHighlight(false);
}

void Module::onChatMuted() {
  view_->chatDetails().setMuted(true);
}

void Module::onChatUnmuted() {
  view_->chatDetails().setMuted(false);
}

void Module::onCommunityChannelEdited(const services::chat::ChatDto& chat) {
  ChatDetails& details = view_->chatDetails();
  details.setDescription(chat.description);
  details.setEmoji(chat.emoji);
  details.setColor(chat.color);
  details.setMuted(chat.muted);
  details.setCanPost(chat.canPost);
  details.setCanView(chat.canView);
  details.setCanPostReactions(chat.canPostReactions);
  details.setHideIfPermissionsNotMet(chat.hideIfPermissionsNotMet);
  details.setName(chat.name);
  details.setIcon(chat.icon);
  details.setMissingEncryptionKey(chat.missingEncryptionKey);
  if (details.getRequiresPermissions() != chat.tokenGated) {
    details.setRequiresPermissions(chat.tokenGated);
    // Gating decides who the channel's members are.
    usersModule_->updateMembersList({});
  }
  messagesModule_->updateChatFetchMoreMessages();
  messagesModule_->updateChatIdentifier();
}

void Module::onChatRenamed(std::string_view newName) {
  view_->chatDetails().setName(newName);
  messagesModule_->updateChatIdentifier();
}

void Module::onGroupChatDetailsUpdated(std::string_view newName, std::string_view newColor,
                                       std::string_view newImage) {
  ChatDetails& details = view_->chatDetails();
  details.setName(newName);
  details.setIcon(newImage);
  details.setColor(newColor);
  messagesModule_->updateChatIdentifier();
}

void Module::onContactDetailsUpdated(std::string_view contactId) {
  const auto details = controller_.getContactDetails(contactId);
  shared::message_model::updateContactDetails(
      view_->pinnedMessagesModel(), contactId, details,
      [this](const std::vector<services::chat::ParsedText>& parsed) {
        return renderMessageText(parsed);
      });
  if (contactId != controller_.chatId()) return;
  ChatDetails& header = view_->chatDetails();
  header.setName(details.defaultDisplayName);
  header.setIcon(details.icon);
  header.setTrustStatus(details.dto.trustStatus);
  header.setBlocked(details.dto.blocked);
}

}  // namespace modules::main::chat_section::chat_content
