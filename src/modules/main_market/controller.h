#pragma once

#include <cstdint>
#include <memory>

#include "backend/subscriptions.h"
#include "modules/main_market/io_interface.h"
#include "modules/shared/services.h"

namespace modules::main_market {

// Reads the market service's page state, forwards the page requests, and hands the service's
// page and row events to the module.
class Controller {
 public:
  Controller(ModuleInterface& delegate, const shared::Services& services);

  // Subscribes "marketLeaderboardPageLoaded" and "marketLeaderboardTokenUpdated".
  void init();
  void release() { subscriptions_.clear(); }

  bool getMarketLeaderboardLoading() const;
  std::int64_t getTotalMarketLeaderboardModelCount() const;
  std::int64_t getCurrentPage() const;
  const std::vector<services::market::MarketItem>* getMarketLeaderboardDataSource() const;
  void requestMarketTokenPage(std::int64_t page, std::int64_t pageSize, std::int64_t sortOrder);
  void unsubscribeFromUpdates();

 private:
  ModuleInterface& delegate_;
  std::shared_ptr<services::market::Service> marketService_;
  backend::Subscriptions subscriptions_;
};

}  // namespace modules::main_market
