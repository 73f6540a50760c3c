#pragma once

// The activity center's notification list (QML class "Model", the view's
// `activityNotificationsModel`): one row per notification item, newest first for the rows that
// arrive one by one. The module fills and changes it; it calls no service. An id finds its row
// through an index, and while the rows are ordered by time a new row finds its place by
// bisection, so a page of arrivals costs what inserting into a sorted vector does. UI thread
// only.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dispatch/list_model_base.h"
#include "dispatch/role_readers.h"
#include "modules/main/activity_center/item.h"

namespace modules::main::activity_center {

class ActivityCenterNotificationModel : public dispatch::QAbstractListModelBase {
  MIRVOK_QOBJECT

 public:
  std::size_t rowCount() const override { return items_.size(); }
  const NotificationItemPtr& roleItem(std::size_t row) const { return items_[row]; }
  const std::vector<NotificationItemPtr>& items() const { return items_; }

  // The row of the first item with the id; -1 for none and for an empty id.
  int findNotificationIndex(std::string_view notificationId) const;

  // Replaces every row, in the order given, in one reset.
  void setNotifications(std::vector<NotificationItemPtr> items);
  // Replaces the row of the item's id, else inserts it above the first older row.
  void upsertNotification(NotificationItemPtr item);
  // A decided request keeps its decision under an update that carries none.
  void replaceNotificationAt(int row, NotificationItemPtr item);
  void markAllNotificationsRead();
  void markNotificationRead(std::string_view notificationId);
  void markNotificationUnread(std::string_view notificationId);
  void markNotificationAccepted(std::string_view notificationId);
  void markNotificationDismissed(std::string_view notificationId);
  // Each listed row goes in its own removal, top to bottom; unknown ids are skipped.
  void removeNotifications(const std::vector<std::string>& notificationIds);
  // The community's request notifications from or about the member take the status.
  void updateMembershipStatus(std::string_view communityId, std::string_view memberPubKey,
                              ActivityCenterMembershipStatus status);

 private:
  void setRead(std::string_view notificationId, bool read);
  // Tells the row at `row`, if there is one, that the row above it is a new one.
  void announcePreviousTimestamp(std::size_t row);
  void index(const ActivityCenterNotificationItem& item);
  void rebuildIndex();
  bool orderedAt(std::size_t row) const;

  std::vector<NotificationItemPtr> items_;
  // Id -> its item, while every id is held once; with repeated ids (a list given whole) the
  // rows are searched.
  std::unordered_map<std::string, const ActivityCenterNotificationItem*> byId_;
  bool uniqueIds_ = true;
  // Whether the rows are newest first, so that bisection finds a place.
  bool ordered_ = true;
};

std::int64_t previousTimestampOf(const ActivityCenterNotificationModel& model, std::size_t row);

namespace notification_roles {
using I = ActivityCenterNotificationItem;
using R = dispatch::RolesOf<ActivityCenterNotificationModel>;
inline std::int64_t membershipStatusOf(const I& item) {
  return static_cast<std::int64_t>(item.membershipStatus);
}
inline std::int64_t notificationTypeOf(const I& item) {
  return static_cast<std::int64_t>(item.notificationType);
}
inline std::int64_t chatTypeOf(const I& item) {
  return static_cast<std::int64_t>(item.chatType);
}
inline constexpr auto list = dispatch::roleList(
    R::role<&I::id>("id"), R::role<&I::chatId>("chatId"), R::role<&I::communityId>("communityId"),
    R::role<&membershipStatusOf>("membershipStatus"), R::role<&I::sectionId>("sectionId"),
    R::role<&I::name>("name"), R::role<&I::newsTitle>("newsTitle"),
    R::role<&I::newsDescription>("newsDescription"), R::role<&I::newsContent>("newsContent"),
    R::role<&I::newsImageUrl>("newsImageUrl"), R::role<&I::newsLink>("newsLink"),
    R::role<&I::newsLinkLabel>("newsLinkLabel"), R::role<&notificationTypeOf>("notificationType"),
    R::role<&I::messageItem>("message"), R::role<&I::timestamp>("timestamp"),
    R::role<&previousTimestampOf>("previousTimestamp"), R::role<&I::read>("read"),
    R::role<&I::dismissed>("dismissed"), R::role<&I::accepted>("accepted"),
    R::role<&I::author>("author"), R::role<&I::repliedMessageItem>("repliedMessage"),
    R::role<&chatTypeOf>("chatType"), R::role<&I::tokenDataItem>("tokenData"),
    R::role<&I::installationId>("installationId"));
}  // namespace notification_roles

inline constexpr dispatch::RoleTable notificationRoles{"Model", 257, notification_roles::list.names,
                                                       notification_roles::list.readers};

// The role numbers the model's notices name.
namespace notification_role {
inline constexpr int membershipStatus = notificationRoles.role("membershipStatus");
inline constexpr int previousTimestamp = notificationRoles.role("previousTimestamp");
inline constexpr int read = notificationRoles.role("read");
inline constexpr int dismissed = notificationRoles.role("dismissed");
inline constexpr int accepted = notificationRoles.role("accepted");
}  // namespace notification_role

}  // namespace modules::main::activity_center
