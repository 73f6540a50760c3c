#include "services/market/service.h"

#include <cmath>
#include <exception>
#include <unordered_map>
#include <utility>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "backend/signals/signal_event.h"
#include "core/logging/log.h"
#include "dispatch/class_builder.h"
#include "services/settings/service.h"

namespace services::market {

namespace topics = core::logging::topics;
using core::json::JsonNode;

const dispatch::ClassInfo& Service::staticClassInfo() {
  static const dispatch::ClassInfo info = dispatch::ClassBuilder<Service>("Service").build();
  return info;
}

Service::Service(std::shared_ptr<backend::EventEmitter> events,
                 std::shared_ptr<settings::Service> settingsService)
    : events_(std::move(events)),
      settingsService_(std::move(settingsService)),
      subscriptions_(events_) {}

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<settings::Service> settingsService) {
  return dispatch::make<Service>(std::move(events), std::move(settingsService));
}

void Service::fetchMarketTokenPage(std::int64_t page, std::int64_t pageSize,
                                   std::int64_t sortOrder) {
  leaderboardPageLoading = true;
  currentPage = page;
  backend::guardedLog(topics::marketService, "error when calling fetchMarketTokenPage ", [&] {
    const std::string currency = settingsService_ ? settingsService_->getCurrency() : "USD";
    backend::callPrivateRPC("wallet_fetchMarketTokenPageAsync",
                            JsonNode::array({page, pageSize, sortOrder, currency}));
  });
}

void Service::unsubscribeFromLeaderboard() {
  backend::guardedLog(topics::marketService, "error when calling unsubscribeFromLeaderboard ", [&] {
    backend::callPrivateRPC("wallet_unsubscribeFromLeaderboard", JsonNode::array());
  });
}

void Service::init() {
  using backend::signals::signalEvent;
  using backend::signals::SignalType;
  subscriptions_.on(signalEvent<SignalType::Wallet>,
                    [this](const backend::signals::WalletSignal& signal) {
                      if (signal.eventType == "wallet-fetch-leaderboard-page-done") {
                        onLeaderboardPageLoaded(signal.message);
                      } else if (signal.eventType == "wallet-leaderboard-page-data-updated") {
                        onLeaderboardPageDataUpdated(signal.message);
                      } else if (signal.eventType == "wallet-leaderboard-page-prices-updated") {
                        onLeaderboardPricesUpdated(signal.message);
                      }
                    });
}

void Service::release() {
  subscriptions_.clear();
  QObjectBase::release();
}

namespace {

// Copies the new value when it differs (a NaN on either side always does), naming the field.
void compareText(std::string& stored, const std::string& value, const char* name,
                 std::vector<std::string>& changed) {
  if (stored == value) return;
  stored = value;
  changed.emplace_back(name);
}

void compareFloat(double& stored, double value, const char* name,
                  std::vector<std::string>& changed) {
  if (!std::isnan(stored) && !std::isnan(value) && stored == value) return;
  stored = value;
  changed.emplace_back(name);
}

}  // namespace

void Service::onLeaderboardPageLoaded(std::string_view message) {
  backend::guarded(
      [&] {
        const auto page = core::json::records::decodeLeaderboardPage(message);
        if (!page || page->page != currentPage) return;
        leaderboardPageLoading = false;
        totalLeaderboardCount = page->totalCount;
        std::vector<MarketItem> tokens;
        for (const auto& item : page->data) tokens.push_back(item ? *item : MarketItem{});
        marketLeaderboardTokens = std::move(tokens);
        backend::emit(*events_, marketLeaderboardPageLoaded);
      },
      [](const std::string&) {
        LOG_ERROR(topics::marketService, "Error parsing page loaded leaderboard data");
      });
}

void Service::onLeaderboardPageDataUpdated(std::string_view message) {
  backend::guarded(
      [&] {
        const auto page = core::json::records::decodeLeaderboardPage(message);
        const std::string currency = settingsService_ ? settingsService_->getCurrency() : "USD";
        if (!page || page->page != currentPage || page->currency != currency) return;
        auto args = std::make_shared<LeaderboardUpdatesArgs>();
        // Rows are matched by position; an update longer than the page touches the stored rows.
        const std::size_t rows = std::min(page->data.size(), marketLeaderboardTokens.size());
        for (std::size_t i = 0; i < rows; ++i) {
          if (!page->data[i]) continue;
          const MarketItem& n = *page->data[i];
          MarketItem& stored = marketLeaderboardTokens[i];
          std::vector<std::string> changed;
          compareText(stored.key, n.key, "key", changed);
          compareText(stored.name, n.name, "name", changed);
          compareText(stored.symbol, n.symbol, "symbol", changed);
          compareText(stored.image, n.image, "image", changed);
          compareFloat(stored.currentPrice, n.currentPrice, "currentPrice", changed);
          compareFloat(stored.marketCap, n.marketCap, "marketCap", changed);
          compareFloat(stored.totalVolume, n.totalVolume, "totalVolume", changed);
          compareFloat(stored.priceChangePercentage24h, n.priceChangePercentage24h,
                       "priceChangePercentage24h", changed);
          if (!changed.empty())
            args->updates.push_back({static_cast<std::int64_t>(i), std::move(changed)});
        }
        if (!args->updates.empty())
          backend::emit(*events_, marketLeaderboardTokenUpdated, std::move(args));
      },
      [](const std::string&) {
        LOG_ERROR(topics::marketService, "Error parsing leaderboard page update data");
      });
}

void Service::onLeaderboardPricesUpdated(std::string_view message) {
  backend::guarded(
      [&] {
        const auto prices = core::json::records::decodeLeaderboardPagePrices(message);
        const std::string currency = settingsService_ ? settingsService_->getCurrency() : "USD";
        if (!prices || prices->page != currentPage || prices->currency != currency) return;
        std::unordered_map<std::string, std::size_t> positions;
        for (std::size_t i = 0; i < marketLeaderboardTokens.size(); ++i)
          positions[marketLeaderboardTokens[i].key] = i;
        auto args = std::make_shared<LeaderboardUpdatesArgs>();
        for (const auto& price : prices->data) {
          if (!price) continue;
          const auto found = positions.find(price->id);
          if (found == positions.end()) continue;
          MarketItem& stored = marketLeaderboardTokens[found->second];
          std::vector<std::string> changed;
          compareFloat(stored.currentPrice, price->price, "currentPrice", changed);
          compareFloat(stored.priceChangePercentage24h, price->percentChange24h,
                       "priceChangePercentage24h", changed);
          if (!changed.empty())
            args->updates.push_back({static_cast<std::int64_t>(found->second), std::move(changed)});
        }
        if (!args->updates.empty())
          backend::emit(*events_, marketLeaderboardTokenUpdated, std::move(args));
      },
      [](const std::string&) {
        LOG_ERROR(topics::marketService, "Error parsing leaderboard prices update data");
      });
}

}  // namespace services::market
