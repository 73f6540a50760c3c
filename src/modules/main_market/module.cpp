/*
 * Passes page and row news from the controller to the view, doing nothing once the view is
 * released, because its model is gone by then.
 */
#include "modules/main_market/module.h"

namespace modules::main_market {

using services::market::LeaderboardTokenUpdate;

void Module::loadPage() {
  if (view_.released()) return;
  // The signals carry no values: bindings read the properties again, which lead back to the
  // service.
  view().emitSignal("marketLeaderboardLoadingChanged");
  view().emitSignal("totalMarketLeaderboardModelCountChanged");
  view().emitSignal("currentPageChanged");
  view().model().reset();
}

void Module::updatePage(const std::vector<LeaderboardTokenUpdate>& updates) {
  if (view_.released()) return;
  for (const auto& update : updates)
    view().model().rowChanged(static_cast<int>(update.index), update.changedFields);
}

}  // namespace modules::main_market
