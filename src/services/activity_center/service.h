#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/event_emitter.h"
#include "backend/rpc.h"
#include "backend/subscriptions.h"
#include "dispatch/qobject_base.h"
#include "services/activity_center/dto/notification_filters.h"
#include "services/chat/dto/activity_center_notification.h"

namespace core::tasks {
class ThreadPool;
}

namespace services::chat {
class Service;
}

namespace services::activity_center {

using Notification = std::shared_ptr<chat::ActivityCenterNotificationDto>;
using Notifications = std::vector<Notification>;
// Notification type -> count; types the backend did not report have no entry.
using NotificationCounts = std::map<chat::ActivityCenterNotificationType, std::int64_t>;

// The activity center's inbox as the backend keeps it: the screen's paging state (cursor, group
// and read filter), page loads (on the pool or at once), counts, whether unseen notifications
// exist, the notifications that arrive outside a page load, and the user's actions on them. It
// stores no notifications. A QObject ("Service") so that the page task reports to its slot; UI
// thread only.
class Service : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  static constexpr std::int64_t kPageSize = 20;

  Service(std::shared_ptr<backend::EventEmitter> events,
          std::shared_ptr<core::tasks::ThreadPool> threadpool,
          std::shared_ptr<chat::Service> chatService);

  // After login: incoming notifications of "messages.new" and those other services hand on.
  void init();
  void release() override;

  // ---- pages ----
  // Posts the next page under the current state; the page comes as
  // "activityCenterNotificationsLoaded". A page that answers for another group or read type
  // than the current one is dropped, its cursor not kept. After the last page nothing is asked.
  void asyncActivityNotificationLoad();
  void asyncActivityNotificationLoaded(const std::string& response);
  // The next page at once; the cursor moves. Empty (cursor kept) on failure or a null page, and
  // empty without a call after the last page.
  Notifications getActivityCenterNotifications();
  NotificationCounts getUnreadActivityCenterNotificationsCount(
      const std::vector<chat::ActivityCenterNotificationType>& activityTypes,
      ActivityCenterReadType readType);
  // The same, telling a failed call (none) from an answer without counts.
  std::optional<NotificationCounts> tryUnreadActivityCenterNotificationsCount(
      const std::vector<chat::ActivityCenterNotificationType>& activityTypes,
      ActivityCenterReadType readType);
  bool hasUnseenActivityCenterNotifications();
  // The community's owner-token notification, searched with a query of its own (the screen's
  // cursor stays); null when there is none.
  Notification findOwnerTokenReceivedNotification(std::string_view communityId);

  ActivityCenterGroup getActiveGroup() const { return activeGroup_; }
  void setActiveGroup(ActivityCenterGroup group) { activeGroup_ = group; }
  ActivityCenterReadType getReadType() const { return readType_; }
  void setReadType(ActivityCenterReadType readType) { readType_ = readType; }
  const std::string& getCursor() const { return cursor_; }
  // The list starts over from the newest notifications.
  void resetCursor() {
    cursor_.clear();
    lastPageLoaded_ = false;
  }
  // A page came with the empty cursor: there is nothing older, and a next page asks nothing
  // until the list starts over.
  bool lastPageLoaded() const { return lastPageLoaded_; }

  // Incoming notifications: those the screen's filter passes as received, the deleted ones as
  // removed, then the count may have changed.
  void onActivityCenterNotificationsSignal(const Notifications& notifications);

  // ---- actions ----
  void markAllActivityCenterNotificationsRead();
  void markActivityCenterNotificationRead(std::string_view notificationId);
  void markAsSeenActivityCenterNotifications();
  void markActivityCenterNotificationUnread(std::string_view notificationId);
  void acceptActivityCenterNotification(std::string_view notificationId);
  void dismissActivityCenterNotification(std::string_view notificationId);
  void deleteActivityCenterNotifications(const std::vector<std::string>& notificationIds);

 private:
  // "activityCenterNotificationsHasUnseenUpdated" when the reply carries the center's state.
  void onActivityCenterStateUpdated(const backend::RpcResponse& response);
  // One "messagesMarkedAsRead" per chat of the reply's "seenAndUnseenMessages".
  void emitMarkedAsRead(const backend::RpcResponse& response, bool allMessagesMarked,
                        const std::vector<std::string>& ids);
  void emitCountMayChanged();
  // A page's cursor; the empty one marks the last page.
  void takeCursor(std::string cursor);

  std::shared_ptr<core::tasks::ThreadPool> threadpool_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::string cursor_;
  bool lastPageLoaded_ = false;
  ActivityCenterGroup activeGroup_ = ActivityCenterGroup::All;
  ActivityCenterReadType readType_ = ActivityCenterReadType::All;
  std::shared_ptr<chat::Service> chatService_;
  backend::Subscriptions subscriptions_;
};

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool,
                                    std::shared_ptr<chat::Service> chatService);

}  // namespace services::activity_center
