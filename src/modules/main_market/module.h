#pragma once

#include <memory>
#include <vector>

#include "modules/main/io_interface.h"
#include "modules/main_market/controller.h"
#include "modules/main_market/io_interface.h"
#include "modules/main_market/view.h"
#include "modules/shared/screen.h"
#include "modules/shared/services.h"

namespace modules::main_market {

// The market section's token leaderboard: published as "marketSection" at load; it counts as
// loaded once its view has, and sends no report (the main module does not wait for it). The
// page, its state and the live updates are the market service's. UI thread only.
class Module : public shared::LeafScreenModule<ModuleInterface, View> {
 public:
  Module(main::ModuleInterface& delegate, const shared::Services& services)
      : delegate_(delegate), controller_(*this, services) {}

  void load() override {
    publish("marketSection");
    controller_.init();
    loadView();
  }
  void release() override {
    controller_.release();
    LeafScreenModule::release();
  }

  bool getMarketLeaderboardLoading() override { return controller_.getMarketLeaderboardLoading(); }
  std::int64_t getTotalMarketLeaderboardModelCount() override {
    return controller_.getTotalMarketLeaderboardModelCount();
  }
  std::int64_t getCurrentPage() override { return controller_.getCurrentPage(); }
  const std::vector<services::market::MarketItem>* getMarketLeaderboardDataSource() override {
    return controller_.getMarketLeaderboardDataSource();
  }
  void loadPage() override;
  void updatePage(const std::vector<services::market::LeaderboardTokenUpdate>& updates) override;
  void requestMarketTokenPage(std::int64_t page, std::int64_t pageSize,
                              std::int64_t sortOrder) override {
    controller_.requestMarketTokenPage(page, pageSize, sortOrder);
  }
  void unsubscribeFromUpdates() override { controller_.unsubscribeFromUpdates(); }

 private:
  [[maybe_unused]] main::ModuleInterface& delegate_;
  Controller controller_;
};

}  // namespace modules::main_market
