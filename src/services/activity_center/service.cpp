// The activity center's paging state, its page loads, counts and the incoming notifications.
#include "services/activity_center/service.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "backend/backend_calls.h"
#include "backend/guarded.h"
#include "backend/signals/signal_event.h"
#include "core/json/kept_list.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "core/tasks/start.h"
#include "dispatch/class_builder.h"
#include "dispatch/task_arg_for.h"
#include "services/activity_center/async_tasks.h"
#include "services/activity_center/event_args.h"
#include "services/activity_center/task_args.h"

namespace services::activity_center {

namespace topics = core::logging::topics;
using backend::guardedLog;
using backend::signals::signalEvent;
using backend::signals::SignalType;
using core::json::JsonNode;

// The slot is registered under the same string that asyncActivityNotificationLoad puts into the
// task argument. Rename both together, or the page result no longer finds its slot.
const dispatch::ClassInfo& Service::staticClassInfo() {
  // A function-local static is built once, on the first call, and lives to the end of the program,
  // so the returned reference stays valid.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<Service>("Service")
          .slot("asyncActivityNotificationLoaded", &Service::asyncActivityNotificationLoaded,
                {"response"})
          .build();
  return info;
}

// Members are initialised in the order the class declares them, not the order written here.
// subscriptions_ takes the member events_, because the parameter has been moved from by then, so
// it must stay declared after events_.
Service::Service(std::shared_ptr<backend::EventEmitter> events,
                 std::shared_ptr<core::tasks::ThreadPool> threadpool,
                 std::shared_ptr<chat::Service> chatService)
    : threadpool_(std::move(threadpool)),
      events_(std::move(events)),
      chatService_(std::move(chatService)),
      subscriptions_(events_) {}

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool,
                                    std::shared_ptr<chat::Service> chatService) {
  return dispatch::make<Service>(std::move(events), std::move(threadpool), std::move(chatService));
}

// Both handlers capture this and end in onActivityCenterNotificationsSignal. They stay registered
// until release clears the subscriptions, so the object has to be released before it goes away.
void Service::init() {
  subscriptions_.on(signalEvent<SignalType::MessagesNew>,
                    [this](const backend::signals::MessageSignal& signal) {
                      // A message signal often has no notifications in it; passing on the empty
                      // list would still announce a possible count change.
                      if (!signal.activityCenterNotifications.empty())
                        onActivityCenterNotificationsSignal(signal.activityCenterNotifications);
                    });
  subscriptions_.on<backend::RawActivityCenterNotificationsArgs>(
      backend::parseRawActivityCenterNotifications,
      [this](const backend::RawActivityCenterNotificationsArgs& args) {
        // This path brings JSON that is not yet parsed, unlike the signal above, whose
        // notifications are already built.
        const JsonNode& raw = args.activityCenterNotifications;
        if (!raw.is_array() || raw.empty()) return;
        Notifications notifications;
        core::json::readKeptList(
            raw, notifications,
            {topics::activityCenterService, "parseRawActivityCenterNotifications",
             "activityCenterNotifications"},
            core::json::throughTree(chat::toActivityCenterNotificationDto));
        // Checked again after reading, since a raw array with elements may still yield no
        // notification.
        if (!notifications.empty()) onActivityCenterNotificationsSignal(notifications);
      });
}

void Service::release() {
  // The handlers go first, so that none of them runs on this object while the base class releases
  // it.
  subscriptions_.clear();
  QObjectBase::release();
}

void Service::onActivityCenterNotificationsSignal(const Notifications& notifications) {
  // Looked up once for the batch: the group's types are the same for every notification in it.
  const auto groupTypes = chat::activityCenterNotificationTypesByGroup(activeGroup_);
  auto received = std::make_shared<ActivityCenterNotificationsArgs>();
  auto removed = std::make_shared<ActivityCenterNotificationIdsArgs>();
  for (const auto& notification : notifications) {
    if (!notification) continue;
    // Read passes read notifications, Unread unread ones, All every one.
    const bool readPasses = readType_ == ActivityCenterReadType::All ||
                            (readType_ == ActivityCenterReadType::Read) == notification->read;
    const bool typePasses = std::find(groupTypes.begin(), groupTypes.end(),
                                      notification->notificationType) != groupTypes.end();
    // The two tests are independent, and removal ignores the filter. With Unread active, a deleted
    // notification that is already read goes only into removed, while a deleted unread one of the
    // group's types goes into both lists.
    if (readPasses && typePasses) received->activityCenterNotifications.push_back(notification);
    if (notification->deleted) removed->notificationIds.push_back(notification->id);
  }
  // Received is emitted before removed, so a listener that follows both adds a deleted
  // notification first and then drops it. In the other order it would stay on the screen.
  if (!received->activityCenterNotifications.empty())
    backend::emit(*events_, activityCenterNotificationsReceived, received);
  if (!removed->notificationIds.empty())
    backend::emit(*events_, activityCenterNotificationsRemoved, removed);
  // Emitted even when nothing passed the filter, because a notification outside the current view
  // can still change the counts.
  emitCountMayChanged();
}

void Service::takeCursor(std::string cursor) {
  cursor_ = std::move(cursor);
  // The flag is needed because cursor_ is empty both before the first page and after the last. The
  // member is tested, not the parameter, which has been moved from.
  lastPageLoaded_ = cursor_.empty();
}

void Service::emitCountMayChanged() {
  backend::emit(*events_, activityCenterNotificationsCountMayChanged,
                std::make_shared<backend::Args>());
}

// Sends the cursor and filters as they are now. The cursor itself moves only when the slot accepts
// the answer, so a call made before then asks for the same page again.
void Service::asyncActivityNotificationLoad() {
  // A service made without workers (a screen's test double) loads no page. After the last page
  // the empty cursor would ask for the first one again.
  if (!threadpool_ || lastPageLoaded_) return;
  auto arg = dispatch::taskArgFor<AsyncActivityNotificationLoadTaskArg>(
      *this, &asyncActivityNotificationLoadTask, "asyncActivityNotificationLoaded");
  arg.cursor = cursor_;
  arg.limit = kPageSize;
  arg.group = activeGroup_;
  arg.readType = readType_;
  core::tasks::start(*threadpool_, arg);
}

void Service::asyncActivityNotificationLoaded(const std::string& response) {
  // The order of checks matters: error first, then the presence of a page, then its filters, and
  // only then the cursor. Whatever throws on the way leaves the event unsent.
  guardedLog(topics::activityCenterService, "Error loading activity notification async", [&] {
    const JsonNode result = backend::readJsonValue(response);
    // A successful task sends error as null, which counts as no error. An error that is empty or
    // not a string does not throw; such a result ends at the page check below if it brought no
    // page.
    if (const JsonNode* error = core::json::member(result, "error");
        error != nullptr && !error->is_null()) {
      if (std::string text = error->is_string() ? error->get<std::string>() : ""; !text.empty())
        throw backend::RpcException(text);
    }
    const JsonNode* page = core::json::member(result, "activityNotifications");
    if (page == nullptr || page->is_null()) return;
    // A page asked for under another filter would show rows the filter does not pass.
    const JsonNode* group = core::json::member(result, "group");
    // A filter that is missing or not an integer is not held against the page. A page loaded for
    // Mentions (1) that arrives while Replies (2) is active is dropped before takeCursor, as its
    // cursor belongs to the other list.
    const JsonNode* readType = core::json::member(result, "readType");
    if ((group != nullptr && core::json::isInteger(*group) &&
         group->get<std::int64_t>() != static_cast<std::int64_t>(activeGroup_)) ||
        (readType != nullptr && core::json::isInteger(*readType) &&
         readType->get<std::int64_t>() != static_cast<std::int64_t>(readType_))) {
      LOG_DEBUG(topics::activityCenterService, "dropping a page of another filter");
      return;
    }
    // The page is converted before any state changes, so a conversion that throws leaves the
    // cursor and the last-page flag as they were.
    auto loaded = chat::toActivityCenterNotificationsResponse(*page);
    takeCursor(std::move(loaded.cursor));
    auto args = std::make_shared<ActivityCenterNotificationsArgs>();
    args->activityCenterNotifications = std::move(loaded.notifications);
    // Sent for an empty page too, so a listener learns that the load has ended.
    backend::emit(*events_, activityCenterNotificationsLoaded, args);
  });
}

Notifications Service::getActivityCenterNotifications() {
  Notifications notifications;
  if (lastPageLoaded_) return notifications;
  guardedLog(topics::activityCenterService, "Error getting activity center notifications", [&] {
    // Blocks the calling thread for the backend call. No filter check is needed as in the slot,
    // because the filters cannot change between the request and its answer on this one thread.
    const auto reply = loadNotificationsPage(cursor_, kPageSize, activeGroup_, readType_);
    // A null page is no page: the cursor stays where it was.
    if (reply.result.is_null()) return;
    auto page = chat::toActivityCenterNotificationsResponse(reply.result);
    takeCursor(std::move(page.cursor));
    notifications = std::move(page.notifications);
  });
  return notifications;
}

NotificationCounts Service::getUnreadActivityCenterNotificationsCount(
    const std::vector<chat::ActivityCenterNotificationType>& activityTypes,
    ActivityCenterReadType readType) {
  return tryUnreadActivityCenterNotificationsCount(activityTypes, readType)
      .value_or(NotificationCounts{});
}

std::optional<NotificationCounts> Service::tryUnreadActivityCenterNotificationsCount(
    const std::vector<chat::ActivityCenterNotificationType>& activityTypes,
    ActivityCenterReadType readType) {
  // Stays without a value until the last statement of the block, so a throw anywhere before it is
  // reported as none and not as a half-filled map.
  std::optional<NotificationCounts> counts;
  guardedLog(topics::activityCenterService,
             "Error getting unread activity center notifications count", [&] {
               JsonNode request = JsonNode::object();
               request["activityTypes"] = JsonNode::array();
               for (const auto type : activityTypes)
                 request["activityTypes"].push_back(static_cast<std::int64_t>(type));
               request["readType"] = static_cast<std::int64_t>(readType);
               const auto reply =
                   backend::callPrivateRPC("tevuext_activityCenterNotificationsCount",
                                           JsonNode::array({std::move(request)}));
               NotificationCounts answered;
               // A reply that is not an object still counts as answered and gives an empty map.
               if (reply.result.is_object()) {
                 for (const auto type : activityTypes) {
                   // The reply's keys are the types' numbers as text. Only requested types are
                   // looked up, so other keys in the reply are ignored.
                   const JsonNode* count =
                       core::json::member(reply.result, std::to_string(static_cast<int>(type)));
                   if (count == nullptr) continue;
                   // For a type numbered 3, {"3": 5} gives 5, {"3": "x"} gives 0, and a reply
                   // without "3" leaves the type out of the map.
                   answered[type] = core::json::isInteger(*count) ? count->get<std::int64_t>() : 0;
                 }
               }
               counts = std::move(answered);
             });
  return counts;
}

bool Service::hasUnseenActivityCenterNotifications() {
  bool unseen = false;
  guardedLog(topics::activityCenterService, "Error getting unseen activity center notifications",
             [&] {
               const auto response =
                   backend::callPrivateRPC("tevuext_hasUnseenActivityCenterNotifications");
               // Anything but a boolean true reads as nothing unseen, and so does a failed call,
               // which leaves the initial false.
               unseen = response.result.is_boolean() && response.result.get<bool>();
             });
  return unseen;
}

Notification Service::findOwnerTokenReceivedNotification(std::string_view communityId) {
  Notification found;
  guardedLog(topics::activityCenterService, "Error getting activity center notifications", [&] {
    // A query of its own: the screen's cursor and filters stay as they are.
    std::string cursor;
    // The empty cursor both starts the search and ends it, so the test has to come after the first
    // request. Cursors "", then "a", then "" again make two requests.
    do {
      auto request = std::make_shared<backend::ActivityCenterNotificationsRequest>();
      request->cursor = cursor;
      request->limit = kPageSize;
      request->activityTypes = {
          static_cast<std::int64_t>(chat::ActivityCenterNotificationType::OwnerTokenReceived)};
      request->readType = static_cast<std::int64_t>(ActivityCenterReadType::All);
      const auto reply = backend::getActivityCenterNotifications(request);
      // This and the returns below leave only the guarded block. found is then null unless a match
      // was stored.
      if (reply.result.is_null()) return;
      auto page = chat::toActivityCenterNotificationsResponse(reply.result);
      for (const auto& notification : page.notifications) {
        if (notification &&
            notification->notificationType ==
                chat::ActivityCenterNotificationType::OwnerTokenReceived &&
            notification->communityId == communityId) {
          // The first match in the backend's order wins, and no further page is requested.
          found = notification;
          return;
        }
      }
      // A cursor that does not move would page forever.
      if (page.cursor == cursor) return;
      cursor = std::move(page.cursor);
    } while (!cursor.empty());
  });
  return found;
}

}  // namespace services::activity_center
