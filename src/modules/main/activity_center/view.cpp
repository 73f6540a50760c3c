/*
 * Binds the activity center's QML surface to the module behind it. staticClassInfo registers
 * signals, slots and properties by name; some slots run in the view, the others are forwarded
 * straight to the module interface. The unread count, the unseen flag and the group counters are
 * stored here by the setters, while the active group and the read type stay behind delegate_ and
 * are read from there on request. Setters change the value first and signal second, because QML
 * answers a property's signal by calling its getter. setup has to run before the model is used,
 * since model_ is empty until then.
 */
#include "modules/main/activity_center/view.h"

#include <string>
#include <utility>

#include "core/logging/log.h"
#include "dispatch/class_builder.h"

namespace modules::main::activity_center {

namespace {

using M = ModuleInterface;

// Bakes the group into the function as a template argument, since a property getter takes no
// arguments. getMentionsCount, for instance, runs counter<G::Mentions>, which ends in
// counterOf(G::Mentions).
template <ActivityCenterGroup group>
std::int64_t counter(const View& view) {
  return view.counterOf(group);
}

}  // namespace

const dispatch::ClassInfo& View::staticClassInfo() {
  using dispatch::MetaType;
  using dispatch::PropertyDefinition;
  using G = ActivityCenterGroup;
  // Built by the lambda on the first call and kept; later calls return the same object.
  static const dispatch::ClassInfo info = [] {
    dispatch::ClassBuilder<View> b("View");
    // emitSignal calls and the notify entries below repeat these names as plain strings, so a
    // renamed signal has to be changed there too.
    b.signal("activityNotificationsChanged")
        .signal("hasMoreToShowChanged")
        .signal("unreadActivityCenterNotificationsCountChanged")
        .signal("hasUnseenActivityCenterNotificationsChanged")
        .signal("activeNotificationGroupChanged")
        .signal("activityCenterReadTypeChanged")
        .signal("groupCountersChanged");
    // A slot receives the view, while a forward names a method of the module interface and
    // bypasses the view's own fields. The names in braces label the arguments in order.
    b.slot("getActivityNotificationModel", &View::getActivityNotificationModel)
        .forward("hasMoreToShow", &M::hasMoreToShow)
        .slot("unreadActivityCenterNotificationsCount",
              &View::unreadActivityCenterNotificationsCount)
        .slot("hasUnseenActivityCenterNotifications", &View::hasUnseenActivityCenterNotifications)
        .forward("fetchActivityCenterNotifications", &M::fetchActivityCenterNotifications)
        .forward("markAllActivityCenterNotificationsRead",
                 &M::markAllActivityCenterNotificationsRead)
        .slot("markAllActivityCenterNotificationsReadDone",
              [](View& view) { view.model().markAllNotificationsRead(); })
        .forward("markActivityCenterNotificationRead", &M::markActivityCenterNotificationRead,
                 {"notificationId"})
        .forward("markActivityCenterNotificationUnread", &M::markActivityCenterNotificationUnread,
                 {"notificationId"})
        .slot("markAsSeenActivityCenterNotifications", &View::markAsSeenActivityCenterNotifications)
        .forward("acceptActivityCenterNotification", &M::acceptActivityCenterNotification,
                 {"notificationId"})
        .forward("dismissActivityCenterNotification", &M::dismissActivityCenterNotification,
                 {"notificationId"})
        .forward("switchTo", &M::switchTo, {"sectionId", "chatId", "messageId"})
        .forward("getDetails", &M::getDetails, {"sectionId", "chatId"})
        .forward("getChatDetailsAsJson", &M::getChatDetailsAsJson, {"chatId"})
        .slot("setActiveNotificationGroup", &View::setActiveNotificationGroup, {"group"})
        .slot("getActiveNotificationGroup", &View::getActiveNotificationGroup)
        .slot("setActivityCenterReadType", &View::setActivityCenterReadType, {"readType"})
        .slot("getActivityCenterReadType", &View::getActivityCenterReadType)
        .slot("getAdminCount", &counter<G::Admin>)
        .slot("getMentionsCount", &counter<G::Mentions>)
        .slot("getRepliesCount", &counter<G::Replies>)
        .slot("getContactRequestsCount", &counter<G::ContactRequests>)
        .slot("getMembershipCount", &counter<G::Membership>)
        .slot("getSystemCount", &counter<G::System>)
        .slot("getNewsCount", &counter<G::News>)
        .forward("enableInstallationAndSync", &M::enableInstallationAndSync, {"installationId"});
    // Here notify comes before write, although PropertyDefinition takes write first, so that a
    // property without a setter can leave out the last argument. These are all strings: swapped
    // names would still compile.
    const auto read = [&](std::string name, MetaType type, std::string slot, std::string notify,
                          std::string write = "") {
      b.property(PropertyDefinition{std::move(name), type, std::move(slot), std::move(write),
                                    std::move(notify)});
    };
    read("activityNotificationsModel", MetaType::QVariant, "getActivityNotificationModel",
         "activityNotificationsChanged");
    read("hasMoreToShow", MetaType::Bool, "hasMoreToShow", "hasMoreToShowChanged");
    read("unreadActivityCenterNotificationsCount", MetaType::LongLong,
         "unreadActivityCenterNotificationsCount", "unreadActivityCenterNotificationsCountChanged");
    read("hasUnseenActivityCenterNotifications", MetaType::Bool,
         "hasUnseenActivityCenterNotifications", "hasUnseenActivityCenterNotificationsChanged");
    // The fifth argument makes the property writable: an assignment in QML runs
    // setActiveNotificationGroup and its range check.
    read("activeNotificationGroup", MetaType::LongLong, "getActiveNotificationGroup",
         "activeNotificationGroupChanged", "setActiveNotificationGroup");
    read("activityCenterReadType", MetaType::LongLong, "getActivityCenterReadType",
         "activityCenterReadTypeChanged", "setActivityCenterReadType");
    // The seven counts share one notify signal because setGroupCounters replaces the whole table
    // at once, so a single emission has QML read them all again.
    read("adminCount", MetaType::LongLong, "getAdminCount", "groupCountersChanged");
    read("mentionsCount", MetaType::LongLong, "getMentionsCount", "groupCountersChanged");
    read("repliesCount", MetaType::LongLong, "getRepliesCount", "groupCountersChanged");
    read("contactRequestsCount", MetaType::LongLong, "getContactRequestsCount",
         "groupCountersChanged");
    read("membershipCount", MetaType::LongLong, "getMembershipCount", "groupCountersChanged");
    read("systemCount", MetaType::LongLong, "getSystemCount", "groupCountersChanged");
    read("newsCount", MetaType::LongLong, "getNewsCount", "groupCountersChanged");
    return b.build();
  }();
  return info;
}

void View::setup() {
  QObjectBase::setup();
  model_ = dispatch::make<ActivityCenterNotificationModel>();
  // The variant refers to the object model_ owns, so the model has to be made first.
  modelVariant_ = dispatch::QVariant(*model_);
}

void View::release() {
  // Dropped before the model is released, so the view keeps no variant of a released object. The
  // null test below covers a view whose setup never ran.
  modelVariant_ = dispatch::QVariant();
  if (model_) model_->release();
  QObjectBase::release();
}

std::int64_t View::counterOf(ActivityCenterGroup group) const {
  // find leaves the table as it is, where operator[] would insert and could not be used in a const
  // method. With only Mentions -> 3 stored, mentionsCount reads 3 and adminCount reads 0.
  const auto found = groupCounters_.find(group);
  return found == groupCounters_.end() ? 0 : found->second;
}

void View::setUnreadCount(std::int64_t count) {
  dispatch::assignNotifying(*this, unreadCount_, count,
                            "unreadActivityCenterNotificationsCountChanged");
}

void View::setHasUnseen(bool hasUnseen) {
  dispatch::assignNotifying(*this, hasUnseen_, hasUnseen,
                            "hasUnseenActivityCenterNotificationsChanged");
}

void View::setGroupCounters(GroupCounters counters) {
  groupCounters_ = std::move(counters);
  emitSignal("groupCountersChanged");
}

void View::setActiveNotificationGroup(std::int64_t group) {
  // The number is checked before the cast, so the delegate sees no group outside 0 to News. For -1
  // or News + 1 there is a warning, no delegate call and no signal. A group added after News needs
  // this bound moved.
  if (group < 0 || group > static_cast<std::int64_t>(ActivityCenterGroup::News)) {
    LOG_WARN(core::logging::topics::mainModuleController, "unknown notification group", "group",
             group);
    return;
  }
  // The getter reads the delegate, so the delegate must hold the new group before the signal goes
  // out. Nothing compares old and new: choosing the same group again calls and signals again.
  delegate_.setActiveNotificationGroup(static_cast<ActivityCenterGroup>(group));
  emitSignal("activeNotificationGroupChanged");
}

void View::setActivityCenterReadType(std::int64_t readType) {
  // Both bounds come from the enum, so Read and All have to stay its lowest and highest members.
  if (readType < static_cast<std::int64_t>(ActivityCenterReadType::Read) ||
      readType > static_cast<std::int64_t>(ActivityCenterReadType::All)) {
    LOG_WARN(core::logging::topics::mainModuleController, "unknown notification read type",
             "readType", readType);
    return;
  }
  delegate_.setActivityCenterReadType(static_cast<ActivityCenterReadType>(readType));
  emitSignal("activityCenterReadTypeChanged");
}

std::int64_t View::getActiveNotificationGroup() const {
  return static_cast<std::int64_t>(delegate_.getActiveNotificationGroup());
}

std::int64_t View::getActivityCenterReadType() const {
  return static_cast<std::int64_t>(delegate_.getActivityCenterReadType());
}

void View::markAsSeenActivityCenterNotifications() {
  // The module acts first, so a getter called in answer to the signal sees whatever that call
  // changed. The signal goes out even if the stored flag is the same as before.
  delegate_.markAsSeenActivityCenterNotifications();
  emitSignal("hasUnseenActivityCenterNotificationsChanged");
}

}  // namespace modules::main::activity_center
