#include "modules/main/activity_center/module.h"

#include <utility>

#include "global/global_events.h"
#include "global/global_singleton.h"
#include "modules/main/events.h"
#include "services/activity_center/service.h"
#include "services/devices/service.h"

namespace modules::main::activity_center {

Module::Module(main::ModuleInterface& delegate, const shared::Services& services)
    : delegate_(delegate),
      controller_(*this, services),
      countNotifications_([this](const auto& types, auto readType) {
        return controller_.getUnreadActivityCenterNotificationsCount(types, readType);
      }) {}

void Module::load() {
  publish("activityCenterModule");
  controller_.init();
  loadView();
}

void Module::release() {
  controller_.release();
  LeafScreenModule::release();
}

void Module::didLoad() {
  delegate_.activityCenterDidLoad();
  if (const auto count = unreadNotificationsCount(countNotifications_))
    view_->setUnreadCount(*count);
  view_->setHasUnseen(controller_.hasUnseenActivityCenterNotifications());
}

bool Module::hasMoreToShow() {
  const auto* service = controller_.activityCenterService();
  return service != nullptr && !service->getCursor().empty();
}

std::int64_t Module::unreadActivityCenterNotificationsCount() {
  return unreadNotificationsCount(countNotifications_).value_or(0);
}

std::optional<std::int64_t> unreadNotificationsCount(const CountNotifications& count) {
  const auto types =
      services::chat::activityCenterNotificationTypesByGroup(ActivityCenterGroup::All);
  const auto counts = count(types, ActivityCenterReadType::Unread);
  if (!counts) return std::nullopt;
  std::int64_t total = 0;
  for (const auto type : types) {
    if (const auto found = counts->find(type); found != counts->end()) total += found->second;
  }
  return total;
}

void Module::onNotificationsCountMayHaveChanged() {
  // A failed count keeps the badge the user saw.
  if (const auto count = unreadNotificationsCount(countNotifications_))
    view_->setUnreadCount(*count);
  delegate_.onActivityNotificationsUpdated();
}

std::vector<NotificationItemPtr> Module::convertToItems(const NotificationRecords& records) {
  std::vector<NotificationItemPtr> items;
  items.reserve(records.size());
  for (const auto& record : records) {
    if (record) items.push_back(toActivityCenterNotificationItem(*record));
  }
  return items;
}

void Module::fetchActivityCenterNotifications() {
  if (auto* service = controller_.activityCenterService()) service->asyncActivityNotificationLoad();
}

std::string Module::markAllActivityCenterNotificationsRead() {
  if (auto* service = controller_.activityCenterService())
    service->markAllActivityCenterNotificationsRead();
  return "";
}

void Module::markActivityCenterNotificationReadDone(const std::vector<std::string>& ids) {
  for (const auto& id : ids) view_->model().markNotificationRead(id);
}

void Module::markActivityCenterNotificationUnreadDone(const std::vector<std::string>& ids) {
  for (const auto& id : ids) view_->model().markNotificationUnread(id);
}

void Module::markActivityCenterNotificationRead(std::string_view notificationId) {
  if (auto* service = controller_.activityCenterService())
    service->markActivityCenterNotificationRead(notificationId);
}

void Module::markActivityCenterNotificationUnread(std::string_view notificationId) {
  if (auto* service = controller_.activityCenterService())
    service->markActivityCenterNotificationUnread(notificationId);
}

void Module::markAsSeenActivityCenterNotifications() {
  if (auto* service = controller_.activityCenterService())
    service->markAsSeenActivityCenterNotifications();
}

void Module::acceptActivityCenterNotification(std::string_view notificationId) {
  if (auto* service = controller_.activityCenterService())
    service->acceptActivityCenterNotification(notificationId);
}

void Module::dismissActivityCenterNotification(std::string_view notificationId) {
  if (auto* service = controller_.activityCenterService())
    service->dismissActivityCenterNotification(notificationId);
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
  view_->model().updateMembershipStatus(communityId, requesterPubkey, *status);
}

void Module::addActivityCenterNotifications(const NotificationRecords& records, bool page) {
  if (!page) {
    for (const auto& record : records) {
      if (record && record->notificationType ==
                        ActivityCenterNotificationType::ActivityCenterNotificationTypeNews)
        global::globalEventsInstance()->emitSignal("showNewsMessageNotification", record->id,
                                                   record->newsTitle);
    }
  }
  auto items = convertToItems(records);
  auto& model = view_->model();
  if (model.rowCount() == 0) {
    model.setNotifications(std::move(items));
  } else {
    for (auto& item : items) model.upsertNotification(std::move(item));
  }
  view_->announceNewRows();
}

void Module::resetActivityCenterNotifications(const NotificationRecords& records) {
  view_->model().setNotifications(convertToItems(records));
}

void Module::switchTo(std::string_view sectionId, std::string_view chatId,
                      std::string_view messageId) {
  if (auto* events = controller_.events())
    emitMakeSectionChatActive(*events, sectionId, chatId, messageId);
}

void Module::reloadFirstPage() {
  auto* service = controller_.activityCenterService();
  service->resetCursor();
  resetActivityCenterNotifications(service->getActivityCenterNotifications());
}

void Module::setActiveNotificationGroup(ActivityCenterGroup group) {
  auto* service = controller_.activityCenterService();
  if (service == nullptr) return;
  service->setActiveGroup(group);
  reloadFirstPage();
}

ActivityCenterGroup Module::getActiveNotificationGroup() {
  const auto* service = controller_.activityCenterService();
  return service != nullptr ? service->getActiveGroup() : ActivityCenterGroup::All;
}

void Module::setActivityCenterReadType(ActivityCenterReadType readType) {
  auto* service = controller_.activityCenterService();
  if (service == nullptr) return;
  service->setReadType(readType);
  reloadFirstPage();
  controller_.updateActivityGroupCounters();
}

ActivityCenterReadType Module::getActivityCenterReadType() {
  const auto* service = controller_.activityCenterService();
  return service != nullptr ? service->getReadType() : ActivityCenterReadType::All;
}

void Module::enableInstallationAndSync(std::string_view installationId) {
  if (auto* devices = controller_.devicesService())
    devices->enableInstallationAndSync(installationId);
}

}  // namespace modules::main::activity_center
