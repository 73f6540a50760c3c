#pragma once

#include <cstdint>

#include "modules/main/activity_center/io_interface.h"
#include "modules/shared/screen.h"

namespace modules::main::activity_center {

// The activity center as QML sees it ("View", published as "activityCenterModule"): the unread
// count and whether unseen notifications exist. UI thread only.
class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  using ScreenView::ScreenView;

  std::int64_t unreadActivityCenterNotificationsCount() const { return unreadCount_; }
  bool hasUnseenActivityCenterNotifications() const { return hasUnseen_; }

  // Each stores the value and signals only when it differs.
  void setUnreadCount(std::int64_t count);
  void setHasUnseen(bool hasUnseen);

 private:
  std::int64_t unreadCount_ = 0;
  bool hasUnseen_ = false;
};

}  // namespace modules::main::activity_center
