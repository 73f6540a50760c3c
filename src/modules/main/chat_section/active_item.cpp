/*
 * Declares the open chat's properties to QML and handles the switch to a blank chat. The property
 * getters read through the shared row pointer, so replacing that pointer changes every property at
 * once, though only the id has a signal.
 */
#include "modules/main/chat_section/active_item.h"

#include "dispatch/class_builder.h"

namespace modules::main::chat_section {

const dispatch::ClassInfo& ActiveItem::staticClassInfo() {
  using A = ActiveItem;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<A>("ActiveItem")
          .signal("idChanged")
          .property("id", &A::getId, "idChanged")
          .property("name", &A::getName, "")
          .property("memberRole", &A::getMemberRole, "")
          .property("icon", &A::getIcon, "")
          .property("color", &A::getColor, "")
          .property("description", &A::getDescription, "")
          .property("type", &A::getType, "")
          .property("hasUnreadMessages", &A::getHasUnreadMessages, "")
          .property("notificationCount", &A::getNotificationCount, "")
          .property("muted", &A::getMuted, "")
          .property("blocked", &A::getBlocked, "")
          .property("position", &A::getPosition, "")
          .property("permissionsCheckOngoing", &A::getPermissionsCheckOngoing, "")
          .build();
  return info;
}

void ActiveItem::resetItem() {
  // Puts a new row in place instead of clearing the old one, which the chat list may still share.
  item_ = std::make_shared<Item>();
  emitSignal("idChanged");
}

}  // namespace modules::main::chat_section
