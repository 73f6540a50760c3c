// The currency service over the stand-in and a token service: merging the backend's formats,
// the fallbacks of a format, and amounts in whole units.
#include <gtest/gtest.h>

#include "backend/signals_manager.h"
#include "libmirvok.h"
#include "services/currency/service.h"
#include "token/token_fixture.h"

namespace services::currency {
namespace {

using core::json::JsonNode;
using core::types::UInt256;
using services::testing::fake;
using Strings = std::vector<std::string>;

class CurrencyService : public token::testing::TokenServiceTest {
 protected:
  void SetUp() override {
    declare(Service::staticClassInfo());
    TokenServiceTest::SetUp();
    record({currencyFormatsUpdated});
    currency = newService(bus, pool, service, settingsService);
  }
  void TearDown() override {
    currency->release();
    TokenServiceTest::TearDown();
  }

  void fetched(const std::string& response) {
    fake().callSlot(currency->vptr(), "onAllCurrencyFormatsFetched", {response});
  }
  void cached(const std::string& response) {
    fake().callSlot(currency->vptr(), "onCachedCurrencyFormatsLoaded", {response});
  }
  static std::string formats(std::int64_t decimals) {
    return JsonNode{{"formats",
                     {{"usd",
                       {{"key", "usd"},
                        {"symbol", "$"},
                        {"displayDecimals", decimals},
                        {"stripTrailingZeroes", false}}}}}}
        .dump();
  }

  std::shared_ptr<Service> currency;
};

TEST_F(CurrencyService, FetchedFormatsReplaceCachedOnesOnlyFill) {
  const auto meta = fake().metaObjectOf(currency->vptr());
  ASSERT_TRUE(meta);
  EXPECT_EQ(meta->className, "Service");
  ASSERT_EQ(meta->slots.size(), 2u);
  EXPECT_EQ(meta->slots[0].name, "onCachedCurrencyFormatsLoaded");
  EXPECT_EQ(meta->slots[1].name, "onAllCurrencyFormatsFetched");
  EXPECT_EQ(meta->slots[1].parameters.at(0).name, "response");
  EXPECT_TRUE(currency->currencyFormatCache().empty());

  fetched(formats(2));
  auto usd = currency->getCurrencyFormat("usd");
  EXPECT_EQ(usd.symbol, "$");
  EXPECT_EQ(usd.displayDecimals, 2u);
  EXPECT_FALSE(usd.stripTrailingZeroes);
  EXPECT_EQ(events.size(), 1u);
  cached(formats(4));
  EXPECT_EQ(currency->getCurrencyFormat("usd").displayDecimals, 2u);
  fetched(formats(4));
  EXPECT_EQ(currency->getCurrencyFormat("usd").displayDecimals, 4u);
  EXPECT_EQ(events.size(), 3u);

  // Nothing to take: no change, no event; a member of the wrong kind takes its default.
  for (const char* nothing : {R"({"formats":null})", "{}", "[]", R"({"formats":[1]})"}) {
    fetched(nothing);
    cached(nothing);
  }
  EXPECT_EQ(events.size(), 3u);
  fetched(R"({"formats":{"eur":{"key":7,"symbol":"€","displayDecimals":-2},"gbp":"x"}})");
  EXPECT_EQ(currency->getCurrencyFormat("eur").key, "");
  EXPECT_EQ(currency->getCurrencyFormat("eur").displayDecimals, 0u);
  EXPECT_EQ(currency->getCurrencyFormat("gbp").symbol, "");
  EXPECT_EQ(currency->getCurrencyFormat("usd").displayDecimals, 4u) << "kept when not sent";

  fetched("{broken");
  EXPECT_EQ(events.size(), 4u);
  const auto errors = linesAt("ERR", "error onAllCurrencyFormatsFetched: ");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("errDescription="), std::string::npos) << errors[0];
  EXPECT_EQ(errors[0].find("topics="), std::string::npos) << errors[0];
}

TEST_F(CurrencyService, InitAsksForBothAndTheFetchWinsWhicheverComesFirst) {
  currency->init();
  auto results = takeResults(2);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(methods(),
            (Strings{"wallet_getCachedCurrencyFormats", "wallet_fetchAllCurrencyFormats"}));
  std::swap(results[0], results[1]);  // the fetch first, the stored formats late
  deliver(results);
  EXPECT_EQ(events.size(), 2u);
  EXPECT_EQ(currency->getCurrencyFormat("USD").displayDecimals, 2u);
  EXPECT_EQ(currency->getCurrencyFormat("GBP").symbol, "£");
  EXPECT_EQ(currency->getCurrencyFormat("EUR").symbol, "€");

  // Only the format tick fetches again.
  mark();
  backend::receiveSignal(
      *bus, R"({"type":"wallet","event":{"type":"wallet-tick-reload","accounts":[]}})");
  backend::receiveSignal(
      *bus,
      R"({"type":"wallet","event":{"type":"wallet-currency-tick-update-format","accounts":[]}})");
  deliverResults(1);
  EXPECT_EQ(methods(), Strings{"wallet_fetchAllCurrencyFormats"});

  standin_script_error("wallet_fetchAllCurrencyFormats", -32000, "offline");
  currency->fetchAllCurrencyFormats();
  deliverResults(1);
  EXPECT_EQ(events.size(), 1u) << "a failed fetch changes nothing and tells nobody";
  EXPECT_EQ(linesAt("ERR", "error fetchAllCurrencyFormatsTaskArg: ").size(), 1u);
}

TEST_F(CurrencyService, FormatsOfKeysTheBackendDidNotSend) {
  const auto empty = currency->getCurrencyFormat("");
  EXPECT_EQ(empty.key, "");
  EXPECT_EQ(empty.symbol, "");
  EXPECT_EQ(empty.displayDecimals, 0u);
  EXPECT_TRUE(empty.stripTrailingZeroes);

  const auto unknown = currency->getCurrencyFormat("CHF");
  EXPECT_EQ(unknown.key, "CHF");
  EXPECT_EQ(unknown.symbol, "CHF");
  EXPECT_EQ(unknown.displayDecimals, 8u);
  EXPECT_TRUE(unknown.stripTrailingZeroes);

  // A group of interest: its first token; a token key: that token. Never the token's decimals.
  service->refreshTokens();
  deliverResults(1);
  const auto eth = currency->getCurrencyFormat("eth-native");
  EXPECT_EQ(eth.key, "1-0x0000000000000000000000000000000000000000");
  EXPECT_EQ(eth.symbol, "ETH");
  EXPECT_EQ(eth.displayDecimals, 8u);
  const auto usds = currency->getCurrencyFormat("10-0x5D5A00000000000000000000000000000000BB0A");
  EXPECT_EQ(usds.key, "10-0x5d5a00000000000000000000000000000000bb0a");
  EXPECT_EQ(usds.symbol, "USDS");
  EXPECT_EQ(usds.displayDecimals, 8u);
  fetched(R"({"formats":{"eth-native":{"key":"eth-native","symbol":"Ξ","displayDecimals":4}}})");
  EXPECT_EQ(currency->getCurrencyFormat("eth-native").symbol, "Ξ");
}

TEST(ToFloatWithDecimals, WholeUnits) {
  const UInt256 tenTo30 = core::types::pow(10, 30);
  const struct {
    std::int64_t decimals;
    UInt256 amount;
    double expected;
  } cases[] = {
      {18, core::types::fromDecimal("1500000000000000000"), 1.5},
      {2, 123, 1.23},
      {0, 7, 7.0},
      {18, 0, 0.0},
      {30, tenTo30, 1.0},
      {30, core::types::fromDecimal("2500000000000000000000000000000"), 2.5},
      {6, core::types::pow(2, 200), 1.6069380442589903e54},
      {100, tenTo30, 1e-70},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(toFloatWithDecimals(c.decimals, c.amount), c.expected)
        << c.decimals << " " << core::types::toDecimal(c.amount);
}

}  // namespace
}  // namespace services::currency
