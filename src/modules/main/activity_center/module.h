#pragma once

// The activity center's module: published as "activityCenterModule" at load, when its
// controller subscribes; pages notifications into the view's list as the activity-center
// service reports them, keeps the unread badge, the unseen flag and the per-group counters,
// applies the group and read filters by reloading the list, turns the user's actions into
// service calls, and describes a notification's section and chat to QML. UI thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modules/main/activity_center/controller.h"
#include "modules/main/activity_center/io_interface.h"
#include "modules/main/activity_center/item.h"
#include "modules/main/activity_center/view.h"
#include "modules/main/io_interface.h"
#include "modules/main/services.h"
#include "modules/shared/screen.h"
#include "services/activity_center/dto/notification_filters.h"
#include "services/chat/dto/activity_center_notification.h"

namespace modules::main::activity_center {

// Type -> number of notifications; none when the backend call failed.
using NotificationCounts = std::map<ActivityCenterNotificationType, std::int64_t>;
using CountNotifications = std::function<std::optional<NotificationCounts>(
    const std::vector<ActivityCenterNotificationType>& types, ActivityCenterReadType readType)>;

// The activity center's form of a requester's state; none for a state it does not show.
std::optional<services::chat::ActivityCenterMembershipStatus> toActivityCenterMembershipStatus(
    core::types::MembershipRequestState state);

// The unread notifications of the types the "All" group shows, as `count` gives them; none
// when the count failed.
std::optional<std::int64_t> unreadNotificationsCount(const CountNotifications& count);

class Module : public shared::LeafScreenModule<ModuleInterface, View> {
 public:
  Module(main::ModuleInterface& delegate, const shared::Services& services);

  void load() override;
  void release() override;
  bool hasMoreToShow() override;
  std::int64_t unreadActivityCenterNotificationsCount() override;
  std::int64_t unreadActivityCenterNotificationsCountFromView() override {
    return view().unreadActivityCenterNotificationsCount();
  }
  bool hasUnseenActivityCenterNotifications() override {
    return controller_.hasUnseenActivityCenterNotifications();
  }
  void onNotificationsCountMayHaveChanged() override;
  void onUnseenChanged(bool hasUnseen) override { view().setHasUnseen(hasUnseen); }
  std::vector<NotificationItemPtr> convertToItems(const NotificationRecords& records) override;
  void fetchActivityCenterNotifications() override;
  std::string markAllActivityCenterNotificationsRead() override;
  void markAllActivityCenterNotificationsReadDone() override {
    view().model().markAllNotificationsRead();
  }
  void markActivityCenterNotificationReadDone(const std::vector<std::string>& ids) override;
  void markActivityCenterNotificationUnreadDone(const std::vector<std::string>& ids) override;
  void removeActivityCenterNotifications(const std::vector<std::string>& ids) override {
    view().model().removeNotifications(ids);
  }
  void markActivityCenterNotificationRead(std::string_view notificationId) override;
  void markActivityCenterNotificationUnread(std::string_view notificationId) override;
  void markAsSeenActivityCenterNotifications() override;
  void acceptActivityCenterNotification(std::string_view notificationId) override;
  void dismissActivityCenterNotification(std::string_view notificationId) override;
  void acceptActivityCenterNotificationDone(std::string_view notificationId) override {
    view().model().markNotificationAccepted(notificationId);
  }
  void dismissActivityCenterNotificationDone(std::string_view notificationId) override {
    view().model().markNotificationDismissed(notificationId);
  }
  void updateCommunityMembershipStatus(std::string_view communityId,
                                       std::string_view requesterPubkey,
                                       core::types::MembershipRequestState state) override;
  void addActivityCenterNotifications(const NotificationRecords& records, bool page) override;
  void resetActivityCenterNotifications(const NotificationRecords& records) override;
  void switchTo(std::string_view sectionId, std::string_view chatId,
                std::string_view messageId) override;
  std::string getDetails(std::string_view sectionId, std::string_view chatId) override;
  std::string getChatDetailsAsJson(std::string_view chatId) override;
  void setActiveNotificationGroup(ActivityCenterGroup group) override;
  ActivityCenterGroup getActiveNotificationGroup() override;
  void setActivityCenterReadType(ActivityCenterReadType readType) override;
  ActivityCenterReadType getActivityCenterReadType() override;
  void setActivityGroupCounters(const GroupCounters& counters) override {
    view().setGroupCounters(counters);
  }
  void enableInstallationAndSync(std::string_view installationId) override;

  // One record's row: its section, message items, token data and chat type.
  NotificationItemPtr toActivityCenterNotificationItem(
      const services::chat::ActivityCenterNotificationDto& record);
  // One message of a notification, rendered against the section's community channels.
  std::shared_ptr<MessageItem> createActivityCenterMessageItem(
      const services::chat::MessageDto& message, std::string_view sectionId,
      const std::vector<services::chat::MessageDto>* albumMessages);

  const Controller& controller() const { return controller_; }

 private:
  void didLoad() override;
  // The first page under the current filters, at once, in place of the list.
  void reloadFirstPage();

  main::ModuleInterface& delegate_;
  Controller controller_;
  CountNotifications countNotifications_;
};

}  // namespace modules::main::activity_center
