/*
 * Shows the service's token vector to QML as list rows. Row count and row access each call the
 * accessor anew, so they follow whatever the service holds at that moment. Attached views learn of
 * a change through reset for a page and rowChanged for one row.
 */
#include "modules/main_market/model.h"

#include "dispatch/class_builder.h"

namespace modules::main_market {

const dispatch::ClassInfo& MarketLeaderboardModel::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<MarketLeaderboardModel>("MarketLeaderboardModel")
          .roles(marketLeaderboardRoles)
          .build();
  return info;
}

std::size_t MarketLeaderboardModel::rowCount() const {
  const auto* tokens = dataSource_ ? dataSource_() : nullptr;
  return tokens ? tokens->size() : 0;
}

const services::market::MarketItem& MarketLeaderboardModel::roleItem(std::size_t row) const {
  // Needs a row below rowCount, which also rules out a null source, as that counts as 0 rows.
  return (*dataSource_())[row];
}

void MarketLeaderboardModel::reset() {
  // The pair encloses no work because there are no rows here to swap; it just makes attached views
  // read again.
  beginResetModel();
  endResetModel();
}

void MarketLeaderboardModel::rowChanged(int row, std::span<const std::string> changedFields) {
  // A row outside the page QML lists has no index to announce.
  if (row < 0 || static_cast<std::size_t>(row) >= rowCount()) return;
  std::vector<int> roles;
  for (const auto& name : changedFields)
    if (const int role = marketLeaderboardRoles.number(name); role >= 0) roles.push_back(role);
  // In Qt an empty role list means that every role may have changed, so passing it on would
  // refresh the whole row.
  if (roles.empty()) return;
  dataChanged(index(row), index(row), roles);
}

}  // namespace modules::main_market
