/*
 * Publishes one chat's details to QML as read-only properties and lets C++ code change them
 * through setters. The values live in d_, and each setter names the signal that tells QML to read
 * its property again. Names tie the pieces together: a property refers to its read slot and its
 * signal as text, and a setter refers to the signal the same way, so a rename has to be made in
 * every place. The setters work on one field each and do not adjust related ones, which leaves
 * keeping the fields consistent to the caller.
 */
#include "modules/main/chat_section/chat_content/chat_details.h"

#include "dispatch/class_builder.h"

namespace modules::main::chat_section::chat_content {

namespace {

using dispatch::MetaType;
using dispatch::PropertyDefinition;

// Leaves the write slot empty, so QML can read the property but not assign it; changes come
// through the C++ setters. An empty notifySignal declares a property without change notification,
// as for id and type, and bindings to it are not refreshed by a signal.
PropertyDefinition readOnly(const char* name, MetaType type, const char* readSlot,
                            const char* notifySignal) {
  return PropertyDefinition{name, type, readSlot, "", notifySignal};
}

}  // namespace

const dispatch::ClassInfo& ChatDetails::staticClassInfo() {
  using C = ChatDetails;
  // Built once, at the first call, and shared by all instances. The slots are listed so that the
  // properties can name them as their readers. Some names differ between the two lists: the
  // property isContact reads through getIsMutualContact, and active through isActive. The
  // properties id, type, belongsToCommunity and isUsersListAvailable have no signal.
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
          .signal("positionChanged")
          .signal("isMutualContactChanged")
          .signal("isUntrustworthyChanged")
          .signal("trustStatusChanged")
          .signal("activeChanged")
          .signal("blockedChanged")
          .signal("canPostChanged")
          .signal("canViewChanged")
          .signal("canPostReactionsChanged")
          .signal("hideIfPermissionsNotMetChanged")
          .signal("missingEncryptionKeyChanged")
          .signal("requiresPermissionsChanged")
          .slot("getId", &C::getId)
          .slot("getType", &C::getType)
          .slot("getBelongsToCommunity", &C::getBelongsToCommunity)
          .slot("getIsUsersListAvailable", &C::getIsUsersListAvailable)
          .slot("getName", &C::getName)
          .slot("getIcon", &C::getIcon)
          .slot("getColor", &C::getColor)
          .slot("getEmoji", &C::getEmoji)
          .slot("getDescription", &C::getDescription)
          .slot("getHasUnreadMessages", &C::getHasUnreadMessages)
          .slot("getNotificationCount", &C::getNotificationCount)
          .slot("getHighlight", &C::getHighlight)
          .slot("getMuted", &C::getMuted)
          .slot("getPosition", &C::getPosition)
          .slot("getIsMutualContact", &C::getIsMutualContact)
          .slot("getIsUntrustworthy", &C::getIsUntrustworthy)
          .slot("getTrustStatus", &C::getTrustStatus)
          .slot("isActive", &C::isActive)
          .slot("getBlocked", &C::getBlocked)
          .slot("getCanPost", &C::getCanPost)
          .slot("getCanView", &C::getCanView)
          .slot("getCanPostReactions", &C::getCanPostReactions)
          .slot("getHideIfPermissionsNotMet", &C::getHideIfPermissionsNotMet)
          .slot("getMissingEncryptionKey", &C::getMissingEncryptionKey)
          .slot("getRequiresPermissions", &C::getRequiresPermissions)
          .property(readOnly("id", MetaType::QString, "getId", ""))
          .property(readOnly("type", MetaType::LongLong, "getType", ""))
          .property(readOnly("belongsToCommunity", MetaType::Bool, "getBelongsToCommunity", ""))
          .property(readOnly("isUsersListAvailable", MetaType::Bool, "getIsUsersListAvailable", ""))
          .property(readOnly("name", MetaType::QString, "getName", "nameChanged"))
          .property(readOnly("icon", MetaType::QString, "getIcon", "iconChanged"))
          .property(readOnly("color", MetaType::QString, "getColor", "colorChanged"))
          .property(readOnly("emoji", MetaType::QString, "getEmoji", "emojiChanged"))
          .property(
              readOnly("description", MetaType::QString, "getDescription", "descriptionChanged"))
          .property(readOnly("hasUnreadMessages", MetaType::Bool, "getHasUnreadMessages",
                             "hasUnreadMessagesChanged"))
          .property(readOnly("notificationCount", MetaType::LongLong, "getNotificationCount",
                             "notificationCountChanged"))
          .property(readOnly("highlight", MetaType::Bool, "getHighlight", "highlightChanged"))
          .property(readOnly("muted", MetaType::Bool, "getMuted", "mutedChanged"))
          .property(readOnly("position", MetaType::LongLong, "getPosition", "positionChanged"))
          .property(
              readOnly("isContact", MetaType::Bool, "getIsMutualContact", "isMutualContactChanged"))
          .property(readOnly("isUntrustworthy", MetaType::Bool, "getIsUntrustworthy",
                             "isUntrustworthyChanged"))
          .property(
              readOnly("trustStatus", MetaType::LongLong, "getTrustStatus", "trustStatusChanged"))
          .property(readOnly("active", MetaType::Bool, "isActive", "activeChanged"))
          .property(readOnly("blocked", MetaType::Bool, "getBlocked", "blockedChanged"))
          .property(readOnly("canPost", MetaType::Bool, "getCanPost", "canPostChanged"))
          .property(readOnly("canView", MetaType::Bool, "getCanView", "canViewChanged"))
          .property(readOnly("canPostReactions", MetaType::Bool, "getCanPostReactions",
                             "canPostReactionsChanged"))
          .property(readOnly("hideIfPermissionsNotMet", MetaType::Bool,
                             "getHideIfPermissionsNotMet", "hideIfPermissionsNotMetChanged"))
          .property(readOnly("missingEncryptionKey", MetaType::Bool, "getMissingEncryptionKey",
                             "missingEncryptionKeyChanged"))
          .property(readOnly("requiresPermissions", MetaType::Bool, "getRequiresPermissions",
                             "requiresPermissionsChanged"))
          .build();
  return info;
}

void ChatDetails::setName(std::string_view name) {
  // The signal name must match one declared in staticClassInfo(); as plain text, a misspelling
  // would still compile.
  dispatch::assignNotifying(*this, d_.name, name, "nameChanged");
}

void ChatDetails::setIcon(std::string_view icon) {
  dispatch::assignNotifying(*this, d_.icon, icon, "iconChanged");
}

void ChatDetails::setColor(std::string_view color) {
  dispatch::assignNotifying(*this, d_.color, color, "colorChanged");
}

void ChatDetails::setEmoji(std::string_view emoji) {
  dispatch::assignNotifying(*this, d_.emoji, emoji, "emojiChanged");
}

void ChatDetails::setDescription(std::string_view description) {
  dispatch::assignNotifying(*this, d_.description, description, "descriptionChanged");
}

// Independent of the count: clearing this flag leaves notificationsCount as it was, so a caller
// that marks a chat as read has to set both.
void ChatDetails::setHasUnreadMessages(bool value) {
  dispatch::assignNotifying(*this, d_.hasUnreadMessages, value, "hasUnreadMessagesChanged");
}

void ChatDetails::setNotificationCount(std::int64_t value) {
  // The field is spelled notificationsCount, while the property and its signal use
  // notificationCount.
  dispatch::assignNotifying(*this, d_.notificationsCount, value, "notificationCountChanged");
}

void ChatDetails::setHighlight(bool value) {
  dispatch::assignNotifying(*this, d_.highlight, value, "highlightChanged");
}

void ChatDetails::setMuted(bool value) {
  dispatch::assignNotifying(*this, d_.muted, value, "mutedChanged");
}

void ChatDetails::setActive(bool active) {
  dispatch::assignNotifying(*this, d_.active, active, "activeChanged");
}

void ChatDetails::setBlocked(bool value) {
  dispatch::assignNotifying(*this, d_.blocked, value, "blockedChanged");
}

void ChatDetails::setTrustStatus(core::types::TrustStatus value) {
  // Setting the current status again emits nothing.
  if (d_.trustStatus == value) return;
  // Stored before either signal goes out, so a handler that reads the status back gets the new
  // value.
  d_.trustStatus = value;
  emitSignal("trustStatusChanged");
  // Two properties are notified for one change, which is why this setter does not use
  // assignNotifying with its single signal name. Both signals go out at every change of status,
  // whichever two values it moves between.
  emitSignal("isUntrustworthyChanged");
}

void ChatDetails::setCanPost(bool value) {
  // Does not touch canView, so a caller that applies a permission check sets the two separately.
  dispatch::assignNotifying(*this, d_.canPost, value, "canPostChanged");
}

void ChatDetails::setCanView(bool value) {
  dispatch::assignNotifying(*this, d_.canView, value, "canViewChanged");
}

void ChatDetails::setCanPostReactions(bool value) {
  // Kept apart from canPost, so reactions can be allowed where posting is not.
  dispatch::assignNotifying(*this, d_.canPostReactions, value, "canPostReactionsChanged");
}

void ChatDetails::setHideIfPermissionsNotMet(bool value) {
  // Only stores and announces the flag; canView and canPost stay as they are.
  dispatch::assignNotifying(*this, d_.hideIfPermissionsNotMet, value,
                            "hideIfPermissionsNotMetChanged");
}

void ChatDetails::setMissingEncryptionKey(bool value) {
  dispatch::assignNotifying(*this, d_.missingEncryptionKey, value, "missingEncryptionKeyChanged");
}

void ChatDetails::setRequiresPermissions(bool value) {
  dispatch::assignNotifying(*this, d_.requiresPermissions, value, "requiresPermissionsChanged");
}

void ChatDetails::setIsContact(bool isContact) {
  // QML sees this field as isContact, but the signal keeps the name isMutualContactChanged. A
  // handler has to use the signal's name, not one formed from the property.
  dispatch::assignNotifying(*this, d_.isContact, isContact, "isMutualContactChanged");
}

}  // namespace modules::main::chat_section::chat_content
