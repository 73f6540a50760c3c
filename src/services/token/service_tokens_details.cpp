// Market data by token key: market values, details and prices fetched on the pool and stored
// by their slots, the loading state that brackets a market-data rebuild, and a token's price
// history handed on to the screen unparsed.
#include <exception>
#include <utility>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/error.h"
#include "core/json/field_table.h"
#include "core/json/records/tokens.h"
#include "core/logging/log.h"
#include "core/tasks/start.h"
#include "dispatch/task_arg_for.h"
#include "global/text_helpers.h"
#include "services/token/async_tasks.h"
#include "services/token/service.h"
#include "services/token/task_args.h"

namespace services::token {

namespace topics = core::logging::topics;
using backend::guarded;
using core::json::DecodeSetting;
using core::json::records::TokensDetailsSlotResponse;
using core::json::records::TokensMarketValuesSlotResponse;
using core::json::records::TokensPricesSlotResponse;
using dispatch::taskArgFor;

namespace {

// The "result" of the reply a market-data task carried back; none when there is nothing to take.
const JsonNode* replyResult(const JsonNode& data) {
  if (!data.is_object()) return nullptr;
  auto it = data.find("result");
  if (it == data.end() || it->is_null()) return nullptr;
  return &*it;
}

// The members of a slot's result object, each a token key; none when the answer holds nothing.
template <class Response>
const JsonNode* entriesOf(const Response& response, const JsonNode& data,
                          std::string_view errorPrefix) {
  if (!global::isBlank(response.error))
    throw core::ValueError(std::string(errorPrefix) + response.error);
  const JsonNode* entries = replyResult(data);
  if (entries != nullptr && !entries->is_object())
    throw core::ValueError("the result is not an object");
  return entries;
}

void logSlotFailure(const std::string&, const std::string& text) {
  LOG_ERROR(topics::tokenService, "error: ", "errDesription", text);
}

// Stores each entry of a slot's result as a `Record` under its token key; true once every entry
// was stored (also none of an empty result), false when there was nothing to take or a failure
// (logged; the entries before it stay).
template <class Response, class Record>
bool storeEntries(const std::string& response, JsonNode Response::*data,
                  std::string_view errorPrefix, TableByText<Record>& table) {
  return guarded(
      [&] {
        const auto result = core::json::decode<Response>(response, DecodeSetting::lenient);
        const JsonNode* entries = entriesOf(result, result.*data, errorPrefix);
        if (entries == nullptr) return false;
        for (const auto& [key, value] : entries->items())
          table.insert_or_assign(key,
                                 core::json::decodeNode<Record>(value, DecodeSetting::lenient));
        return true;
      },
      [](const std::string& kind, const std::string& text) {
        logSlotFailure(kind, text);
        return false;
      });
}

// Posts the task, then sets the loading flags whether or not posting succeeded.
template <class Arg, class SetLoading>
void postMarketData(const core::tasks::ThreadPool& pool, const Arg& arg, SetLoading&& setLoading) {
  try {
    core::tasks::start(pool, arg);
  } catch (const std::exception&) {
    setLoading();
    throw;
  }
  setLoading();
}

}  // namespace

void Service::setMarketValuesLoading(bool pricesLoading, bool marketDetailsLoading) {
  const bool wasLoading = tokensPricesLoading_ || tokensMarketDetailsLoading_;
  tokensPricesLoading_ = pricesLoading;
  tokensMarketDetailsLoading_ = marketDetailsLoading;
  const bool isLoading = pricesLoading || marketDetailsLoading;
  if (!wasLoading && isLoading) backend::emit(*events_, tokensMarketValuesAboutToBeUpdated);
  if (wasLoading && !isLoading) backend::emit(*events_, tokensMarketValuesUpdated);
}

void Service::fetchTokensMarketValues() {
  auto arg = taskArgFor<FetchTokensMarketValuesTaskArg>(*this, &fetchTokensMarketValuesTask,
                                                        "tokensMarketValuesRetrieved");
  arg.currency = settingsService_->getCurrency();
  postMarketData(*threadpool_, arg, [this] { setMarketValuesLoading(tokensPricesLoading_, true); });
}

void Service::fetchTokensPrices() {
  auto arg =
      taskArgFor<FetchTokensPricesTaskArg>(*this, &fetchTokensPricesTask, "tokensPricesRetrieved");
  arg.currencies = {settingsService_->getCurrency()};
  postMarketData(*threadpool_, arg,
                 [this] { setMarketValuesLoading(true, tokensMarketDetailsLoading_); });
}

void Service::fetchTokensDetails() {
  core::tasks::start(*threadpool_, taskArgFor<FetchTokensDetailsTaskArg>(
                                       *this, &fetchTokensDetailsTask, "tokensDetailsRetrieved"));
}

void Service::tokensMarketValuesRetrieved(const std::string& response) {
  if (storeEntries(response, &TokensMarketValuesSlotResponse::tokenMarketValues,
                   "Error getting tokens market values: ", tokenMarketValuesTable_))
    hasMarketDetailsCache_ = true;
  setMarketValuesLoading(tokensPricesLoading_, false);
}

void Service::tokensPricesRetrieved(const std::string& response) {
  guarded(
      [&] {
        const auto result =
            core::json::decode<TokensPricesSlotResponse>(response, DecodeSetting::lenient);
        const JsonNode* entries =
            entriesOf(result, result.tokensPrices, "Error getting tokens prices: ");
        if (entries == nullptr) return;
        const std::string currency = global::asciiLower(settingsService_->getCurrency());
        for (const auto& [key, prices] : entries->items()) {
          if (!prices.is_object())
            throw core::ValueError("the prices of " + key + " are not an object");
          for (const auto& [code, price] : prices.items()) {
            // A price that is not a number leaves the one held before.
            if (global::asciiLower(code) != currency || !price.is_number()) continue;
            tokenPriceTable_.insert_or_assign(key, price.get<double>());
          }
        }
        hasPriceValuesCache_ = true;
      },
      logSlotFailure);
  setMarketValuesLoading(false, tokensMarketDetailsLoading_);
}

void Service::tokensDetailsRetrieved(const std::string& response) {
  tokensDetailsLoading_ = false;
  storeEntries(response, &TokensDetailsSlotResponse::tokensDetails,
               "Error getting tokens details: ", tokenDetailsTable_);
  backend::emit(*events_, tokensDetailsUpdated);
}

void Service::getHistoricalDataForToken(std::string_view tokenKey, std::string_view currency,
                                        std::int64_t range) {
  auto arg = taskArgFor<GetTokenHistoricalDataTaskArg>(*this, &getTokenHistoricalDataTask,
                                                       "tokenHistoricalDataResolved");
  arg.tokenKey = std::string(tokenKey);
  arg.currency = std::string(currency);
  arg.range = range;
  core::tasks::start(*threadpool_, arg);
}

void Service::tokenHistoricalDataResolved(const std::string& response) {
  const bool isObject = guarded([&] { return backend::readJsonValue(response).is_object(); },
                                [](const std::string&, const std::string&) { return false; });
  if (!isObject) {
    LOG_INFO(topics::tokenService, "prepared tokens are not a json object");
    return;
  }
  auto args = std::make_shared<TokenHistoricalDataArgs>();
  args->result = response;
  backend::emit(*events_, tokenHistoricalDataLoaded, args);
}

bool Service::storeTokenPrice(std::string_view key, double price) {
  const auto found = tokenPriceTable_.find(key);
  // NaN compares unequal to everything, itself included.
  if (found != tokenPriceTable_.end() && found->second == price) return false;
  tokenPriceTable_.insert_or_assign(std::string(key), price);
  return true;
}

}  // namespace services::token
