#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/types/shared_enums.h"
#include "dispatch/module_interface.h"
#include "services/activity_center/dto/notification_filters.h"
#include "services/chat/dto/activity_center_notification.h"

namespace modules::main::activity_center {

using services::activity_center::ActivityCenterGroup;
using services::activity_center::ActivityCenterReadType;
using NotificationRecords =
    std::vector<std::shared_ptr<services::chat::ActivityCenterNotificationDto>>;
// Group -> the number of its notifications under the read filter.
using GroupCounters = std::map<ActivityCenterGroup, std::int64_t>;

struct ActivityCenterNotificationItem;

// What the activity center's view, controller and parent ask of its module, in the order the
// screen declares them. An operation a module does not override fails with "No implementation
// available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  // Whether the paging cursor allows a further page.
  virtual bool hasMoreToShow() { dispatch::noImplementation(); }
  // The number of unread notifications of the types the "All" group shows.
  virtual std::int64_t unreadActivityCenterNotificationsCount() { dispatch::noImplementation(); }
  // The unread count its view shows.
  virtual std::int64_t unreadActivityCenterNotificationsCountFromView() {
    dispatch::noImplementation();
  }
  virtual bool hasUnseenActivityCenterNotifications() { dispatch::noImplementation(); }
  virtual void onNotificationsCountMayHaveChanged() { dispatch::noImplementation(); }
  virtual void onUnseenChanged(bool /*hasUnseen*/) { dispatch::noImplementation(); }
  virtual std::vector<std::shared_ptr<ActivityCenterNotificationItem>> convertToItems(
      const NotificationRecords& /*records*/) {
    dispatch::noImplementation();
  }
  virtual void fetchActivityCenterNotifications() { dispatch::noImplementation(); }
  virtual std::string markAllActivityCenterNotificationsRead() { dispatch::noImplementation(); }
  virtual void markAllActivityCenterNotificationsReadDone() { dispatch::noImplementation(); }
  virtual void markActivityCenterNotificationReadDone(const std::vector<std::string>& /*ids*/) {
    dispatch::noImplementation();
  }
  virtual void markActivityCenterNotificationUnreadDone(const std::vector<std::string>& /*ids*/) {
    dispatch::noImplementation();
  }
  virtual void removeActivityCenterNotifications(const std::vector<std::string>& /*ids*/) {
    dispatch::noImplementation();
  }
  virtual void markActivityCenterNotificationRead(std::string_view /*notificationId*/) {
    dispatch::noImplementation();
  }
  virtual void markActivityCenterNotificationUnread(std::string_view /*notificationId*/) {
    dispatch::noImplementation();
  }
  virtual void markAsSeenActivityCenterNotifications() { dispatch::noImplementation(); }
  virtual void acceptActivityCenterNotification(std::string_view /*notificationId*/) {
    dispatch::noImplementation();
  }
  virtual void dismissActivityCenterNotification(std::string_view /*notificationId*/) {
    dispatch::noImplementation();
  }
  virtual void acceptActivityCenterNotificationDone(std::string_view /*notificationId*/) {
    dispatch::noImplementation();
  }
  virtual void dismissActivityCenterNotificationDone(std::string_view /*notificationId*/) {
    dispatch::noImplementation();
  }
  // Shows a requester's new membership state on that community's request notifications.
  virtual void updateCommunityMembershipStatus(std::string_view /*communityId*/,
                                               std::string_view /*requesterPubkey*/,
                                               core::types::MembershipRequestState) {
    dispatch::noImplementation();
  }
  // `page` is true for a fetched page, false for notifications that have just arrived.
  virtual void addActivityCenterNotifications(const NotificationRecords& /*records*/,
                                              bool /*page*/) {
    dispatch::noImplementation();
  }
  virtual void resetActivityCenterNotifications(const NotificationRecords& /*records*/) {
    dispatch::noImplementation();
  }
  virtual void switchTo(std::string_view /*sectionId*/, std::string_view /*chatId*/,
                        std::string_view /*messageId*/) {
    dispatch::noImplementation();
  }
  virtual std::string getDetails(std::string_view /*sectionId*/, std::string_view /*chatId*/) {
    dispatch::noImplementation();
  }
  virtual std::string getChatDetailsAsJson(std::string_view /*chatId*/) {
    dispatch::noImplementation();
  }
  virtual void setActiveNotificationGroup(ActivityCenterGroup) { dispatch::noImplementation(); }
  virtual ActivityCenterGroup getActiveNotificationGroup() { dispatch::noImplementation(); }
  virtual void setActivityCenterReadType(ActivityCenterReadType) { dispatch::noImplementation(); }
  virtual ActivityCenterReadType getActivityCenterReadType() { dispatch::noImplementation(); }
  virtual void setActivityGroupCounters(const GroupCounters& /*counters*/) {
    dispatch::noImplementation();
  }
  virtual void enableInstallationAndSync(std::string_view /*installationId*/) {
    dispatch::noImplementation();
  }
};

}  // namespace modules::main::activity_center
