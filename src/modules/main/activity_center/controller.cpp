/*
 * Turns the activity center's events into calls on its module and answers the module's questions
 * from the services. `init` binds a constant table of handlers to the emitter; when an event
 * fires, its handler passes the payload on through `delegate()` and, for loads, arrivals and count
 * changes, recomputes the group counters as well. The first page is requested when the chats have
 * loaded, guarded by a flag that is never lowered again. A service that was not given turns the
 * operations that depend on it into a no-op or an empty answer.
 */
#include "modules/main/activity_center/controller.h"

#include <array>
#include <utility>

#include "backend/event_rows.h"
#include "services/activity_center/event_args.h"
#include "services/activity_center/service.h"
#include "services/chat/event_args.h"
#include "services/contacts/service.h"

namespace modules::main::activity_center {

using backend::row;

namespace {

namespace ac = services::activity_center;
using C = Controller;

// The counted groups, in the order the counters are made.
constexpr std::array kCountedGroups{
    ActivityCenterGroup::Mentions,        ActivityCenterGroup::Replies,
    ActivityCenterGroup::Membership,      ActivityCenterGroup::Admin,
    ActivityCenterGroup::ContactRequests, ActivityCenterGroup::IdentityVerification,
    ActivityCenterGroup::System,          ActivityCenterGroup::News};

void onActiveChatsLoaded(C& c, const backend::Args&) {
  c.loadFirstPage();
}

void onLoaded(C& c, const ac::ActivityCenterNotificationsArgs& a) {
  c.delegate().addActivityCenterNotifications(a.activityCenterNotifications, true);
  // The totals are asked for again instead of being added up from the payload, so a notification
  // that is delivered twice does not count twice.
  c.updateActivityGroupCounters();
}

void onReceived(C& c, const ac::ActivityCenterNotificationsArgs& a) {
  c.delegate().addActivityCenterNotifications(a.activityCenterNotifications, false);
  c.updateActivityGroupCounters();
}

void onMarkedRead(C& c, const ac::ActivityCenterNotificationIdsArgs& a) {
  // An event without ids stops here, so the module is not asked to update zero rows.
  if (!a.notificationIds.empty())
    c.delegate().markActivityCenterNotificationReadDone(a.notificationIds);
}

void onMarkedUnread(C& c, const ac::ActivityCenterNotificationIdsArgs& a) {
  if (!a.notificationIds.empty())
    c.delegate().markActivityCenterNotificationUnreadDone(a.notificationIds);
}

void onMarkedAllRead(C& c, const backend::Args&) {
  c.delegate().markAllActivityCenterNotificationsReadDone();
}

void onCountMayChanged(C& c, const backend::Args&) {
  // The module gets a bare notice without a number and has to query the new count itself; the
  // table per group is then recomputed and handed over separately.
  c.delegate().onNotificationsCountMayHaveChanged();
  c.updateActivityGroupCounters();
}

void onHasUnseen(C& c, const ac::ActivityCenterNotificationHasUnseenArgs& a) {
  c.delegate().onUnseenChanged(a.hasUnseen);
}

void onRemoved(C& c, const ac::ActivityCenterNotificationIdsArgs& a) {
  if (!a.notificationIds.empty()) c.delegate().removeActivityCenterNotifications(a.notificationIds);
}

void onAccepted(C& c, const ac::ActivityCenterNotificationIdArgs& a) {
  c.delegate().acceptActivityCenterNotificationDone(a.notificationId);
}

void onDismissed(C& c, const ac::ActivityCenterNotificationIdArgs& a) {
  c.delegate().dismissActivityCenterNotificationDone(a.notificationId);
}

// The size is spelled out: a further row does not compile until the 11 is raised, and a size too
// large would ask for value-initialized rows at the end.
constexpr std::array<backend::EventRow<C>, 11> kEventTable{{
    row<services::chat::activeChatsLoaded, onActiveChatsLoaded>(),
    row<ac::activityCenterNotificationsLoaded, onLoaded>(),
    row<ac::activityCenterNotificationsReceived, onReceived>(),
    row<ac::activityCenterMarkNotificationsAsRead, onMarkedRead>(),
    row<ac::activityCenterMarkNotificationsAsUnread, onMarkedUnread>(),
    row<ac::activityCenterMarkAllNotificationsAsRead, onMarkedAllRead>(),
    row<ac::activityCenterNotificationsCountMayChanged, onCountMayChanged>(),
    row<ac::activityCenterNotificationsHasUnseenUpdated, onHasUnseen>(),
    row<ac::activityCenterNotificationsRemoved, onRemoved>(),
    row<ac::activityCenterNotificationsAccepted, onAccepted>(),
    row<ac::activityCenterNotificationsDismissed, onDismissed>(),
}};

}  // namespace

Controller::Controller(ModuleInterface& delegate, const shared::Services& services)
    : delegate_(delegate),
      events_(services.events),
      activityCenterService_(services.activityCenterService),
      contactsService_(services.contactsService),
      messageService_(services.messageService),
      chatService_(services.chatService),
      communityService_(services.communityService),
      devicesService_(services.devicesService) {}

void Controller::init() {
  if (!events_) return;
  // The handlers receive this object by reference, so it must stay at its address while
  // subscribed; the class deletes copying for that to hold.
  backend::subscribeRows<C>(*events_, kEventTable, *this, lifetime_, connectionIds_);
}

// The destructor calls this too, so after an explicit `release` it runs a second time with the
// same id list.
void Controller::release() {
  if (events_) backend::disconnectAll(*events_, connectionIds_);
}

void Controller::loadFirstPage() {
  // "activeChatsLoaded" asks once; a later load of the chats asks nothing.
  if (firstPageAsked_) return;
  // Raised before the call, so a chats-loaded event that arrives while the load is still running
  // does not start another one.
  firstPageAsked_ = true;
  if (activityCenterService_) activityCenterService_->asyncActivityNotificationLoad();
}

bool Controller::hasUnseenActivityCenterNotifications() const {
  return activityCenterService_ && activityCenterService_->hasUnseenActivityCenterNotifications();
}

std::optional<services::activity_center::NotificationCounts>
Controller::getUnreadActivityCenterNotificationsCount(
    const std::vector<services::chat::ActivityCenterNotificationType>& types,
    ActivityCenterReadType readType) const {
  // An empty optional means that the count is unknown, which is different from an empty map, where
  // the count worked and found nothing.
  if (!activityCenterService_) return std::nullopt;
  return activityCenterService_->tryUnreadActivityCenterNotificationsCount(types, readType);
}

void Controller::updateActivityGroupCounters() {
  // The getter below checks the service as well, but `getReadType` is called on it while the
  // arguments are evaluated, so the check is needed here first.
  if (!activityCenterService_) return;
  // One request for the types of `All` serves the whole loop. A type that belongs to a counted
  // group but not to `All` would be absent from the reply and add nothing.
  const auto counts = getUnreadActivityCenterNotificationsCount(
      services::chat::activityCenterNotificationTypesByGroup(ActivityCenterGroup::All),
      activityCenterService_->getReadType());
  if (!counts) return;
  GroupCounters counters;
  for (const auto group : kCountedGroups) {
    std::int64_t total = 0;
    for (const auto type : services::chat::activityCenterNotificationTypesByGroup(group)) {
      // A type without an entry counts as zero: a group of two types, one with 2 unread and one
      // not in the map, totals 2.
      if (const auto found = counts->find(type); found != counts->end()) total += found->second;
    }
    // Stored for a zero total too, so a group that has just become empty replaces its old number
    // with 0 instead of missing from the table.
    counters[group] = total;
  }
  delegate_.setActivityGroupCounters(counters);
}

services::contacts::ContactDetails Controller::getContactDetails(std::string_view publicKey) const {
  if (!contactsService_) return {};
  return contactsService_->getContactDetails(publicKey);
}

}  // namespace modules::main::activity_center
