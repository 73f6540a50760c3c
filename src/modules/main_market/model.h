#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "dispatch/list_model_base.h"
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
  std::optional<dispatch::QVariant> data(const dispatch::ModelIndex& index,
                                         int role) const override;

  // A new page: the rows are read afresh.
  void reset();
  // One row's changed fields, by role name; names that are no role are skipped, and nothing is
  // announced when none is left or the row is not on the page.
  void rowChanged(int row, std::span<const std::string> changedFields);

 private:
  DataSource dataSource_;
};

}  // namespace modules::main_market
