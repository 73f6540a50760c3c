#include "modules/main/chat_section/chat_content/chat_details.h"

#include "dispatch/class_builder.h"

namespace modules::main::chat_section::chat_content {

const dispatch::ClassInfo& ChatDetails::staticClassInfo() {
  using C = ChatDetails;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<C>("ChatDetails")
          .signal("nameChanged")
          .signal("iconChanged")
          .signal("colorChanged")
          .signal("emojiChanged")
          .signal("descriptionChanged")
          .signal("hasUnreadMessagesChanged")
          .signal("notificationCountChanged")
          .signal("highlightChanged")
          .signal("mutedChanged")
          .signal("isMutualContactChanged")
          .signal("activeChanged")
          .signal("canPostChanged")
          .signal("canViewChanged")
          .signal("canPostReactionsChanged")
          .signal("hideIfPermissionsNotMetChanged")
          .signal("missingEncryptionKeyChanged")
          .signal("requiresPermissionsChanged")
          .property("id", &C::getId, "")
          .property("type", &C::getType, "")
          .property("name", &C::getName, "nameChanged")
          .property("icon", &C::getIcon, "iconChanged")
          .property("color", &C::getColor, "colorChanged")
          .property("emoji", &C::getEmoji, "emojiChanged")
          .property("description", &C::getDescription, "descriptionChanged")
          .property("hasUnreadMessages", &C::getHasUnreadMessages, "hasUnreadMessagesChanged")
          .property("notificationCount", &C::getNotificationCount, "notificationCountChanged")
          .property("highlight", &C::getHighlight, "highlightChanged")
          .property("muted", &C::getMuted, "mutedChanged")
          .property("isContact", &C::getIsContact, "isMutualContactChanged")
          .property("active", &C::getActive, "activeChanged")
          .property("canPost", &C::getCanPost, "canPostChanged")
          .property("canView", &C::getCanView, "canViewChanged")
          .property("canPostReactions", &C::getCanPostReactions, "canPostReactionsChanged")
          .property("hideIfPermissionsNotMet", &C::getHideIfPermissionsNotMet,
                    "hideIfPermissionsNotMetChanged")
          .property("missingEncryptionKey", &C::getMissingEncryptionKey,
                    "missingEncryptionKeyChanged")
          .property("requiresPermissions", &C::getRequiresPermissions, "requiresPermissionsChanged")
          .build();
  return info;
}

void ChatDetails::setIdentity(std::string_view id, std::int64_t type) {
  id_ = std::string(id);
  type_ = type;
}

void ChatDetails::setName(std::string_view name) {
  dispatch::assignNotifying(*this, name_, name, "nameChanged");
}

void ChatDetails::setIcon(std::string_view icon) {
  dispatch::assignNotifying(*this, icon_, icon, "iconChanged");
}

void ChatDetails::setColor(std::string_view color) {
  dispatch::assignNotifying(*this, color_, color, "colorChanged");
}

void ChatDetails::setEmoji(std::string_view emoji) {
  dispatch::assignNotifying(*this, emoji_, emoji, "emojiChanged");
}

void ChatDetails::setDescription(std::string_view description) {
  dispatch::assignNotifying(*this, description_, description, "descriptionChanged");
}

void ChatDetails::setHasUnreadMessages(bool value) {
  dispatch::assignNotifying(*this, hasUnreadMessages_, value, "hasUnreadMessagesChanged");
}

void ChatDetails::setNotificationCount(std::int64_t value) {
  dispatch::assignNotifying(*this, notificationsCount_, value, "notificationCountChanged");
}

void ChatDetails::setHighlight(bool value) {
  dispatch::assignNotifying(*this, highlight_, value, "highlightChanged");
}

void ChatDetails::setMuted(bool value) {
  dispatch::assignNotifying(*this, muted_, value, "mutedChanged");
}

void ChatDetails::setActive(bool active) {
  dispatch::assignNotifying(*this, active_, active, "activeChanged");
}

void ChatDetails::setCanPost(bool value) {
  dispatch::assignNotifying(*this, canPost_, value, "canPostChanged");
}

void ChatDetails::setCanView(bool value) {
  dispatch::assignNotifying(*this, canView_, value, "canViewChanged");
}

void ChatDetails::setCanPostReactions(bool value) {
  dispatch::assignNotifying(*this, canPostReactions_, value, "canPostReactionsChanged");
}

void ChatDetails::setHideIfPermissionsNotMet(bool value) {
  dispatch::assignNotifying(*this, hideIfPermissionsNotMet_, value,
                            "hideIfPermissionsNotMetChanged");
}

void ChatDetails::setMissingEncryptionKey(bool value) {
  dispatch::assignNotifying(*this, missingEncryptionKey_, value, "missingEncryptionKeyChanged");
}

void ChatDetails::setRequiresPermissions(bool value) {
  dispatch::assignNotifying(*this, requiresPermissions_, value, "requiresPermissionsChanged");
}

void ChatDetails::setIsContact(bool isContact) {
  dispatch::assignNotifying(*this, isContact_, isContact, "isMutualContactChanged");
}

}  // namespace modules::main::chat_section::chat_content
