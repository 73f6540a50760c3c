/*
 * Turns the market service's two leaderboard events into calls on the module, and answers the
 * module's reads straight from the service, so no copy of the page is kept here. Events flow only
 * after init, and release drops the subscriptions, whose handlers hold a bare this. Without a
 * service the reads fall back to false, 0, -1 or null, and the requests do nothing.
 */
#include "modules/main_market/controller.h"

namespace modules::main_market {

using services::market::LeaderboardTokenUpdate;

Controller::Controller(ModuleInterface& delegate, const shared::Services& services)
    : delegate_(delegate),
      marketService_(services.marketService),
      subscriptions_(services.events) {}

void Controller::init() {
  // The event's record is ignored, since loadPage makes the view read the page state from the
  // service again.
  subscriptions_.on(services::market::marketLeaderboardPageLoaded,
                    [this](const backend::Args&) { delegate_.loadPage(); });
  subscriptions_.on(services::market::marketLeaderboardTokenUpdated,
                    [this](const services::market::LeaderboardUpdatesArgs& args) {
                      delegate_.updatePage(args.updates);
                    });
}

bool Controller::getMarketLeaderboardLoading() const {
  return marketService_ && marketService_->leaderboardPageLoading;
}

std::int64_t Controller::getTotalMarketLeaderboardModelCount() const {
  return marketService_ ? marketService_->totalLeaderboardCount : 0;
}

std::int64_t Controller::getCurrentPage() const {
  return marketService_ ? marketService_->currentPage : -1;
}

const std::vector<services::market::MarketItem>* Controller::getMarketLeaderboardDataSource()
    const {
  // Points into the service's own vector, so the result must not be kept beyond the service's
  // life.
  return marketService_ ? &marketService_->marketLeaderboardTokens : nullptr;
}

void Controller::requestMarketTokenPage(std::int64_t page, std::int64_t pageSize,
                                        std::int64_t sortOrder) {
  if (marketService_) marketService_->fetchMarketTokenPage(page, pageSize, sortOrder);
}

void Controller::unsubscribeFromUpdates() {
  if (marketService_) marketService_->unsubscribeFromLeaderboard();
}

}  // namespace modules::main_market
