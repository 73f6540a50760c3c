#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "dispatch/list_model_base.h"
#include "dispatch/role_readers.h"
#include "services/market/service.h"

namespace modules::main_market {

// The market leaderboard's current page as QML lists it ("MarketLeaderboardModel"). It keeps
// no rows: every call reads the market service's tokens through the accessor it was made with.
// UI thread only.
class MarketLeaderboardModel : public dispatch::QAbstractListModelBase {
  MIRVOK_QOBJECT

 public:
  using DataSource = std::function<const std::vector<services::market::MarketItem>*()>;
  explicit MarketLeaderboardModel(DataSource dataSource) : dataSource_(std::move(dataSource)) {}

  std::size_t rowCount() const override;
  // The market service's token at a row below the row count.
  const services::market::MarketItem& roleItem(std::size_t row) const;

  // A new page: the rows are read afresh.
  void reset();
  // One row's changed fields, by role name; names that are no role are skipped, and nothing is
  // announced when none is left or the row is not on the page.
  void rowChanged(int row, std::span<const std::string> changedFields);

 private:
  DataSource dataSource_;
};

namespace market_leaderboard_roles {
using Item = services::market::MarketItem;
using R = dispatch::RolesOf<MarketLeaderboardModel>;
inline constexpr auto list = dispatch::roleList(
    R::role<&Item::key>("key"), R::role<&Item::name>("name"), R::role<&Item::symbol>("symbol"),
    R::role<&Item::image>("image"), R::role<&Item::currentPrice>("currentPrice"),
    R::role<&Item::marketCap>("marketCap"), R::role<&Item::totalVolume>("totalVolume"),
    R::role<&Item::priceChangePercentage24h>("priceChangePercentage24h"));
}  // namespace market_leaderboard_roles

// The roles of the leaderboard; a changed field of a token is reported under its own name.
inline constexpr dispatch::RoleTable marketLeaderboardRoles{"MarketLeaderboardModel", 257,
                                                            market_leaderboard_roles::list.names,
                                                            market_leaderboard_roles::list.readers};

}  // namespace modules::main_market
