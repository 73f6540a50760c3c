#pragma once

// The short-lived in-app notifications (toasts) the main window shows over every screen, oldest
// first (QML class "Model"). The main view owns one; the main module adds rows and removes them
// when QML asks. No timer runs here: a row stays until it is removed by id. UI thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dispatch/list_model_base.h"
#include "dispatch/role_readers.h"
#include "modules/main/notification_details.h"

namespace modules::main {

// The colour style of a notification.
enum class EphemeralNotificationType : std::uint8_t { Default = 0, Success = 1, Danger = 2 };

// What the main window offers with a notification; `actionData` is its argument.
enum class EphemeralActionType : std::uint8_t {
  None = 0,
  NavigateToCommunityAdmin = 1,
  OpenFinaliseOwnershipPopup = 2,
  OpenSendModalPopup = 3,
  ViewTransactionDetails = 4,
  OpenFirstCommunityTokenPopup = 5,
  OpenNewsMessagePopup = 6,
};

struct EphemeralNotificationItem {
  std::int64_t id = 0;    // the key: creation time in nanoseconds since the Unix epoch
  std::string timestamp;  // the decimal text of id
  std::string title;
  int durationInMs = 0;
  std::string subTitle;
  std::string image;
  std::string icon;
  std::string iconColor;
  bool loading = false;
  EphemeralNotificationType ephNotifType = EphemeralNotificationType::Default;
  std::string url;
  EphemeralActionType actionType = EphemeralActionType::None;
  std::string actionData;
  NotificationDetails details;  // the app notification it came from; not shown to QML
};

class EphemeralNotificationModel : public dispatch::QAbstractListModelBase {
  MIRVOK_QOBJECT

 public:
  std::size_t rowCount() const override { return items_.size(); }
  const EphemeralNotificationItem& roleItem(std::size_t row) const { return items_[row]; }

  const std::vector<EphemeralNotificationItem>& items() const { return items_; }

  // Appends one row.
  void addItem(EphemeralNotificationItem item);
  // Removes the first row with that id; nothing at all when no row has it.
  void removeItemWithId(std::int64_t id);

 private:
  std::vector<EphemeralNotificationItem> items_;
};

namespace ephemeral_notification_roles {
using R = dispatch::RolesOf<EphemeralNotificationModel>;
inline constexpr auto list =
    dispatch::roleList(R::role<&EphemeralNotificationItem::id>("id"),
                       R::role<&EphemeralNotificationItem::timestamp>("timestamp"),
                       R::role<&EphemeralNotificationItem::durationInMs>("durationInMs"),
                       R::role<&EphemeralNotificationItem::title>("title"),
                       R::role<&EphemeralNotificationItem::subTitle>("subTitle"),
                       R::role<&EphemeralNotificationItem::image>("image"),
                       R::role<&EphemeralNotificationItem::icon>("icon"),
                       R::role<&EphemeralNotificationItem::iconColor>("iconColor"),
                       R::role<&EphemeralNotificationItem::loading>("loading"),
                       R::role<&EphemeralNotificationItem::ephNotifType>("ephNotifType"),
                       R::role<&EphemeralNotificationItem::url>("url"),
                       R::role<&EphemeralNotificationItem::actionType>("actionType"),
                       R::role<&EphemeralNotificationItem::actionData>("actionData"));
}  // namespace ephemeral_notification_roles

inline constexpr dispatch::RoleTable ephemeralNotificationRoles{
    "Model", 257, ephemeral_notification_roles::list.names,
    ephemeral_notification_roles::list.readers};

}  // namespace modules::main
