#include "modules/main/activity_center/module.h"

namespace modules::main::activity_center {

Module::Module(main::ModuleInterface& delegate, const shared::Services& services)
    : delegate_(delegate),
      controller_(*this, services),
      countNotifications_([this](const auto& types, auto readType) {
        return controller_.getUnreadActivityCenterNotificationsCount(types, readType);
      }) {}

void Module::load() {
  publish("activityCenterModule");
  loadView();
}

void Module::didLoad() {
  delegate_.activityCenterDidLoad();
  view_->setUnreadCount(unreadActivityCenterNotificationsCount());
  view_->setHasUnseen(controller_.hasUnseenActivityCenterNotifications());
}

std::int64_t Module::unreadActivityCenterNotificationsCount() {
  return unreadNotificationsCount(countNotifications_);
}

std::int64_t unreadNotificationsCount(const CountNotifications& count) {
  const auto types = services::chat::activityCenterNotificationTypesByGroup(
      services::activity_center::ActivityCenterGroup::All);
  const NotificationCounts counts =
      count(types, services::activity_center::ActivityCenterReadType::Unread);
  std::int64_t total = 0;
  for (const auto type : types) {
    if (const auto found = counts.find(type); found != counts.end()) total += found->second;
  }
  return total;
}

std::optional<services::chat::ActivityCenterMembershipStatus> toActivityCenterMembershipStatus(
    core::types::MembershipRequestState state) {
  using services::chat::ActivityCenterMembershipStatus;
  using State = core::types::MembershipRequestState;
  switch (state) {
    case State::Pending:
      return ActivityCenterMembershipStatus::Pending;
    case State::Declined:
      return ActivityCenterMembershipStatus::Declined;
    case State::Accepted:
      return ActivityCenterMembershipStatus::Accepted;
    case State::AcceptedPending:
      return ActivityCenterMembershipStatus::AcceptedPending;
    case State::DeclinedPending:
      return ActivityCenterMembershipStatus::DeclinedPending;
    default:
      return std::nullopt;
  }
}

void Module::updateCommunityMembershipStatus(std::string_view communityId,
                                             std::string_view requesterPubkey,
                                             core::types::MembershipRequestState state) {
  const auto status = toActivityCenterMembershipStatus(state);
  if (!status) return;
  for (auto& notification : notifications_) {
    if (notification.notificationType !=
            services::chat::ActivityCenterNotificationType::CommunityMembershipRequest ||
        notification.communityId != communityId || notification.author != requesterPubkey)
      continue;
    notification.membershipStatus = *status;
  }
}

}  // namespace modules::main::activity_center
