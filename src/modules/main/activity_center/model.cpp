/*
 * Keeps the notification rows, normally newest first, and announces each change to the attached
 * views. Beside `items_` it maintains a map from id to item and two flags: `uniqueIds_` says
 * whether the map can answer for every id, `ordered_` whether the times never increase downwards.
 * Lookup and insertion take the fast path while the flags hold and scan the rows otherwise, so
 * code that changes ids, times or rows must keep map and flags in step. A row also shows the time
 * of the row above it, so a change often has to be announced for the following row too.
 */
#include "modules/main/activity_center/model.h"

#include <algorithm>
#include <array>
#include <unordered_set>
#include <utility>

#include "dispatch/class_builder.h"

namespace modules::main::activity_center {

namespace role = notification_role;

namespace {

// These two statuses are final answers; `replaceNotificationAt` uses this to keep an update from
// reopening an answered request.
bool isDecided(ActivityCenterMembershipStatus status) {
  return status == ActivityCenterMembershipStatus::Accepted ||
         status == ActivityCenterMembershipStatus::Declined;
}

}  // namespace

const dispatch::ClassInfo& ActivityCenterNotificationModel::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<ActivityCenterNotificationModel>("Model")
          .slot("findNotificationIndex",
                [](const ActivityCenterNotificationModel& model, const std::string& id) {
                  return model.findNotificationIndex(id);
                },
                {"notificationId"})
          .roles(notificationRoles)
          .build();
  return info;
}

// The previous row is the one above, so in a list with the times 300, 200, 100, row 1 yields 300;
// row 0 has none and yields 0.
std::int64_t previousTimestampOf(const ActivityCenterNotificationModel& model, std::size_t row) {
  return row == 0 ? 0 : model.items()[row - 1]->timestamp;
}

int ActivityCenterNotificationModel::findNotificationIndex(std::string_view notificationId) const {
  // Items with an empty id may be in the list but cannot be found by it, so `upsertNotification`
  // inserts such an item as a new row each time.
  if (notificationId.empty()) return -1;
  if (uniqueIds_) {
    const auto found = byId_.find(std::string(notificationId));
    if (found == byId_.end()) return -1;
    // The map leads to the item and not to its row, because rows shift with each insertion and
    // removal; the row is searched for below.
    const ActivityCenterNotificationItem* wanted = found->second;
    auto first = items_.begin();
    auto last = items_.end();
    if (ordered_) {
      // Newest first: the rows of the item's time are one run.
      const auto newer = [](const NotificationItemPtr& item, std::int64_t t) {
        return item->timestamp > t;
      };
      const auto older = [](std::int64_t t, const NotificationItemPtr& item) {
        return t > item->timestamp;
      };
      // With the times 50, 40, 40, 30 and a wanted time of 40, the bounds are rows 1 and 3, so
      // only rows 1 and 2 are compared.
      first = std::lower_bound(items_.begin(), items_.end(), wanted->timestamp, newer);
      last = std::upper_bound(first, items_.end(), wanted->timestamp, older);
    }
    const auto at =
        std::find_if(first, last, [&](const auto& item) { return item.get() == wanted; });
    return at == last ? -1 : static_cast<int>(at - items_.begin());
  }
  // With repeated ids the topmost match wins; the map is of no use then, as it holds one item per
  // id.
  const auto at = std::find_if(items_.begin(), items_.end(),
                               [&](const auto& item) { return item->id == notificationId; });
  return at == items_.end() ? -1 : static_cast<int>(at - items_.begin());
}

// Looking at the two neighbours is enough only if the list was in order before this row changed,
// so the caller asks only while `ordered_` is set. Equal times are in order.
bool ActivityCenterNotificationModel::orderedAt(std::size_t row) const {
  if (row > 0 && items_[row - 1]->timestamp < items_[row]->timestamp) return false;
  if (row + 1 < items_.size() && items_[row]->timestamp < items_[row + 1]->timestamp) return false;
  return true;
}

// The map stores a plain pointer, so the item must stay in `items_` while the entry is used. A
// repeated id keeps its first entry and lowers the flag, which only `rebuildIndex` raises again.
void ActivityCenterNotificationModel::index(const ActivityCenterNotificationItem& item) {
  // An empty id is never looked up.
  if (!item.id.empty() && !byId_.emplace(item.id, &item).second) uniqueIds_ = false;
}

void ActivityCenterNotificationModel::rebuildIndex() {
  byId_.clear();
  uniqueIds_ = true;
  ordered_ = true;
  for (std::size_t row = 0; row < items_.size(); ++row) {
    index(*items_[row]);
    if (row > 0 && items_[row - 1]->timestamp < items_[row]->timestamp) ordered_ = false;
  }
}

void ActivityCenterNotificationModel::setNotifications(std::vector<NotificationItemPtr> items) {
  // Nulls are dropped up front because the other methods dereference each held item.
  std::erase(items, nullptr);
  beginResetModel();
  items_ = std::move(items);
  // Done before the reset ends, so a view that asks for rows at that point meets an index that
  // matches them.
  rebuildIndex();
  endResetModel();
}

void ActivityCenterNotificationModel::upsertNotification(NotificationItemPtr item) {
  if (!item) return;
  // A known id is replaced where it stands, even if its time has changed; the row does not move.
  if (const int row = findNotificationIndex(item->id); row >= 0) {
    replaceNotificationAt(row, std::move(item));
    return;
  }
  std::size_t row = 0;
  // Inserting time 40 into 50, 40, 30 gives row 2 on either path.
  if (ordered_) {
    // The first row older than the item; rows of the same time stay above it.
    row = static_cast<std::size_t>(
        std::upper_bound(
            items_.begin(), items_.end(), item->timestamp,
            [](std::int64_t t, const NotificationItemPtr& held) { return t > held->timestamp; }) -
        items_.begin());
  } else {
    while (row < items_.size() && items_[row]->timestamp >= item->timestamp) ++row;
  }
  const int at = static_cast<int>(row);
  beginInsertRows(at, at);
  // Must come before the insertion, which moves the pointer out of `item`.
  index(*item);
  items_.insert(items_.begin() + at, std::move(item));
  endInsertRows();
  announcePreviousTimestamp(row + 1);
}

void ActivityCenterNotificationModel::replaceNotificationAt(int row, NotificationItemPtr item) {
  if (!item || row < 0 || static_cast<std::size_t>(row) >= items_.size()) return;
  const auto at = static_cast<std::size_t>(row);
  const NotificationItemPtr& old = items_[at];
  // An answered membership request keeps its answer when the update carries an undecided status; a
  // change from accepted to declined still goes through.
  if (old->notificationType == ActivityCenterNotificationType::CommunityMembershipRequest &&
      isDecided(old->membershipStatus) && !isDecided(item->membershipStatus))
    item->membershipStatus = old->membershipStatus;
  const bool moved = old->timestamp != item->timestamp;
  if (uniqueIds_) {
    // The old entry goes before the new one is indexed: with the same id, `emplace` would
    // otherwise fail and the ids would be taken for repeated. It also has to happen before the
    // assignment, since `old` refers to the slot being overwritten.
    if (const auto held = byId_.find(old->id); held != byId_.end() && held->second == old.get())
      byId_.erase(held);
    index(*item);
  }
  items_[at] = std::move(item);
  if (moved && ordered_) ordered_ = orderedAt(at);
  dataChanged(row, row, {});
  if (moved) announcePreviousTimestamp(at + 1);
}

void ActivityCenterNotificationModel::announcePreviousTimestamp(std::size_t row) {
  // Callers pass the row after the one they changed, which may lie past the end.
  if (row >= items_.size()) return;
  constexpr std::array roles{role::previousTimestamp};
  dataChanged(static_cast<int>(row), static_cast<int>(row), roles);
}

void ActivityCenterNotificationModel::markAllNotificationsRead() {
  if (items_.empty()) return;
  for (auto& item : items_) item->read = true;
  constexpr std::array roles{role::read};
  dataChanged(0, static_cast<int>(items_.size()) - 1, roles);
}

void ActivityCenterNotificationModel::setRead(std::string_view notificationId, bool read) {
  const int row = findNotificationIndex(notificationId);
  if (row < 0) return;
  // Only the read state changes, so the map and both flags stay valid.
  items_[static_cast<std::size_t>(row)]->read = read;
  constexpr std::array roles{role::read};
  dataChanged(row, row, roles);
}

void ActivityCenterNotificationModel::markNotificationRead(std::string_view notificationId) {
  setRead(notificationId, true);
}

void ActivityCenterNotificationModel::markNotificationUnread(std::string_view notificationId) {
  setRead(notificationId, false);
}

void ActivityCenterNotificationModel::markNotificationAccepted(std::string_view notificationId) {
  const int row = findNotificationIndex(notificationId);
  if (row < 0) return;
  auto& item = *items_[static_cast<std::size_t>(row)];
  // An accepted notification also counts as read, so both roles are announced.
  item.read = true;
  item.accepted = true;
  constexpr std::array roles{role::accepted, role::read};
  dataChanged(row, row, roles);
}

void ActivityCenterNotificationModel::markNotificationDismissed(std::string_view notificationId) {
  const int row = findNotificationIndex(notificationId);
  if (row < 0) return;
  auto& item = *items_[static_cast<std::size_t>(row)];
  item.read = true;
  item.dismissed = true;
  constexpr std::array roles{role::dismissed, role::read};
  dataChanged(row, row, roles);
}

void ActivityCenterNotificationModel::removeNotifications(
    const std::vector<std::string>& notificationIds) {
  if (notificationIds.empty() || items_.empty()) return;
  const std::unordered_set<std::string_view> wanted(notificationIds.begin(), notificationIds.end());
  std::vector<std::size_t> rows;
  for (std::size_t row = 0; row < items_.size(); ++row) {
    if (wanted.contains(items_[row]->id)) rows.push_back(row);
  }
  for (std::size_t k = 0; k < rows.size(); ++k) {
    // The rows were collected before the first removal, and k of them are gone by now: rows 1, 3,
    // 4 are removed at 1, 2, 2.
    const std::size_t row = rows[k] - k;
    const int at = static_cast<int>(row);
    beginRemoveRows(at, at);
    // Reads the id from the item, so it has to run before the row is erased.
    if (uniqueIds_) byId_.erase(items_[row]->id);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(row));
    endRemoveRows();
    // The row that moved up into the gap now has a different row above it.
    announcePreviousTimestamp(row);
  }
  // Repeated ids may have left only their later copies; ordering only gets easier.
  if (!uniqueIds_) rebuildIndex();
}

void ActivityCenterNotificationModel::updateMembershipStatus(
    std::string_view communityId, std::string_view memberPubKey,
    ActivityCenterMembershipStatus status) {
  constexpr std::array roles{role::membershipStatus};
  for (std::size_t row = 0; row < items_.size(); ++row) {
    auto& item = *items_[row];
    // The member's key may be in either `author` or `chatId`. Each matching row is updated, and
    // unlike a replacement this can also change a status already decided.
    if (item.notificationType != ActivityCenterNotificationType::CommunityMembershipRequest ||
        item.communityId != communityId ||
        (item.author != memberPubKey && item.chatId != memberPubKey))
      continue;
    item.membershipStatus = status;
    dataChanged(static_cast<int>(row), static_cast<int>(row), roles);
  }
}

}  // namespace modules::main::activity_center
