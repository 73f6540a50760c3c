// The wallet's chains without collectible support (per profile, in wallet/<key uid>.json under
// "unsupportedCollectibleChainIds", set by the test hook
// "standin_setUnsupportedCollectibleChainIds"; none by default) and the market leaderboard's page
// requests: a leaderboard of 500 made-up tokens, each page answered with
// "wallet-fetch-leaderboard-page-done" from the library's thread; the hook
// standin_leaderboard_tick(prices) then sends a price update of the last page asked for until
// the client unsubscribes.
#include <mutex>
#include <optional>

#include "libmirvok_wallet_hooks.h"
#include "messaging/peer_support.h"
#include "methods.h"
#include "wallet/wallet_accounts.h"
#include "wallet/wallet_params.h"
#include "worker.h"

namespace standin {
namespace {

constexpr const char* kUnsupported = "unsupportedCollectibleChainIds";
constexpr std::size_t kMaxChains = 64;

// A profile without the member, or with something other than an array there, gets an empty list.
Json unsupportedChains(const Json&) {
  const Json wallet = loggedInWallet();
  auto found = wallet.find(kUnsupported);
  return found != wallet.end() && found->is_array() ? *found : Json::array();
}

// [[chain ids]]: the profile's unsupported chains from now on.
Json setUnsupportedChains(const Json& params) {
  const Json& ids = param(params, 0);
  if (!ids.is_array() || ids.size() > kMaxChains)
    throw invalidParams("the chain ids must be an array of at most 64");
  // Each id is checked before the wallet is changed, so one bad id leaves the old list whole. A
  // good list replaces the old one instead of adding to it, and an empty one clears it.
  for (const auto& id : ids)
    if (!id.is_number_integer()) throw invalidParams("a chain id must be an integer");
  changeLoggedInWallet([&](Json& wallet) { wallet[kUnsupported] = ids; });
  return Json();
}

constexpr std::int64_t kLeaderboardSize = 500;
// Equal to the leaderboard's size, so one page can hold every token.
constexpr std::int64_t kMaxPageSize = 500;

// What the client last asked for. Both the page answer and the later price updates repeat these
// values through pageHeader.
struct Subscription {
  std::int64_t page = 0;
  std::int64_t pageSize = 0;
  std::int64_t sortOrder = 0;
  std::string currency;
};

// Holds one subscription at most: a new page request replaces the previous one, and an empty
// optional means that no updates are wanted.
struct Leaderboard {
  std::mutex mutex;
  std::optional<Subscription> subscribed;
};

// Allocated once and never freed, so it outlasts the destruction of statics at exit.
Leaderboard& leaderboard() {
  static auto* l = new Leaderboard;
  return *l;
}

// The made-up token at a place of the leaderboard (0 first).
Json marketToken(std::int64_t rank) {
  const std::string id = "token-" + std::to_string(rank + 1);
  // The price falls with the place: place 0 is token-1 at 1000, and place 3 is token-4 at 250,
  // with a market cap of 250 million and a volume of 2.5 million.
  const double price = 1000.0 / static_cast<double>(rank + 1);
  return {{"id", id},
          {"symbol", "T" + std::to_string(rank + 1)},
          {"name", "Token " + std::to_string(rank + 1)},
          {"image", "https://market.test/" + id + ".png"},
          {"current_price", price},
          {"market_cap", price * 1e6},
          {"total_volume", price * 1e4},
          {"price_change_percentage_24h", 0.5}};
}

// The message goes into the event as JSON text, so a receiver has to parse it a second time after
// the signal itself.
void emitWallet(const std::string& type, const Json& message) {
  worker().emitSignal(Json{{"type", "wallet"},
                           {"event",
                            {{"type", type},
                             {"accounts", Json::array()},
                             {"at", nowSeconds()},
                             {"message", message.dump()}}}}
                          .dump());
}

Json pageHeader(const Subscription& s) {
  return {{"page", s.page},
          {"page_size", s.pageSize},
          {"sorting", s.sortOrder},
          {"currency", s.currency}};
}

// [page, pageSize, sortOrder, currency]: the page (1 first) follows as a signal.
Json fetchPage(const Json& params) {
  for (std::size_t i = 0; i < 3; ++i)
    if (!param(params, i).is_number_integer()) throw invalidParams("an integer expected");
  loggedInWallet();
  // The currency is optional: when it is missing or not text, "USD" is used. The three integers
  // were checked above, before they are converted here.
  Subscription s{param(params, 0).get<std::int64_t>(), param(params, 1).get<std::int64_t>(),
                 param(params, 2).get<std::int64_t>(),
                 params.size() > 3 && params[3].is_string() ? params[3].get<std::string>() : "USD"};
  if (s.pageSize < 0 || s.pageSize > kMaxPageSize) throw invalidParams("a page size 0 to 500");
  Json page = pageHeader(s);
  page["all_cryptocurrency_count"] = kLeaderboardSize;
  Json tokens = Json::array();
  // Page 2 of size 100 covers places 100 to 199, which are token-101 to token-200. Page 6 would
  // start at 500 and is empty, as are a page below 1 and a page size of 0; these still get an
  // answer and a subscription.
  for (std::int64_t i = (s.page - 1) * s.pageSize;
       s.page > 0 && i < s.page * s.pageSize && i < kLeaderboardSize; ++i)
    tokens.push_back(marketToken(i));
  page["cryptocurrencies"] = std::move(tokens);
  {
    // Stored after the checks, so a refused request keeps the earlier subscription, and before the
    // signal, so a tick that follows the page finds it.
    std::lock_guard lock(leaderboard().mutex);
    leaderboard().subscribed = s;
  }
  emitWallet("wallet-fetch-leaderboard-page-done", page);
  return Json();
}

// Succeeds even when nothing is subscribed. A later page request subscribes again.
Json unsubscribe(const Json&) {
  loggedInWallet();
  std::lock_guard lock(leaderboard().mutex);
  leaderboard().subscribed.reset();
  return Json();
}

}  // namespace

void addLeaderboardMethods(MethodTable& table) {
  table["wallet_getUnsupportedCollectibleChainIds"] = unsupportedChains;
  table["standin_setUnsupportedCollectibleChainIds"] = setUnsupportedChains;
  table["wallet_fetchMarketTokenPageAsync"] = fetchPage;
  table["wallet_unsubscribeFromLeaderboard"] = unsubscribe;
}

// Drops the subscription without reading the wallet first, unlike unsubscribe.
void resetLeaderboard() {
  std::lock_guard lock(leaderboard().mutex);
  leaderboard().subscribed.reset();
}

}  // namespace standin

extern "C" {

MIRVOK_EXPORT int standin_leaderboard_tick(const char* pricesJson) {
  return standin::hook([&] {
    using standin::Json;
    const Json prices = Json::parse(pricesJson ? pricesJson : "");
    // The array and its length are checked, but not its elements, which go to the client as given.
    if (!prices.is_array() || prices.size() > 500) throw std::runtime_error("prices");
    std::optional<standin::Subscription> s;
    {
      std::lock_guard lock(standin::leaderboard().mutex);
      // Copied out under the lock, so the update is built and sent without holding it.
      s = standin::leaderboard().subscribed;
    }
    if (!s) throw std::runtime_error("not subscribed");
    // Starts from the same header as the page answer, so the client can tell which page, size,
    // order and currency the prices belong to.
    Json update = standin::pageHeader(*s);
    update["prices"] = prices;
    standin::emitWallet("wallet-leaderboard-page-prices-updated", update);
  });
}

}  // extern "C"
