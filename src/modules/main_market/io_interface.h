#pragma once

#include <cstdint>
#include <vector>

#include "dispatch/module_interface.h"
#include "services/market/service.h"

namespace modules::main_market {

// What the view, controller and parent of the market leaderboard module ask of it. An operation
// a module does not override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  virtual bool getMarketLeaderboardLoading() { dispatch::noImplementation(); }
  virtual std::int64_t getTotalMarketLeaderboardModelCount() { dispatch::noImplementation(); }
  virtual std::int64_t getCurrentPage() { dispatch::noImplementation(); }
  // The service's tokens (null without the service).
  virtual const std::vector<services::market::MarketItem>* getMarketLeaderboardDataSource() {
    dispatch::noImplementation();
  }
  virtual void loadPage() { dispatch::noImplementation(); }
  virtual void updatePage(const std::vector<services::market::LeaderboardTokenUpdate>&) {
    dispatch::noImplementation();
  }
  virtual void requestMarketTokenPage(std::int64_t /*page*/, std::int64_t /*pageSize*/,
                                      std::int64_t /*sortOrder*/) {
    dispatch::noImplementation();
  }
  virtual void unsubscribeFromUpdates() { dispatch::noImplementation(); }
};

}  // namespace modules::main_market
