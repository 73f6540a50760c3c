/*
 * Carries out the token service's backend work away from its tables: a task decodes its argument
 * text, makes its backend calls inside failureOf, and sends one JSON reply. An ordinary failure
 * becomes text in the reply's error member or, for the full token list of a refresh, a log line.
 * Four tasks fill typed records and send them through finishRecord; the other five build a JSON
 * object for core::tasks::finish, three of them by way of finishMarketData. The only state shared
 * between tasks here is the history clock, an atomic function pointer.
 */
#include "services/token/async_tasks.h"

#include <atomic>
#include <ctime>
#include <string>

#include "backend/backend_calls.h"
#include "backend/guarded.h"
#include "backend/rpc.h"
#include "backend/tokens.h"
#include "core/error.h"
#include "core/json/field_table.h"
#include "core/json/records/tokens.h"
#include "core/logging/log.h"
#include "core/tasks/finish.h"
#include "services/token/task_args.h"

namespace services::token {

namespace topics = core::logging::topics;
using core::json::JsonNode;
using core::json::records::BuildGroupsForChainResponse;
using core::json::records::FetchAllTokenGroupsResponse;
using core::json::records::FetchAllTokenListsResponse;
using core::json::records::RefreshTokensResponse;

namespace {

std::int64_t systemClock() {
  return static_cast<std::int64_t>(std::time(nullptr));
}

// Atomic because setHistoryClock may run while a pool worker reads it. It never holds null, since
// a null clock is replaced by the system one, so the worker can call the loaded pointer directly.
std::atomic<HistoryClock> historyClock{&systemClock};

// Runs `body`; an ordinary failure gives its text (program faults pass).
template <class Body>
std::string failureOf(Body&& body) {
  // A body that ends normally gives the empty string, so callers read empty as success. A body
  // that throws partway keeps what it already wrote to captured variables.
  return backend::guarded(
      [&] {
        body();
        return std::string();
      },
      [](const std::string& text) { return text; });
}

// A tokens wrapper's list; its error text fails with "<wrapper> failed: <text>".
template <class Array, class Call>
auto listFrom(std::string_view wrapper, Call&& call) {
  Array out;
  std::string error = call(out);
  // The call's own error wins; the shape is checked only when the call reported none. A reply that
  // is no array then fails as "getTokensByChain failed: unexpected response" instead of passing
  // for an empty list.
  if (error.empty() && !out.isArray) error = "unexpected response";
  if (!error.empty()) throw core::ValueError(std::string(wrapper) + " failed: " + error);
  return std::move(out.items);
}

template <class Result>
void finishRecord(const core::tasks::QObjectTaskArg& arg, const Result& result) {
  core::tasks::deliverToSlot(arg, core::json::encode(result, false));
}

// The shape of the three market-data tasks: the whole reply under `member`, or null and the
// error text with its prefix.
template <class Arg>
void finishMarketData(const Arg& arg, const char* member, std::string_view errorPrefix,
                      std::string_view method, const JsonNode& params) {
  // The member starts as null and stays null when the call throws, so the reply has the same two
  // keys on success and on failure.
  JsonNode result = {{member, nullptr}, {"error", ""}};
  const std::string failure = failureOf([&] {
    result[member] = backend::rpcResponseToJson(backend::callPrivateRPC(method, params));
  });
  if (!failure.empty()) result["error"] = std::string(errorPrefix) + failure;
  core::tasks::finish(arg, result);
}

JsonNode textArray(const std::vector<std::string>& texts) {
  JsonNode out = JsonNode::array();
  for (const auto& text : texts) out.push_back(text);
  return out;
}

bool leapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int monthLength(int year, int month) {  // month 1..12
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && leapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

void setHistoryClock(HistoryClock clock) {
  historyClock.store(clock != nullptr ? clock : &systemClock);
}

std::int64_t historyDays(std::int64_t range, std::int64_t now) {
  const std::time_t seconds = static_cast<std::time_t>(now);
  std::tm local{};
  // localtime_r fills the caller's buffer; std::localtime would share one static buffer between
  // pool workers.
  if (localtime_r(&seconds, &local) == nullptr) throw core::ValueError("no local time");
  const int year = local.tm_year + 1900;
  const int yearLength = leapYear(year) ? 366 : 365;
  switch (range) {
    case 1:
      // tm_mon counts from 0, so read as a 1-based month it already names the previous one: on 15
      // March 2024 it is 2, which gives February's 29 days. January has no earlier month in its
      // year and takes December of the year before, 31 days.
      return local.tm_mon == 0 ? monthLength(year - 1, 12) : monthLength(year, local.tm_mon);
    case 2:
      return yearLength / 2;
    default:
      // Range 3 lands here, but so does every value other than 1 and 2, so
      // getTokenHistoricalDataTask sorts out the remaining ranges before calling.
      return yearLength;
  }
}

void asyncRefreshTokensTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncRefreshTokensTaskArg(argEncoded);
  // The slot to answer is named in the argument, so one that does not decode ends the task without
  // a reply. The other tasks do the same.
  if (!arg) return;
  RefreshTokensResponse result;
  result.requestId = arg->requestId;
  result.tokenPreferences = JsonNode::array();
  const std::string failure = failureOf([&] {
    result.tokensOfInterest = listFrom<backend::TokenArray>(
        "getTokensOfInterestForActiveNetworksMode", [](backend::TokenArray& out) {
          return backend::getTokensOfInterestForActiveNetworksMode(out);
        });
    result.tokenPreferences = backend::callPrivateRPC("accounts_getTokenPreferences").result;
  });
  if (!failure.empty()) result.error = "Error refreshing tokens: " + failure;
  // A second guard of its own: losing the full token list is only logged and leaves result.error
  // alone, so the tokens of interest fetched above still go out as a success.
  const std::string allTokensFailure = failureOf([&] {
    backend::TokenArray all;
    std::string error = backend::getAllTokens(all);
    if (error.empty() && !all.isArray) error = "unexpected response";
    if (!error.empty()) {
      LOG_WARN(topics::tokenService, "asyncRefreshTokensTask: getAllTokens failed", "err", error);
      // Leaves only the lambda. failureOf then gives an empty text, so the same failure is not
      // logged again below.
      return;
    }
    result.allTokens = std::move(all.items);
  });
  if (!allTokensFailure.empty())
    LOG_WARN(topics::tokenService, "asyncRefreshTokensTask: getAllTokens exception", "err",
             allTokensFailure);
  finishRecord(*arg, result);
}

void asyncFetchAllTokenListsTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncFetchAllTokenListsTaskArg(argEncoded);
  if (!arg) return;
  FetchAllTokenListsResponse result;
  const std::string failure = failureOf([&] {
    result.allTokenLists = listFrom<backend::TokenListArray>(
        "getAllTokenLists",
        [](backend::TokenListArray& out) { return backend::getAllTokenLists(out); });
  });
  if (!failure.empty()) result.error = "Error fetching all token lists: " + failure;
  finishRecord(*arg, result);
}

void asyncBuildGroupsForChainTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncBuildGroupsForChainTaskArg(argEncoded);
  if (!arg) return;
  BuildGroupsForChainResponse result;
  // Set before the call, so a failed reply names its chain too.
  result.chainId = arg->chainId;
  const std::string failure = failureOf([&] {
    result.tokens = listFrom<backend::TokenArray>(
        "getTokensByChain",
        [&](backend::TokenArray& out) { return backend::getTokensByChain(arg->chainId, out); });
  });
  if (!failure.empty())
    result.error =
        "Error building groups for chain " + std::to_string(arg->chainId) + ": " + failure;
  finishRecord(*arg, result);
}

void asyncFetchAllTokenGroupsTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncFetchAllTokenGroupsTaskArg(argEncoded);
  if (!arg) return;
  FetchAllTokenGroupsResponse result;
  const std::string failure = failureOf([&] {
    result.tokens = listFrom<backend::TokenArray>(
        "getTokensForActiveNetworksMode",
        [](backend::TokenArray& out) { return backend::getTokensForActiveNetworksMode(out); });
  });
  if (!failure.empty()) result.error = "Error fetching all token groups: " + failure;
  finishRecord(*arg, result);
}

void fetchTokensMarketValuesTask(std::string_view argEncoded) {
  const auto arg = decodeFetchTokensMarketValuesTaskArg(argEncoded);
  if (!arg) return;
  finishMarketData(*arg, "tokenMarketValues",
                   "Error fetching market values: ", "wallet_fetchMarketValues",
                   JsonNode::array({textArray(arg->tokensKeys), arg->currency}));
}

void fetchTokensDetailsTask(std::string_view argEncoded) {
  const auto arg = decodeFetchTokensDetailsTaskArg(argEncoded);
  if (!arg) return;
  // The keys form one parameter that is itself a list: keys a and b are sent as [["a","b"]], not
  // as two parameters.
  finishMarketData(*arg, "tokensDetails",
                   "Error fetching token details: ", "wallet_fetchTokenDetails",
                   JsonNode::array({textArray(arg->tokensKeys)}));
}

void fetchTokensPricesTask(std::string_view argEncoded) {
  const auto arg = decodeFetchTokensPricesTaskArg(argEncoded);
  if (!arg) return;
  finishMarketData(*arg, "tokensPrices", "Error fetching prices: ", "wallet_fetchPrices",
                   JsonNode::array({textArray(arg->tokensKeys), textArray(arg->currencies)}));
}

void getTokenHistoricalDataTask(std::string_view argEncoded) {
  const auto arg = decodeGetTokenHistoricalDataTaskArg(argEncoded);
  if (!arg) return;
  JsonNode result = {{"tokenKey", arg->tokenKey}, {"range", arg->range}, {"error", ""}};
  JsonNode historicalData = JsonNode::object();
  const std::string failure = failureOf([&] {
    const std::int64_t now = historyClock.load()();
    if (arg->range < 0 || arg->range > 4) {
      // A range outside 0 to 4 is not thrown: the return leaves failure empty, so the reply
      // carries this error together with an empty historicalData object.
      result["error"] = "Range not defined";
      return;
    }
    backend::RpcResponse response;
    if (arg->range == 0) {
      response = backend::callPrivateRPC("wallet_getHourlyMarketValues",
                                         JsonNode::array({arg->tokenKey, arg->currency, 168, 1}));
    } else if (arg->range == 4) {
      response = backend::getDailyMarketValues(arg->tokenKey, arg->currency, 1, true, 12);
    } else {
      // On 15 March 2024 range 1 asks for 29 days, range 2 for 183 and range 3 for 366.
      response = backend::getDailyMarketValues(arg->tokenKey, arg->currency,
                                               historyDays(arg->range, now), false, 1);
    }
    historicalData = std::move(response.result);
  });
  // A reply has historicalData only when nothing was thrown; otherwise the key is missing, not
  // null.
  if (failure.empty()) {
    result["historicalData"] = std::move(historicalData);
  } else {
    // The backend's own text is not passed on.
    result["error"] = "Historical market value not found";
  }
  core::tasks::finish(*arg, result);
}

void prefetchParaswapSupportTask(std::string_view argEncoded) {
  const auto arg = decodePrefetchParaswapSupportTaskArg(argEncoded);
  if (!arg) return;
  JsonNode result = {{"chainId", arg->chainId}};
  const std::string failure = failureOf([&] {
    JsonNode supported;
    if (std::string error = backend::isChainSupportedForSwapViaParaswap(arg->chainId, supported);
        !error.empty())
      throw core::ValueError("failed" + error);
    // Turns a null or other non-boolean reply into a failure, so it is not taken for an answer
    // about support.
    if (!supported.is_boolean()) throw core::ValueError("unexpected response");
    result["supported"] = supported.get<bool>();
    result["error"] = "";
  });
  if (!failure.empty()) {
    LOG_ERROR(topics::tokenService, "prefetch paraswap chain support failed", "chainId",
              arg->chainId, "err", failure);
    // Built anew, so a failed reply has no supported key and the receiver can tell an unknown
    // answer from false.
    result = {{"chainId", arg->chainId}, {"error", failure}};
  }
  core::tasks::finish(*arg, result);
}

}  // namespace services::token
