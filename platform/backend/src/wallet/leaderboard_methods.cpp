// The wallet's chains without collectible support (per profile, in wallet/<key uid>.json under
// "unsupportedCollectibleChainIds", set by the test hook
// "standin_setUnsupportedCollectibleChainIds"; none by default) and the market leaderboard's page
// requests and unsubscription, which only check their params: pages and prices arrive as signals a
// test emits.
#include "methods.h"
#include "wallet/wallet_accounts.h"
#include "wallet/wallet_params.h"

namespace standin {
namespace {

constexpr const char* kUnsupported = "unsupportedCollectibleChainIds";
constexpr std::size_t kMaxChains = 64;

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
  for (const auto& id : ids)
    if (!id.is_number_integer()) throw invalidParams("a chain id must be an integer");
  changeLoggedInWallet([&](Json& wallet) { wallet[kUnsupported] = ids; });
  return Json();
}

// [page, pageSize, sortOrder], each an integer.
Json fetchPage(const Json& params) {
  for (std::size_t i = 0; i < 3; ++i)
    if (!param(params, i).is_number_integer()) throw invalidParams("an integer expected");
  loggedInWallet();
  return Json();
}

Json unsubscribe(const Json&) {
  loggedInWallet();
  return Json();
}

}  // namespace

void addLeaderboardMethods(MethodTable& table) {
  table["wallet_getUnsupportedCollectibleChainIds"] = unsupportedChains;
  table["standin_setUnsupportedCollectibleChainIds"] = setUnsupportedChains;
  table["wallet_fetchMarketTokenPageAsync"] = fetchPage;
  table["wallet_unsubscribeFromLeaderboard"] = unsubscribe;
}

}  // namespace standin
