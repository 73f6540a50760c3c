// Market data of the token fixtures by token key (values, details, prices, hourly history), the
// currency formats and swap support per chain. Every figure follows from the token's symbol, so
// the same question always gets the same answer.
#include <algorithm>
#include <string>

#include "methods.h"
#include "store.h"
#include "wallet/token_fixtures.h"

namespace standin {

namespace {

// The longest history the stand-in answers.
constexpr std::int64_t kMaxHistoryPoints = 1000;
// 2024-05-01T00:00:00Z: the first point of every history.
constexpr std::int64_t kHistoryStart = 1714521600;

double priceInUsd(const std::string& symbol) {
  if (symbol == "ETH") return 3000.5;
  if (symbol == "VQN") return 0.05;
  if (symbol == "USDS") return 1.0;
  if (symbol == "MBB") return 2.0;
  return 0.0;
}

double rateOf(const std::string& currency) {
  if (currency == "EUR") return 0.9;
  if (currency == "GBP") return 0.8;
  return 1.0;
}

// The fixtures a market call is about: those with the keys, or the profile's mode's tokens
// for an empty list.
Json tokensAsked(const Json& params) {
  const std::vector<std::string> keys = keysParam(param(params, 0));
  return keys.empty() ? tokensOfActiveMode() : tokensWithKeys(keys);
}

std::int64_t integerParam(const Json& params, std::size_t index) {
  const Json& value = param(params, index);
  if (!value.is_number_integer())
    throw RpcFailure(-32602,
                     "invalid params: argument " + std::to_string(index) + " is an integer");
  return value.get<std::int64_t>();
}

std::string symbolOfKey(const std::string& key) {
  for (const auto& fixture : tokenFixtures())
    if (tokenKeyOf(fixture) == key) return fixture["symbol"].get<std::string>();
  throw RpcFailure(-32000, "token not found: " + key);
}

// `points` hourly closes from the start, around the token's price.
Json hourlyHistory(const std::string& key, const std::string& currency, std::int64_t points) {
  const double price = priceInUsd(symbolOfKey(key)) * rateOf(currency);
  Json out = Json::array();
  for (std::int64_t i = 0; i < std::clamp<std::int64_t>(points, 0, kMaxHistoryPoints); ++i)
    out.push_back({{"time", kHistoryStart + i * 3600},
                   {"close", price * (1.0 + static_cast<double>(i % 7) / 100.0)}});
  return out;
}

Json format(const char* key, const char* symbol, std::int64_t decimals, bool strip) {
  return Json{{"key", key},
              {"symbol", symbol},
              {"displayDecimals", decimals},
              {"stripTrailingZeroes", strip}};
}

}  // namespace

void addMarketMethods(MethodTable& table) {
  table["wallet_fetchMarketValues"] = [](const Json& params) {
    const double rate = rateOf(textParam(params, 1));
    Json out = Json::object();
    for (const auto& token : tokensAsked(params)) {
      const double price = priceInUsd(token["symbol"].get<std::string>()) * rate;
      out[tokenKeyOf(token)] = {{"MKTCAP", price * 1e6},        {"HIGHDAY", price * 1.05},
                                {"LOWDAY", price * 0.95},       {"CHANGEPCTHOUR", 0.1},
                                {"CHANGEPCTDAY", 1.5},          {"CHANGEPCT24HOUR", 1.2},
                                {"CHANGE24HOUR", price * 0.012}};
    }
    return out;
  };
  table["wallet_fetchTokenDetails"] = [](const Json& params) {
    Json out = Json::object();
    for (const auto& token : tokensAsked(params)) {
      const std::string name = token["name"].get<std::string>();
      out[tokenKeyOf(token)] = {{"Description", name + " on chain " + token["chainId"].dump()},
                                {"AssetWebsiteUrl", "https://assets.invalid/" + tokenKeyOf(token)}};
    }
    return out;
  };
  table["wallet_fetchPrices"] = [](const Json& params) {
    const std::vector<std::string> currencies = keysParam(param(params, 1));
    Json out = Json::object();
    for (const auto& token : tokensAsked(params)) {
      Json prices = Json::object();
      for (const auto& currency : currencies)
        prices[currency] = priceInUsd(token["symbol"].get<std::string>()) * rateOf(currency);
      out[tokenKeyOf(token)] = std::move(prices);
    }
    return out;
  };
  table["wallet_getHourlyMarketValues"] = [](const Json& params) {
    return hourlyHistory(textParam(params, 0), textParam(params, 1), integerParam(params, 2));
  };
  table["wallet_isChainSupportedForSwapViaParaswap"] = [](const Json& params) {
    const std::int64_t chainId = integerParam(params, 0);
    return Json(chainId == 1 || chainId == 10 || chainId == 42161);
  };
  // The stored formats lag behind a fetch: USD still shows three decimals there.
  table["wallet_getCachedCurrencyFormats"] = [](const Json&) {
    return Json{{"USD", format("USD", "$", 3, false)},
                {"GBP", format("GBP", "£", 2, false)},
                {"eth-native", format("eth-native", "ETH", 4, true)}};
  };
  table["wallet_fetchAllCurrencyFormats"] = [](const Json&) {
    return Json{{"USD", format("USD", "$", 2, false)},
                {"EUR", format("EUR", "€", 2, false)},
                {"eth-native", format("eth-native", "ETH", 6, true)},
                {"usd-stable", format("usd-stable", "USDS", 2, true)}};
  };
}

}  // namespace standin
