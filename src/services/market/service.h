#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/args.h"
#include "backend/event.h"
#include "backend/event_emitter.h"
#include "backend/subscriptions.h"
#include "core/json/records/market.h"
#include "dispatch/qobject_base.h"

namespace services::settings {
class Service;
}

namespace services::market {

// One token of the leaderboard, as the page signals carry it.
using MarketItem = core::json::records::MarketItem;

// One changed row: its position and the names of its changed fields (the model's role names).
struct LeaderboardTokenUpdate {
  std::int64_t index = 0;
  std::vector<std::string> changedFields;
};

struct LeaderboardUpdatesArgs : backend::Args {
  std::vector<LeaderboardTokenUpdate> updates;
};

// The market leaderboard: the one current page of tokens the market screen shows, its paging
// state and the backend's live updates: the page requests and the unsubscription. A QObject
// ("Service") without slots; UI thread only.
class Service : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  Service(std::shared_ptr<backend::EventEmitter> events,
          std::shared_ptr<settings::Service> settingsService);

  // The handler of the wallet signal's three leaderboard kinds.
  void init();
  void release() override;

  // Marks the page as loading and asks the backend for it in the user's currency; the page
  // arrives as a signal. Failures are logged.
  void fetchMarketTokenPage(std::int64_t page, std::int64_t pageSize, std::int64_t sortOrder);
  void unsubscribeFromLeaderboard();

  // The leaderboard messages: a page received, a page's data and its prices updated. A message
  // of another page or currency, or one that cannot be read, changes nothing.
  void onLeaderboardPageLoaded(std::string_view message);
  void onLeaderboardPageDataUpdated(std::string_view message);
  void onLeaderboardPricesUpdated(std::string_view message);

  std::vector<MarketItem> marketLeaderboardTokens;
  bool leaderboardPageLoading = false;
  std::int64_t totalLeaderboardCount = 0;
  std::int64_t currentPage = -1;

 private:
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<settings::Service> settingsService_;
  backend::Subscriptions subscriptions_;
};

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<settings::Service> settingsService);

// The events, each with the record its emits carry.
inline constexpr backend::Event<"marketLeaderboardPageLoaded"> marketLeaderboardPageLoaded;
inline constexpr backend::Event<"marketLeaderboardTokenUpdated", LeaderboardUpdatesArgs>
    marketLeaderboardTokenUpdated;

}  // namespace services::market
