// Token preferences kept by the stand-in per profile, and swap support per chain with its cache
// and prefetch.
#include <gtest/gtest.h>

#include <limits>

#include "libmirvok.h"
#include "token_fixture.h"

namespace services::token {
namespace {

using Strings = std::vector<std::string>;

class TokenPreferences : public testing::TokenServiceTest {
 protected:
  void SetUp() override {
    TokenServiceTest::SetUp();
    record({tokenPreferencesUpdated});
  }
  // The update is refused: nothing is sent and one ERROR line says so, which this gives.
  std::string refusedUpdate(const std::string& text) {
    clearConsole();
    service->updateTokenPreferences(text);
    EXPECT_EQ(methods(), Strings{});
    const auto errors = linesAt("ERR", "procName=updateTokenPreferences");
    EXPECT_EQ(errors.size(), 1u);
    return errors.empty() ? std::string() : errors[0];
  }
};

TEST_F(TokenPreferences, TheHeldTextAnswersOnceFetched) {
  EXPECT_EQ(service->tokenPreferencesJson(), "");
  EXPECT_EQ(service->getTokenPreferencesJson(), "[]");
  EXPECT_EQ(service->getTokenPreferencesJson(), "[]");
  EXPECT_EQ(methods(), Strings{"accounts_getTokenPreferences"});
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(TokenPreferences, AnUpdateIsSentWholeAndFetchedBack) {
  service->updateTokenPreferences(
      R"([{"key":"eth-native","position":1,"groupPosition":0,"visible":true,"extra":1},)"
      R"({"key":"usd-stable","position":2,"visible":false,"communityId":"c"}])");
  EXPECT_EQ(methods(),
            (Strings{"accounts_updateTokenPreferences", "accounts_getTokenPreferences"}));
  EXPECT_EQ(paramsOf("accounts_updateTokenPreferences").at(0).dump(),
            R"([[{"key":"eth-native","position":1,"groupPosition":0,"visible":true,)"
            R"("communityId":""},{"key":"usd-stable","position":2,"groupPosition":0,)"
            R"("visible":false,"communityId":"c"}]])");
  EXPECT_EQ(events.size(), 1u);
  EXPECT_EQ(service->tokenPreferencesTable().at("usd-stable").communityId, "c");
  EXPECT_NE(service->getTokenPreferencesJson().find("usd-stable"), std::string::npos);

  // A key gone from the backend's list keeps its last record here.
  service->updateTokenPreferences(R"([{"key":"eth-native","position":3}])");
  EXPECT_EQ(service->getTokenPreferencesJson().find("usd-stable"), std::string::npos);
  EXPECT_TRUE(service->tokenPreferencesTable().contains("usd-stable"));
  EXPECT_EQ(service->tokenPreferencesTable().at("eth-native").position, 3);
}

TEST_F(TokenPreferences, UpdatesThatFailChangeNothing) {
  service->getTokenPreferencesJson();
  mark();
  service->updateTokenPreferences("not json");
  EXPECT_EQ(methods(), Strings{});
  service->updateTokenPreferences(R"([{"key":1}])");
  EXPECT_EQ(methods(), Strings{});
  standin_script_error("accounts_updateTokenPreferences", -32000, "read only");
  service->updateTokenPreferences("[]");
  EXPECT_EQ(methods(), Strings{"accounts_updateTokenPreferences"});
  EXPECT_TRUE(events.empty());
  const auto errors = linesAt("ERR", "procName=updateTokenPreferences");
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[2].find("errName=RpcException"), std::string::npos) << errors[2];

  // A failed fetch leaves "[]" and still tells the screen.
  standin_script_error("accounts_getTokenPreferences", -32000, "closed");
  service->fetchTokenPreferences();
  EXPECT_EQ(service->tokenPreferencesJson(), "[]");
  EXPECT_EQ(events.size(), 1u);
  EXPECT_EQ(linesAt("ERR", "procName=fetchTokenPreferences").size(), 1u);
}

// Only a list is a list of preferences: any other JSON is refused as text that is not JSON is,
// and nothing is sent (an empty list sent would erase every stored preference).
TEST_F(TokenPreferences, PreferencesThatAreNoListAreRefused) {
  service->getTokenPreferencesJson();
  mark();
  clearConsole();
  service->updateTokenPreferences("not json");
  const auto notJson = linesAt("ERR", "procName=updateTokenPreferences");
  ASSERT_EQ(notJson.size(), 1u);
  const std::string kind = notJson[0].substr(notJson[0].find("errName="));
  const std::string errName = kind.substr(0, kind.find(' '));
  for (const char* text : {"{}", "null", R"({"key":"eth-native","position":1})", R"("[]")", "5"}) {
    SCOPED_TRACE(text);
    const std::string error = refusedUpdate(text);
    EXPECT_NE(error.find(errName), std::string::npos) << error;
  }
  EXPECT_TRUE(events.empty());
}

// A record without a key, or with an empty one, would be stored under the empty key and the
// list it goes in erases every stored preference: the whole list is refused, nothing is sent.
TEST_F(TokenPreferences, RecordsWithoutAKeyAreRefusedAndTheStoredOnesStay) {
  service->updateTokenPreferences(R"([{"key":"eth-native","position":1,"visible":true}])");
  const std::string stored = service->getTokenPreferencesJson();
  ASSERT_NE(stored.find("eth-native"), std::string::npos);
  mark();
  for (const char* text : {"[{}]", R"([{"key":""}])", R"([{"key":"eth-native","position":2},{}])",
                           R"([{"position":1,"visible":true}])",
                           R"([{"key":"eth-native"},{"key":"","visible":true}])"}) {
    SCOPED_TRACE(text);
    const std::string error = refusedUpdate(text);
    EXPECT_NE(error.find("errName=ValueError"), std::string::npos) << error;
  }
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(service->getTokenPreferencesJson(), stored);
  EXPECT_EQ(service->tokenPreferencesTable().at("eth-native").position, 1);
  service->fetchTokenPreferences();
  EXPECT_EQ(service->tokenPreferencesJson(), stored);
}

// A group without stored preferences shows the largest 64-bit integer as its position, which
// JavaScript holds and writes as 2^63: at or past the range it is that unset position again.
// Any other number outside the integers is still refused.
TEST_F(TokenPreferences, APositionPastTheRangeIsTheUnsetOne) {
  const std::string unset = "9223372036854775807";
  for (const char* past : {"9223372036854776000", "9223372036854775808", "18446744073709551615",
                           "9.223372036854776e18", "1e300"}) {
    SCOPED_TRACE(past);
    mark();
    service->updateTokenPreferences(R"([{"key":"eth-native","position":)" + std::string(past) +
                                    R"(,"groupPosition":)" + past + R"(,"visible":false}])");
    const auto sent = paramsOf("accounts_updateTokenPreferences");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].dump(), R"([[{"key":"eth-native","position":)" + unset +
                                  R"(,"groupPosition":)" + unset +
                                  R"(,"visible":false,"communityId":""}]])");
    EXPECT_EQ(service->tokenPreferencesTable().at("eth-native").position,
              std::numeric_limits<std::int64_t>::max());
  }
  for (const char* other : {"1.5", "-9223372036854775809", "-1e300", "\"1\""}) {
    SCOPED_TRACE(other);
    mark();
    refusedUpdate(R"([{"key":"eth-native","position":)" + std::string(other) + "}]");
  }
}

using SwapSupport = testing::TokenServiceTest;

TEST_F(SwapSupport, TheCacheAsksEachChainOnce) {
  EXPECT_TRUE(service->isChainSupportedForSwapViaParaswapCached(10));
  EXPECT_TRUE(service->isChainSupportedForSwapViaParaswapCached(10));
  EXPECT_FALSE(service->isChainSupportedForSwapViaParaswapCached(11155111));
  EXPECT_EQ(paramsOf("wallet_isChainSupportedForSwapViaParaswap").size(), 2u);

  for (std::int64_t chainId : {0, -3}) {
    EXPECT_FALSE(service->isChainSupportedForSwapViaParaswapCached(chainId));
    EXPECT_FALSE(service->chainsSupportedForSwapViaParaswap().contains(chainId));
  }
  EXPECT_EQ(linesAt("WRN", "invalid chainId").size(), 2u);
  EXPECT_EQ(paramsOf("wallet_isChainSupportedForSwapViaParaswap").size(), 2u);
}

TEST_F(SwapSupport, UnexpectedAnswersAreFalseUntilAPrefetchCorrectsThem) {
  standin_script_reply("wallet_isChainSupportedForSwapViaParaswap",
                       R"({"jsonrpc":"2.0","id":1,"result":"yes"})");
  EXPECT_FALSE(service->isChainSupportedForSwapViaParaswapCached(1));
  standin_script_reply("wallet_isChainSupportedForSwapViaParaswap", R"({"jsonrpc":"2.0","id":1})");
  EXPECT_FALSE(service->isChainSupportedForSwapViaParaswap(10));
  EXPECT_EQ(linesAt("ERR", "errDesription=\"unexpected response\"").size(), 1u);
  EXPECT_EQ(linesAt("ERR", "errDesription=\"failedno result\"").size(), 1u);
  EXPECT_FALSE(service->isChainSupportedForSwapViaParaswapCached(1));

  // Three enabled chains: three tasks in list order, cached or not.
  service->prefetchParaswapSupport();
  deliverResults(3);
  EXPECT_EQ(paramsOf("wallet_isChainSupportedForSwapViaParaswap").size(), 5u);
  EXPECT_TRUE(service->isChainSupportedForSwapViaParaswapCached(1));

  // A prefetch that failed leaves the table as it was.
  standin_script_error("wallet_isChainSupportedForSwapViaParaswap", -32000, "down");
  service->prefetchParaswapSupport();
  deliverResults(3);
  EXPECT_TRUE(service->chainsSupportedForSwapViaParaswap().at(1));
  EXPECT_EQ(linesAt("ERR", "prefetch paraswap chain support failed").size(), 1u);
  callSlot("prefetchParaswapSupportRetrieved", R"({"chainId":1,"supported":false,"error":"x"})");
  callSlot("prefetchParaswapSupportRetrieved", R"({"chainId":"1","supported":false})");
  EXPECT_TRUE(service->chainsSupportedForSwapViaParaswap().at(1));
  callSlot("prefetchParaswapSupportRetrieved", R"({"chainId":1,"supported":7})");
  EXPECT_FALSE(service->chainsSupportedForSwapViaParaswap().at(1));
  callSlot("prefetchParaswapSupportRetrieved", "[]");
  EXPECT_EQ(linesAt("ERR", "prefetchParaswapSupportRetrieved").size(), 1u);
}

}  // namespace
}  // namespace services::token
