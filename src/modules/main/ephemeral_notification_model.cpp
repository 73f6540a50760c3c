/*
 * Keeps the rows in arrival order and wraps each change in the begin and end calls of the list
 * model, so that attached views follow row by row instead of reloading.
 */
#include "modules/main/ephemeral_notification_model.h"

#include <utility>

#include "dispatch/class_builder.h"

namespace modules::main {

const dispatch::ClassInfo& EphemeralNotificationModel::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<EphemeralNotificationModel>("Model")
          .roles(ephemeralNotificationRoles)
          .build();
  return info;
}

void EphemeralNotificationModel::addItem(EphemeralNotificationItem item) {
  const int row = static_cast<int>(items_.size());
  // The row is announced before the vector grows, so the old size is the new row's index.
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
    // Stopping here keeps the loop off indexes that the erase has shifted.
    return;
  }
}

}  // namespace modules::main
