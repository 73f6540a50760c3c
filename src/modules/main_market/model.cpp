#include "modules/main_market/model.h"

#include "dispatch/class_builder.h"
#include "dispatch/role_tables.h"

namespace modules::main_market {

namespace {

constexpr const dispatch::RoleTable& roleTable = dispatch::roles::marketLeaderboard;

}  // namespace

const dispatch::ClassInfo& MarketLeaderboardModel::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<MarketLeaderboardModel>("MarketLeaderboardModel")
          .roles(roleTable)
          .build();
  return info;
}

std::size_t MarketLeaderboardModel::rowCount() const {
  const auto* tokens = dataSource_ ? dataSource_() : nullptr;
  return tokens ? tokens->size() : 0;
}

std::optional<dispatch::QVariant> MarketLeaderboardModel::data(const dispatch::ModelIndex& index,
                                                               int role) const {
  using dispatch::QVariant;
  const int row = rowForRole(index, role);
  if (row < 0) return std::nullopt;
  const auto& token = (*dataSource_())[static_cast<std::size_t>(row)];
  switch (role) {
    case roleTable.role("key"):
      return QVariant(token.key);
    case roleTable.role("name"):
      return QVariant(token.name);
    case roleTable.role("symbol"):
      return QVariant(token.symbol);
    case roleTable.role("image"):
      return QVariant(token.image);
    case roleTable.role("currentPrice"):
      return QVariant(token.currentPrice);
    case roleTable.role("marketCap"):
      return QVariant(token.marketCap);
    case roleTable.role("totalVolume"):
      return QVariant(token.totalVolume);
    case roleTable.role("priceChangePercentage24h"):
      return QVariant(token.priceChangePercentage24h);
    default:
      return std::nullopt;
  }
}

void MarketLeaderboardModel::reset() {
  beginResetModel();
  endResetModel();
}

void MarketLeaderboardModel::rowChanged(int row, std::span<const std::string> changedFields) {
  // A row outside the page QML lists has no index to announce.
  if (row < 0 || static_cast<std::size_t>(row) >= rowCount()) return;
  std::vector<int> roles;
  for (const auto& name : changedFields)
    if (const int role = roleTable.number(name); role >= 0) roles.push_back(role);
  if (roles.empty()) return;
  dataChanged(index(row), index(row), roles);
}

}  // namespace modules::main_market
