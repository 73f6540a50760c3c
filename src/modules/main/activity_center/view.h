#pragma once

#include <cstdint>
#include <memory>

#include "dispatch/qvariant.h"
#include "modules/main/activity_center/io_interface.h"
#include "modules/main/activity_center/model.h"
#include "modules/shared/screen.h"

namespace modules::main::activity_center {

// The activity center as QML sees it ("View", published as "activityCenterModule"): the
// notification list, the unread badge, the unseen flag, the per-group counters and the two
// filters (kept by the module's service). It owns the list model. UI thread only.
class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  using ScreenView::ScreenView;

  // Makes the bridge object, then the list model and its variant.
  void setup() override;
  // The model goes first, then the view's own bridge object.
  void release() override;

  ActivityCenterNotificationModel& model() { return *model_; }
  dispatch::QVariant getActivityNotificationModel() const { return modelVariant_.copy(); }

  std::int64_t unreadActivityCenterNotificationsCount() const { return unreadCount_; }
  bool hasUnseenActivityCenterNotifications() const { return hasUnseen_; }
  const GroupCounters& groupCounters() const { return groupCounters_; }
  // 0 for a group without a count.
  std::int64_t counterOf(ActivityCenterGroup group) const;

  // Each stores the value and signals only when it differs.
  void setUnreadCount(std::int64_t count);
  void setHasUnseen(bool hasUnseen);
  // Replaces the table and always signals.
  void setGroupCounters(GroupCounters counters);
  // New rows are in the model: QML reads the unseen flag again.
  void announceNewRows() { emitSignal("hasUnseenActivityCenterNotificationsChanged"); }

  // QML's filter setters: a value outside the filter's members changes and fetches nothing.
  void setActiveNotificationGroup(std::int64_t group);
  void setActivityCenterReadType(std::int64_t readType);
  std::int64_t getActiveNotificationGroup() const;
  std::int64_t getActivityCenterReadType() const;
  void markAsSeenActivityCenterNotifications();

 private:
  std::shared_ptr<ActivityCenterNotificationModel> model_;
  dispatch::QVariant modelVariant_;
  GroupCounters groupCounters_;
  std::int64_t unreadCount_ = 0;
  bool hasUnseen_ = false;
};

}  // namespace modules::main::activity_center
