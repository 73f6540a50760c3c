#include "modules/main/ephemeral_notification_model.h"

#include <utility>

#include "dispatch/class_builder.h"
#include "dispatch/role_tables.h"

namespace modules::main {

namespace {

constexpr const dispatch::RoleTable& roleTable = dispatch::roles::mainWindowEphemeralNotifications;

constexpr int kId = roleTable.role("id");
constexpr int kTimestamp = roleTable.role("timestamp");
constexpr int kDurationInMs = roleTable.role("durationInMs");
constexpr int kTitle = roleTable.role("title");
constexpr int kSubTitle = roleTable.role("subTitle");
constexpr int kImage = roleTable.role("image");
constexpr int kIcon = roleTable.role("icon");
constexpr int kIconColor = roleTable.role("iconColor");
constexpr int kLoading = roleTable.role("loading");
constexpr int kEphNotifType = roleTable.role("ephNotifType");
constexpr int kUrl = roleTable.role("url");
constexpr int kActionType = roleTable.role("actionType");
constexpr int kActionData = roleTable.role("actionData");

}  // namespace

const dispatch::ClassInfo& EphemeralNotificationModel::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<EphemeralNotificationModel>("Model").roles(roleTable).build();
  return info;
}

std::optional<dispatch::QVariant> EphemeralNotificationModel::data(
    const dispatch::ModelIndex& index, int role) const {
  using dispatch::QVariant;
  const int row = rowForRole(index, role);
  if (row < 0) return std::nullopt;
  const EphemeralNotificationItem& item = items_[row];
  switch (role) {
    case kId:
      return QVariant(item.id);
    case kTimestamp:
      return QVariant(item.timestamp);
    case kDurationInMs:
      return QVariant(item.durationInMs);
    case kTitle:
      return QVariant(item.title);
    case kSubTitle:
      return QVariant(item.subTitle);
    case kImage:
      return QVariant(item.image);
    case kIcon:
      return QVariant(item.icon);
    case kIconColor:
      return QVariant(item.iconColor);
    case kLoading:
      return QVariant(item.loading);
    case kEphNotifType:
      return dispatch::asVariant(item.ephNotifType);
    case kUrl:
      return QVariant(item.url);
    case kActionType:
      return dispatch::asVariant(item.actionType);
    case kActionData:
      return QVariant(item.actionData);
    default:
      return std::nullopt;
  }
}

void EphemeralNotificationModel::addItem(EphemeralNotificationItem item) {
  const int row = static_cast<int>(items_.size());
  beginInsertRows(row, row);
  items_.push_back(std::move(item));
  endInsertRows();
}

void EphemeralNotificationModel::removeItemWithId(std::int64_t id) {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].id != id) continue;
    const int row = static_cast<int>(i);
    beginRemoveRows(row, row);
    items_.erase(items_.begin() + row);
    endRemoveRows();
    return;
  }
}

}  // namespace modules::main
