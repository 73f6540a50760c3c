// Market values, details and prices behind the debounced rebuild (driven by hand), and the
// price history of one token over its five ranges on a fixed date.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <ctime>

#include "backend/signals_manager.h"
#include "libmirvok.h"
#include "services/token/async_tasks.h"
#include "token_fixture.h"

namespace services::token {
namespace {

using Strings = std::vector<std::string>;

constexpr const char* kTick =
    R"({"type":"wallet","event":{"type":"wallet-tick-reload","accounts":[]}})";

class MarketData : public testing::TokenServiceTest {
 protected:
  void SetUp() override {
    TokenServiceTest::SetUp();
    record({tokensMarketValuesAboutToBeUpdated, tokensMarketValuesUpdated, tokensDetailsUpdated});
  }

  // init without its first refresh and swap answers: only the debouncer and the handlers.
  void initQuietly() {
    initService();
    takeResults(4);
    mark();
  }

  void tick() { backend::receiveSignal(*bus, kTick); }

  // The debouncer's two timer tasks run out.
  void runOutTheWait() {
    fireTimer();
    fireTimer();
  }

  std::string marketValues(const JsonNode& result, const std::string& error = "") {
    return JsonNode{{"tokenMarketValues", {{"jsonrpc", "2.0"}, {"id", 1}, {"result", result}}},
                    {"error", error}}
        .dump();
  }
  std::string prices(const JsonNode& result) {
    return JsonNode{{"tokensPrices", {{"result", result}}}, {"error", ""}}.dump();
  }
};

TEST_F(MarketData, TwoTicksAWhileApartGiveOneRebuild) {
  initQuietly();
  tick();
  EXPECT_EQ(timers.size(), 1u);
  tick();  // 300 ms later, inside the wait: absorbed
  bus->emit("currencyUpdated");
  EXPECT_EQ(timers.size(), 1u);
  fireTimer();
  EXPECT_EQ(timers.size(), 1u) << "half the wait is left";
  EXPECT_EQ(methods(), Strings{});
  fireTimer();
  auto results = takeResults(2);
  EXPECT_EQ(methods(), (Strings{"wallet_fetchMarketValues", "wallet_fetchPrices"}));
  EXPECT_EQ(paramsOf("wallet_fetchMarketValues").at(0).dump(), R"([[],"USD"])");
  EXPECT_EQ(paramsOf("wallet_fetchPrices").at(0).dump(), R"([[],["USD"]])");
  // The service starts out loading: no start event for its first rebuild.
  EXPECT_TRUE(events.empty());
  deliver({results[0]});
  EXPECT_TRUE(events.empty());
  deliver({results[1]});
  EXPECT_EQ(eventNames(), Strings{"tokensMarketValuesUpdated"});
  EXPECT_TRUE(service->hasMarketDetailsCache());
  EXPECT_TRUE(service->hasPriceValuesCache());
  EXPECT_EQ(service->tokenMarketValuesTable().size(), 7u);
  EXPECT_DOUBLE_EQ(service->tokenPriceTable().at("1-0x0000000000000000000000000000000000000000"),
                   3000.5);

  // From idle, a tick after the rebuild starts a new wait: one start event when the first fetch
  // is posted, one end event after the second result.
  events.clear();
  mark();
  tick();
  runOutTheWait();
  EXPECT_EQ(eventNames(), Strings{"tokensMarketValuesAboutToBeUpdated"});
  EXPECT_TRUE(service->tokensMarketDetailsLoading());
  EXPECT_TRUE(service->tokensPricesLoading());
  results = takeResults(2);
  deliver({results[0]});
  EXPECT_EQ(events.size(), 1u);
  deliver({results[1]});
  EXPECT_EQ(eventNames(),
            (Strings{"tokensMarketValuesAboutToBeUpdated", "tokensMarketValuesUpdated"}));
  EXPECT_EQ(paramsOf("wallet_fetchMarketValues").size(), 1u);
  EXPECT_FALSE(service->tokensMarketDetailsLoading());
  EXPECT_FALSE(service->tokensPricesLoading());
}

TEST_F(MarketData, OtherWalletSignalsDoNotRebuild) {
  initQuietly();
  backend::receiveSignal(*bus,
                         R"({"type":"wallet","event":{"type":"wallet-tick-check","accounts":[]}})");
  backend::receiveSignal(
      *bus,
      R"({"type":"wallet","event":{"type":"wallet-currency-tick-update-format","accounts":[]}})");
  EXPECT_TRUE(timers.empty());
}

TEST_F(MarketData, MarketValueResults) {
  const JsonNode entry = {{"MKTCAP", 10}, {"HIGHDAY", 2.5}, {"CHANGE24HOUR", -1}};
  // Nothing to take: the flag stays unset, the loading state still ends.
  for (const std::string& nothing :
       {JsonNode{{"tokenMarketValues", nullptr}, {"error", ""}}.dump(),
        JsonNode{{"tokenMarketValues", {{"id", 1}}}, {"error", ""}}.dump(),
        marketValues(nullptr)}) {
    callSlot("tokensMarketValuesRetrieved", nothing);
    EXPECT_FALSE(service->hasMarketDetailsCache()) << nothing;
    EXPECT_FALSE(service->tokensMarketDetailsLoading()) << nothing;
  }
  // A third entry that is not a record keeps the first two; the flag stays unset.
  callSlot("tokensMarketValuesRetrieved",
           marketValues({{"1-0xa", entry}, {"1-0xb", entry}, {"1-0xc", {{"MKTCAP", "big"}}}}));
  EXPECT_EQ(service->tokenMarketValuesTable().size(), 2u);
  EXPECT_DOUBLE_EQ(service->tokenMarketValuesTable().at("1-0xb").highDay, 2.5);
  EXPECT_DOUBLE_EQ(service->tokenMarketValuesTable().at("1-0xb").change24hour, -1);
  EXPECT_FALSE(service->hasMarketDetailsCache());
  EXPECT_EQ(linesAt("ERR", "error: ").size(), 1u);
  // An error of white space is no error; an empty result sets the flag.
  callSlot("tokensMarketValuesRetrieved", marketValues(JsonNode::object(), " \t\r\n\v\f"));
  EXPECT_TRUE(service->hasMarketDetailsCache());
  callSlot("tokensMarketValuesRetrieved", marketValues(JsonNode::object(), "boom"));
  const auto errors = linesAt("ERR", "Error getting tokens market values: boom");
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(MarketData, PricesInTheUsersCurrency) {
  callSlot("tokensPricesRetrieved", prices({{"1-0xa", {{"usd", 1.5}, {"EUR", 2.0}}},
                                            {"1-0xb", {{"USD", 3}}},
                                            {"1-0xc", {{"EUR", 9.0}}}}));
  EXPECT_DOUBLE_EQ(service->tokenPriceTable().at("1-0xa"), 1.5);
  EXPECT_DOUBLE_EQ(service->tokenPriceTable().at("1-0xb"), 3.0);
  EXPECT_FALSE(service->tokenPriceTable().contains("1-0xc"));
  EXPECT_TRUE(service->hasPriceValuesCache());
  // A price that is not a number leaves the valid one in place.
  callSlot("tokensPricesRetrieved", prices({{"1-0xa", {{"USD", "1.7"}}}, {"1-0xb", {{"USD", 4}}}}));
  EXPECT_DOUBLE_EQ(service->tokenPriceTable().at("1-0xa"), 1.5);
  EXPECT_DOUBLE_EQ(service->tokenPriceTable().at("1-0xb"), 4.0);
  callSlot("tokensPricesRetrieved", prices({{"1-0xa", 1.9}}));
  EXPECT_EQ(linesAt("ERR", "error: ").size(), 1u);
  EXPECT_DOUBLE_EQ(service->tokenPriceTable().at("1-0xa"), 1.5);
}

TEST_F(MarketData, DetailsAlwaysEndWithTheirEvent) {
  service->fetchTokensDetails();
  deliverResults(1);
  EXPECT_EQ(eventNames(), Strings{"tokensDetailsUpdated"});
  EXPECT_FALSE(service->tokensDetailsLoading());
  EXPECT_EQ(
      service->tokenDetailsTable().at("10-0x0000000000000000000000000000000000000000").description,
      "Ether on chain 10");
  standin_script_error("wallet_fetchTokenDetails", -32000, "rate limited");
  service->fetchTokensDetails();
  deliverResults(1);
  EXPECT_EQ(events.size(), 2u);
  const auto errors =
      linesAt("ERR", "Error getting tokens details: Error fetching token details: ");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(service->tokenDetailsTable().size(), 7u);
}

// 2025-04-10T10:00:00Z and 2024-06-15T10:00:00Z.
std::int64_t tenthOfApril2025() {
  return 1744279200;
}
std::int64_t june2024() {
  return 1718445600;
}

class PriceHistory : public testing::TokenServiceTest {
 protected:
  void SetUp() override {
    TokenServiceTest::SetUp();
    const char* tz = std::getenv("TZ");
    if (tz != nullptr) oldTz_ = tz;
    hadTz_ = tz != nullptr;
    ::setenv("TZ", "Europe/Berlin", 1);
    ::tzset();
    record({tokenHistoricalDataLoaded});
  }
  void TearDown() override {
    setHistoryClock(nullptr);
    if (hadTz_) {
      ::setenv("TZ", oldTz_.c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
    TokenServiceTest::TearDown();
  }

  JsonNode resultOf(std::size_t index) {
    return JsonNode::parse(
        backend::argsAs<TokenHistoricalDataArgs>(events.at(index).second)->result);
  }

 private:
  std::string oldTz_;
  bool hadTz_ = false;
};

TEST_F(PriceHistory, EachRangeSendsItsOwnParams) {
  const std::string key = "1-0x0000000000000000000000000000000000000000";
  setHistoryClock(&tenthOfApril2025);
  for (std::int64_t range = 0; range <= 4; ++range)
    service->getHistoricalDataForToken(key, "USD", range);
  deliverResults(5);
  EXPECT_EQ(paramsOf("wallet_getHourlyMarketValues"),
            std::vector<JsonNode>{JsonNode::parse(R"([")" + key + R"(","USD",168,1])")});
  std::vector<std::string> daily;
  for (const auto& params : paramsOf("wallet_getDailyMarketValues"))
    daily.push_back(params.dump().substr(params.dump().find("USD") + 5));
  // March's 31 days, though the clocks moved forward within them; half of 2025 and all of it.
  EXPECT_EQ(daily, (Strings{"31,false,1]", "182,false,1]", "365,false,1]", "1,true,12]"}));
  ASSERT_EQ(events.size(), 5u);
  std::vector<std::int64_t> ranges;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const JsonNode result = resultOf(i);
    ranges.push_back(result["range"].get<std::int64_t>());
    EXPECT_EQ(result["tokenKey"], key);
    EXPECT_EQ(result["error"], "");
    EXPECT_TRUE(result["historicalData"].is_array());
    EXPECT_FALSE(result.contains("currency"));
  }
  EXPECT_EQ(ranges, (std::vector<std::int64_t>{0, 1, 2, 3, 4}));

  mark();
  setHistoryClock(&june2024);
  service->getHistoricalDataForToken(key, "EUR", 2);
  service->getHistoricalDataForToken(key, "EUR", 3);
  deliverResults(2);
  const auto params = paramsOf("wallet_getDailyMarketValues");
  ASSERT_EQ(params.size(), 2u);
  EXPECT_EQ(params[0][2], 183);
  EXPECT_EQ(params[1][2], 366);
}

TEST_F(PriceHistory, UndefinedRangesAndFailures) {
  for (std::int64_t range : {5, -1}) service->getHistoricalDataForToken("1-0xa", "USD", range);
  deliverResults(2);
  EXPECT_EQ(methods(), Strings{});
  for (std::size_t i : {0u, 1u})
    EXPECT_EQ(resultOf(i).dump().substr(resultOf(i).dump().find("error")),
              R"(error":"Range not defined","historicalData":{}})");

  standin_script_error("wallet_getHourlyMarketValues", -32000, "no data for 1-0xa");
  service->getHistoricalDataForToken("1-0xa", "USD", 0);
  deliverResults(1);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(resultOf(2).dump(),
            R"({"tokenKey":"1-0xa","range":0,"error":"Historical market value not found"})");

  callSlot("tokenHistoricalDataResolved", "[1]");
  callSlot("tokenHistoricalDataResolved", "{oops");
  EXPECT_EQ(events.size(), 3u);
  EXPECT_EQ(linesAt("INF", "prepared tokens are not a json object").size(), 2u);
}

TEST(HistoryDays, CalendarMonthsAndYears) {
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  const struct {
    std::int64_t range;
    std::int64_t now;
    std::int64_t days;
  } cases[] = {
      {1, 1741600800, 28},  // 10 March 2025: February
      {1, 1710064800, 29},  // 10 March 2024
      {1, 1754820000, 31},  // 10 August 2025: July
      {1, 1736935200, 31},  // 15 January 2025: December 2024
      {2, 1749981600, 182}, {3, 1749981600, 365}, {3, 4115527200, 365},  // 2100
      {3, 959853600, 366},                                               // 2000
  };
  for (const auto& c : cases) EXPECT_EQ(historyDays(c.range, c.now), c.days) << c.now;
  ::unsetenv("TZ");
  ::tzset();
}

}  // namespace
}  // namespace services::token
