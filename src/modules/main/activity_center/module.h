#pragma once

// The activity center's module: published as "activityCenterModule" at load; once its view has
// loaded it tells the main module and then shows the unread count and whether unseen
// notifications exist. The unread count comes from the count of unread notifications per type
// (none yet: the activity-center service counts nothing so far).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "backend/event_emitter.h"
#include "modules/main/activity_center/controller.h"
#include "modules/main/activity_center/io_interface.h"
#include "modules/main/activity_center/view.h"
#include "modules/main/io_interface.h"
#include "modules/main/services.h"
#include "modules/shared/screen.h"
#include "services/activity_center/dto/notification_filters.h"
#include "services/chat/dto/activity_center_notification.h"

namespace modules::main::activity_center {

using services::chat::ActivityCenterNotificationType;

// Type -> number of notifications; empty when the backend call failed.
using NotificationCounts = std::map<ActivityCenterNotificationType, std::int64_t>;
using CountNotifications =
    std::function<NotificationCounts(const std::vector<ActivityCenterNotificationType>& types,
                                     services::activity_center::ActivityCenterReadType readType)>;

// The activity center's form of a requester's state; none for a state it does not show.
std::optional<services::chat::ActivityCenterMembershipStatus> toActivityCenterMembershipStatus(
    core::types::MembershipRequestState state);

// The unread notifications of the types the "All" group shows, as `count` gives them.
std::int64_t unreadNotificationsCount(const CountNotifications& count);

class Module : public shared::LeafScreenModule<ModuleInterface, View> {
 public:
  Module(main::ModuleInterface& delegate, const shared::Services& services);

  void load() override;
  std::int64_t unreadActivityCenterNotificationsCount() override;
  std::int64_t unreadActivityCenterNotificationsCountFromView() override {
    return view().unreadActivityCenterNotificationsCount();
  }
  void updateCommunityMembershipStatus(std::string_view communityId,
                                       std::string_view requesterPubkey,
                                       core::types::MembershipRequestState state) override;
  // The notifications the screen holds; none until its list joins it.
  std::vector<services::chat::ActivityCenterNotificationDto>& notifications() {
    return notifications_;
  }

 private:
  void didLoad() override;

  main::ModuleInterface& delegate_;
  Controller controller_;
  CountNotifications countNotifications_;
  std::vector<services::chat::ActivityCenterNotificationDto> notifications_;
};

}  // namespace modules::main::activity_center
