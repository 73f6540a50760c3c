// The wallet's support methods: the addresses a wallet address follows (a table the hook
// standin_set_following fills, searched and paged here), the user's collectible preferences
// (per profile in preferences/<key uid>.json) and two made-up on-ramp providers whose links
// are built from the request's parameters.
#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <string>

#include "ascii_case.h"
#include "libmirvok_wallet_hooks.h"
#include "messaging/peer_support.h"
#include "methods.h"
#include "store.h"
#include "wallet/wallet_params.h"

namespace standin {
namespace {

constexpr std::size_t kMaxFollowed = 1000;
constexpr std::size_t kMaxFollowingUsers = 40;
constexpr std::size_t kMaxPreferences = 10000;
constexpr std::string_view kPreferences = "preferences";
constexpr const char* kCollectiblePreferences = "collectiblePreferences";

struct Following {
  std::mutex mutex;
  std::map<std::string, Json> byUser;  // user address -> the followed address objects
};

Following& following() {
  static auto* f = new Following;
  return *f;
}

bool matches(const Json& followed, const std::string& search) {
  if (search.empty()) return true;
  for (const char* key : {"address", "ensName"})
    if (followed.contains(key) && followed[key].is_string() &&
        lower(followed[key].get<std::string>()).find(lower(search)) != std::string::npos)
      return true;
  return false;
}

Json listOf(const std::string& user) {
  std::lock_guard lock(following().mutex);
  const auto found = following().byUser.find(lower(user));
  return found == following().byUser.end() ? Json::array() : found->second;
}

// [userAddress, search, limit, offset]: the matching addresses from the offset on, at most limit.
Json followingAddresses(const Json& params) {
  loggedInKeyUid();
  const std::string user = textAt(params, 0, "the user address");
  const std::string search = textAt(params, 1, "the search text");
  if (!param(params, 2).is_number_integer() || !param(params, 3).is_number_integer())
    throw invalidParams("limit and offset must be integers");
  const auto limit = std::max<std::int64_t>(0, param(params, 2).get<std::int64_t>());
  const auto offset = std::max<std::int64_t>(0, param(params, 3).get<std::int64_t>());
  Json out = Json::array();
  std::int64_t index = 0;
  for (const auto& followed : listOf(user)) {
    if (!matches(followed, search)) continue;
    if (index++ < offset) continue;
    if (static_cast<std::int64_t>(out.size()) >= limit) break;
    out.push_back(followed);
  }
  return out;
}

Json followingStats(const Json& params) {
  loggedInKeyUid();
  return static_cast<std::int64_t>(listOf(textAt(params, 0, "the user address")).size());
}

Json updateCollectiblePreferences(const Json& params) {
  const Json& list = param(params, 0);
  if (!list.is_array() || list.size() > kMaxPreferences)
    throw invalidParams("an array of at most 10000 preferences expected");
  for (const auto& preference : list) {
    const Json* type =
        preference.is_object() && preference.contains("type") ? &preference["type"] : nullptr;
    if (!type || !type->is_number_integer() || type->get<std::int64_t>() < 1 ||
        type->get<std::int64_t>() > 4)
      throw invalidParams("a preference's type must be 1 to 4");
  }
  updateProfileObject(kPreferences, loggedInKeyUid(),
                      [&](Json& stored) { stored[kCollectiblePreferences] = list; });
  return nullptr;
}

Json collectiblePreferences(const Json&) {
  const Json stored = storedProfileObject(kPreferences, loggedInKeyUid());
  const auto found = stored.find(kCollectiblePreferences);
  return found != stored.end() && found->is_array() ? *found : Json::array();
}

const Json& rampProviders() {
  static const Json& providers = *new Json(Json::array(
      {{{"id", "ramp-one"},
        {"name", "Ramp One"},
        {"description", "Cards and bank transfers"},
        {"fees", "1.5%"},
        {"logoUrl", "https://onramp.test/ramp-one.png"},
        {"hostname", "onramp.test"},
        {"supportsSinglePurchase", true},
        {"supportsRecurrentPurchase", true},
        {"supportedChainIds", {1, 10, 42161}},
        {"supportedTokens", Json::array({{{"address", "0x0000000000000000000000000000000000000000"},
                                          {"name", "Ether"},
                                          {"symbol", "ETH"},
                                          {"decimals", 18},
                                          {"chainId", 1}}})},
        {"urlsNeedParameters", true}},
       {{"id", "ramp-two"},
        {"name", "Ramp Two"},
        {"description", "Bank transfers"},
        {"fees", "0.9%"},
        {"logoUrl", "https://onramp.test/ramp-two.png"},
        {"hostname", "onramp.test"},
        {"supportsSinglePurchase", true},
        {"supportsRecurrentPurchase", false},
        {"supportedChainIds", {1}},
        {"supportedTokens", Json::array()},
        {"urlsNeedParameters", false}}}));
  return providers;
}

std::string urlEncoded(std::string_view text) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (const unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += digits[c >> 4];
      out += digits[c & 15];
    }
  }
  return out;
}

// [providerID, parameters]: "https://onramp.test/<id>?" and the parameters as a query.
Json rampUrl(const Json& params) {
  const std::string id = textAt(params, 0, "the provider id");
  const Json& parameters = objectParam(params, 1);
  const auto provider = std::find_if(rampProviders().begin(), rampProviders().end(),
                                     [&](const Json& p) { return p["id"] == id; });
  if (provider == rampProviders().end()) throw failure("unknown provider: " + id);
  std::string query;
  for (const auto& [key, value] : parameters.items()) {
    if (!query.empty()) query += '&';
    query += urlEncoded(key) + "=" +
             urlEncoded(value.is_string() ? value.get<std::string>() : value.dump());
  }
  return "https://onramp.test/" + urlEncoded(id) + "?" + query;
}

}  // namespace

void resetWalletSupport() {
  std::lock_guard lock(following().mutex);
  following().byUser.clear();
}

void addWalletSupportMethods(MethodTable& table) {
  table["wallet_getFollowingAddresses"] = followingAddresses;
  table["wallet_getFollowingStats"] = followingStats;
  table["accounts_updateCollectiblePreferences"] = updateCollectiblePreferences;
  table["accounts_getCollectiblePreferences"] = collectiblePreferences;
  table["wallet_getCryptoOnRamps"] = [](const Json&) { return rampProviders(); };
  table["wallet_getCryptoOnRampURL"] = rampUrl;
}

}  // namespace standin

extern "C" {

MIRVOK_EXPORT int standin_set_following(const char* userAddress, const char* listJson) {
  return standin::hook([&] {
    using standin::Json;
    const Json list = Json::parse(listJson ? listJson : "");
    if (!list.is_array() || list.size() > standin::kMaxFollowed) throw std::runtime_error("list");
    std::lock_guard lock(standin::following().mutex);
    auto& table = standin::following().byUser;
    const std::string user = standin::lower(userAddress ? userAddress : "");
    if (!table.contains(user) && table.size() >= standin::kMaxFollowingUsers)
      throw std::runtime_error("too many users");
    table[user] = list;
  });
}

}  // extern "C"
