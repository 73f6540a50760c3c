// The wallet's tokens: fixtures per chain of the wallet's networks, answered for the profile's
// networks mode, two token lists, and the profile's token preferences (kept in
// wallet/<key uid>.json).
#include <algorithm>
#include <string>

#include "methods.h"
#include "store.h"
#include "wallet/app_token.h"
#include "wallet/token_fixtures.h"

namespace standin {

namespace {

constexpr std::string_view kWallet = "wallet";
// The address given to native coins, so their keys differ only in the chain id in front.
constexpr const char* kZeroAddress = "0x0000000000000000000000000000000000000000";
// A profile keeps at most this many token preferences.
constexpr std::size_t kMaxPreferences = 2000;

// Changes ASCII letters only and leaves other bytes as they are, whatever the locale.
std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
  return text;
}

// Builds the members every fixture shares; communityData is added afterwards by the one fixture
// that has it.
Json token(std::int64_t chainId, const char* crossChainId, std::string address, const char* name,
           const char* symbol, std::int64_t decimals, const char* logoUri) {
  return Json{{"crossChainId", crossChainId},
              {"address", std::move(address)},
              {"name", name},
              {"symbol", symbol},
              {"decimals", decimals},
              {"chainId", chainId},
              {"logoUri", logoUri},
              {"custom", false}};
}

// The order built here is the order callers see, since the lookups below walk the fixtures from
// front to back: native coins of the main chains, then of the test chains, then the app token's
// contracts and the other tokens.
std::vector<Json> makeFixtures() {
  std::vector<Json> out;
  for (bool test : {false, true})
    for (std::int64_t chainId : walletChainIds(test))
      out.push_back(token(chainId, "eth-native", kZeroAddress, "Ether", "ETH", 18,
                          "https://logos.invalid/eth.png"));
  // Both cross-chain ids begin with "mirvok". allTokenLists and the mandatory keys select the app
  // token by that prefix, so a new id for it has to keep the prefix.
  for (const auto& contract : kAppTokenContracts) {
    const bool test = contract.testNetwork;
    out.push_back(token(contract.chainId, test ? "mirvok-test-token" : "mirvok",
                        std::string(contract.address), "Mirvok", test ? "VQT" : "VQN", 18,
                        "https://logos.invalid/mirvok.png"));
  }
  out.push_back(token(1, "usd-stable", "0x5D5A00000000000000000000000000000000Aa01", "USD Stable",
                      "USDS", 6, "https://logos.invalid/usds.png"));
  out.push_back(token(10, "usd-stable", "0x5D5A00000000000000000000000000000000Bb0A",
                      "USD Stable (Optimism)", "USDS", 6, "https://logos.invalid/usds-op.png"));
  // The empty cross-chain id puts the badge into the wallet list and keeps it out of the mandatory
  // keys.
  Json badge = token(1, "", "0xC0FFEE00000000000000000000000000000000B1", "Builders Badge", "MBB",
                     0, "https://logos.invalid/badge.png");
  badge["communityData"] = {{"id", "0x03c0ffee"},
                            {"name", "Mirvok Builders"},
                            {"color", "#4360DF"},
                            {"image", "https://images.invalid/builders.png"}};
  out.push_back(std::move(badge));
  return out;
}

// A chain without fixtures gives an empty array, not a failure.
Json tokensOfChain(std::int64_t chainId) {
  Json out = Json::array();
  for (const auto& fixture : tokenFixtures())
    if (fixture["chainId"] == chainId) out.push_back(fixture);
  return out;
}

// Both lists get the same fetchedTimestamp; the rest comes from the caller.
Json tokenList(const char* id, const char* name, const char* timestamp, const char* logoUri,
               const char* source, Json version, const Json& tokens) {
  return Json{{"id", id},
              {"name", name},
              {"timestamp", timestamp},
              {"fetchedTimestamp", "2024-05-02T08:30:00Z"},
              {"source", source},
              {"version", std::move(version)},
              {"logoUri", logoUri},
              {"tokens", tokens}};
}

// Splits the active mode's tokens in two by the "mirvok" prefix, so each token lands in exactly
// one list. Both lists are returned even when one has no tokens.
Json allTokenLists() {
  Json app = Json::array();
  Json others = Json::array();
  for (const auto& fixture : tokensOfActiveMode()) {
    const std::string crossChainId = fixture["crossChainId"].get<std::string>();
    (crossChainId.starts_with("mirvok") ? app : others).push_back(fixture);
  }
  return Json::array(
      {tokenList("mirvok", "Mirvok Token List", "2024-05-01T10:00:00Z",
                 "ipfs://bafybeigdyrzt5mirvoklist", "https://lists.invalid/mirvok.json",
                 {{"major", 1}, {"minor", 2}, {"patch", 3}}, app),
       tokenList("wallet", "Wallet Token List", "2024-04-01T00:00:00Z",
                 "https://logos.invalid/lists/wallet.png", "https://lists.invalid/wallet.json",
                 {{"major", 4}, {"minor", 0}, {"patch", 1}}, others)});
}

// A missing member, or one that is not an array, reads as no preferences.
Json storedPreferences() {
  const Json wallet = storedProfileObject(kWallet, loggedInKeyUid());
  auto it = wallet.find("tokenPreferences");
  return it != wallet.end() && it->is_array() ? *it : Json::array();
}

}  // namespace

// Built once, on the first call, and not destroyed, so the reference stays valid until the process
// ends. The language makes this first initialisation thread-safe.
const std::vector<Json>& tokenFixtures() {
  static const std::vector<Json>& fixtures = *new std::vector<Json>(makeFixtures());
  return fixtures;
}

// For example the USDS fixture on chain 1 gives "1-0x5d5a00000000000000000000000000000000aa01".
// The token must hold an integer chainId and a text address.
std::string tokenKeyOf(const Json& token) {
  return std::to_string(token["chainId"].get<std::int64_t>()) + "-" +
         lower(token["address"].get<std::string>());
}

// The chains form the outer loop, so the result is grouped by chain in the order of
// walletChainIds, unlike the fixtures themselves.
Json tokensOfActiveMode() {
  Json out = Json::array();
  for (std::int64_t chainId : walletChainIds(testNetworksEnabled()))
    for (const auto& fixture : tokensOfChain(chainId)) out.push_back(fixture);
  return out;
}

Json tokensWithKeys(const std::vector<std::string>& keys) {
  Json out = Json::array();
  for (const auto& fixture : tokenFixtures()) {
    const std::string key = tokenKeyOf(fixture);
    // The wanted keys form the inner loop and the first hit ends it, so a key given twice returns
    // its token once. Keys that match no fixture are skipped without a failure.
    for (const auto& wanted : keys) {
      if (lower(wanted) != key) continue;
      out.push_back(fixture);
      break;
    }
  }
  return out;
}

std::vector<std::string> keysParam(const Json& value) {
  if (!value.is_array()) throw RpcFailure(-32602, "invalid params: an array of keys expected");
  std::vector<std::string> keys;
  for (const auto& key : value) {
    // One key of the wrong type fails the whole call; it is not skipped.
    if (!key.is_string()) throw RpcFailure(-32602, "invalid params: a key must be a string");
    keys.push_back(key.get<std::string>());
  }
  return keys;
}

void addTokenMethods(MethodTable& table) {
  table["wallet_getTokensOfInterestForActiveNetworksMode"] = [](const Json&) {
    return tokensOfActiveMode();
  };
  table["wallet_getTokensForActiveNetworksMode"] = [](const Json&) { return tokensOfActiveMode(); };
  table["wallet_getAllTokens"] = [](const Json&) {
    loggedInKeyUid();
    Json out = Json::array();
    // Takes the fixtures of main and test networks alike, without looking at the profile's
    // networks mode.
    for (const auto& fixture : tokenFixtures()) out.push_back(fixture);
    return out;
  };
  table["wallet_getTokensByChain"] = [](const Json& params) {
    const Json& chainId = param(params, 0);
    if (!chainId.is_number_integer())
      throw RpcFailure(-32602, "invalid params: the chain id must be an integer");
    return tokensOfChain(chainId.get<std::int64_t>());
  };
  table["wallet_getTokensByKeys"] = [](const Json& params) {
    return tokensWithKeys(keysParam(param(params, 0)));
  };
  table["wallet_getMandatoryTokenKeys"] = [](const Json&) {
    Json out = Json::array();
    for (const auto& fixture : tokensOfActiveMode()) {
      const std::string crossChainId = fixture["crossChainId"].get<std::string>();
      // Mandatory are the native coins and the app token on the active mode's chains. On main
      // networks USDS and the badge are therefore left out.
      if (crossChainId == "eth-native" || crossChainId.starts_with("mirvok"))
        out.push_back(tokenKeyOf(fixture));
    }
    return out;
  };
  table["wallet_getAllTokenLists"] = [](const Json&) { return allTokenLists(); };
  table["accounts_getTokenPreferences"] = [](const Json&) { return storedPreferences(); };
  table["accounts_updateTokenPreferences"] = [](const Json& params) {
    const Json& preferences = param(params, 0);
    // A list of exactly 2,000 preferences still passes. An empty array passes too and clears the
    // stored preferences.
    if (!preferences.is_array() || preferences.size() > kMaxPreferences)
      throw RpcFailure(-32602, "invalid params: at most " + std::to_string(kMaxPreferences) +
                                   " preferences expected in an array");
    // All entries are checked before the store is touched, so one bad entry leaves the earlier
    // preferences in place. Members other than "key" are stored unchecked.
    for (const auto& preference : preferences)
      if (!preference.is_object() || !preference.contains("key") || !preference["key"].is_string())
        throw RpcFailure(-32602, "invalid params: a preference is an object with a key");
    // Replaces the whole list instead of merging by key, so the caller has to send every
    // preference it wants kept. Other members of the wallet object are not touched.
    updateProfileObject(kWallet, loggedInKeyUid(),
                        [&](Json& wallet) { wallet["tokenPreferences"] = preferences; });
    return Json();
  };
}

}  // namespace standin
