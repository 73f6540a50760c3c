#pragma once

#include <cstdint>
#include <memory>

#include "dispatch/qvariant.h"
#include "modules/main_market/io_interface.h"
#include "modules/main_market/model.h"
#include "modules/shared/screen.h"

namespace modules::main_market {

// The market section's token leaderboard, as QML sees it ("View", published as
// "marketSection"): the paging properties read from the market service at each call, and the
// model over the service's page. UI thread only.
class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  explicit View(ModuleInterface& delegate);
  void release() override;

  dispatch::QVariant getMarketLeaderboardModel() { return modelVariant_.copy(); }

  MarketLeaderboardModel& model() { return *model_; }

 private:
  std::shared_ptr<MarketLeaderboardModel> model_;
  dispatch::QVariant modelVariant_;
};

}  // namespace modules::main_market
