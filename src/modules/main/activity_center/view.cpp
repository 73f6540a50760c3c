#include "modules/main/activity_center/view.h"

#include "dispatch/class_builder.h"

namespace modules::main::activity_center {

const dispatch::ClassInfo& View::staticClassInfo() {
  using dispatch::MetaType;
  using dispatch::PropertyDefinition;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<View>("View")
          .signal("unreadActivityCenterNotificationsCountChanged")
          .signal("hasUnseenActivityCenterNotificationsChanged")
          .slot("unreadActivityCenterNotificationsCount",
                &View::unreadActivityCenterNotificationsCount)
          .slot("hasUnseenActivityCenterNotifications", &View::hasUnseenActivityCenterNotifications)
          .property(PropertyDefinition{"unreadActivityCenterNotificationsCount", MetaType::Int,
                                       "unreadActivityCenterNotificationsCount", "",
                                       "unreadActivityCenterNotificationsCountChanged"})
          .property(PropertyDefinition{"hasUnseenActivityCenterNotifications", MetaType::Bool,
                                       "hasUnseenActivityCenterNotifications", "",
                                       "hasUnseenActivityCenterNotificationsChanged"})
          .build();
  return info;
}

void View::setUnreadCount(std::int64_t count) {
  dispatch::assignNotifying(*this, unreadCount_, count,
                            "unreadActivityCenterNotificationsCountChanged");
}

void View::setHasUnseen(bool hasUnseen) {
  dispatch::assignNotifying(*this, hasUnseen_, hasUnseen,
                            "hasUnseenActivityCenterNotificationsChanged");
}

}  // namespace modules::main::activity_center
