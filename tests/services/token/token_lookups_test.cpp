// The token service's lookups: the caches first, the backend where a lookup needs it, and the
// coins known without the backend.
#include <gtest/gtest.h>

#include "global/text_helpers.h"
#include "libmirvok.h"
#include "services/token/app_tokens.h"
#include "token_fixture.h"

namespace services::token {
namespace {

using Strings = std::vector<std::string>;

const std::string kUsdOnOne = "1-0x5d5a00000000000000000000000000000000aa01";
const std::string kUsdOnTen = "10-0x5d5a00000000000000000000000000000000bb0a";

using TokenLookups = testing::TokenServiceTest;

TEST_F(TokenLookups, ATextWithoutATokenKeyAsksNothing) {
  for (const char* text : {"eth-native", "", "  ", "1-abc", "usd-stable"})
    EXPECT_FALSE(service->getTokenByKey(text)) << text;
  EXPECT_TRUE(service->getTokensByGroupKey("usd-stable").empty());
  EXPECT_EQ(methods(), Strings{});
}

TEST_F(TokenLookups, AKeyNotCachedIsFetchedOnceAndKeptAsAsked) {
  // Upper-case X after the dash: still a token key, kept under the text as passed.
  const std::string asked = "1-0X5D5A00000000000000000000000000000000AA01";
  const auto token = service->getTokenByKey(asked);
  ASSERT_TRUE(token);
  EXPECT_EQ(token->key, kUsdOnOne);
  EXPECT_EQ(token->groupKey, "usd-stable");
  EXPECT_EQ(paramsOf("wallet_getTokensByKeys"),
            std::vector<JsonNode>{JsonNode::parse("[[\"" + asked + "\"]]")});
  EXPECT_TRUE(service->tokensOfInterestByKey().contains(asked));
  ASSERT_EQ(service->groupsOfInterest().size(), 1u);
  EXPECT_EQ(service->groupsOfInterest()[0]->key, "usd-stable");
  EXPECT_EQ(service->getTokenByKey(asked), token);
  EXPECT_EQ(methods().size(), 1u);

  // A key the backend does not know gives none and keeps nothing.
  EXPECT_FALSE(service->getTokenByKey("1-0xdead"));
  EXPECT_FALSE(service->tokensOfInterestByKey().contains("1-0xdead"));
}

TEST_F(TokenLookups, GroupKeysChainsAndTheAllTokensTable) {
  service->refreshTokens();
  deliverResults(1);
  takeResults(1);  // the details the refresh asked for
  const auto usd = service->getTokensByGroupKey("usd-stable");
  ASSERT_EQ(usd.size(), 2u);
  EXPECT_EQ(usd[1]->key, kUsdOnTen);
  EXPECT_EQ(service->getTokenByGroupKeyAndChainId("usd-stable", 10)->key, kUsdOnTen);
  EXPECT_FALSE(service->getTokenByGroupKeyAndChainId("usd-stable", 42161));
  mark();
  // The native coin of the chain whichever native group key was asked for.
  const auto coin = service->getTokenByGroupKeyAndChainId("bsc-native", 1);
  ASSERT_TRUE(coin);
  EXPECT_EQ(coin->groupKey, "eth-native");
  EXPECT_EQ(coin->chainId, 1);
  EXPECT_EQ(service->getTokenByGroupKeyAndChainId("bsc-native", 56)->symbol, "BNB");
  EXPECT_EQ(service->getTokenByGroupKeyAndChainId("mirvok", 8453)->address, appTokenAddress(8453));
  EXPECT_FALSE(service->getTokenByGroupKeyAndChainId("mirvok-test-token", 97));
  EXPECT_FALSE(service->getTokenByGroupKeyAndChainId("eth-native", 0));
  EXPECT_EQ(methods(), Strings{});

  // By key or group key: the group's first token, else the whole list from the backend.
  EXPECT_EQ(service->getTokenByKeyOrGroupKeyFromAllTokens("usd-stable")->key, kUsdOnOne);
  EXPECT_EQ(service->getTokenByKeyOrGroupKeyFromAllTokens(kUsdOnTen)->key, kUsdOnTen);
  EXPECT_EQ(methods(), Strings{});
  EXPECT_FALSE(service->getTokenByKeyOrGroupKeyFromAllTokens("no-such-group"));
  EXPECT_EQ(methods(), Strings{"wallet_getAllTokens"});
}

TEST_F(TokenLookups, BackendLookupsAndTheirFailures) {
  EXPECT_EQ(service->getAllTokens().size(), 10u);
  EXPECT_EQ(service->getTokensByChain(10).size(), 2u);
  EXPECT_EQ(paramsOf("wallet_getTokensByChain").at(0).dump(), "[10]");
  const auto mandatory = service->getMandatoryTokenKeys();
  EXPECT_EQ(mandatory.size(), 4u);
  EXPECT_EQ(mandatory.at(1), "1-" + global::asciiLower(appTokenAddress(1)));

  // Unreachable: "error: " and an empty list; a record refused is left out.
  standin_script_error("wallet_getAllTokens", -32000, "unreachable");
  EXPECT_TRUE(service->getAllTokens().empty());
  const auto errors = linesAt("ERR", "error: ");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("errDesription=\"failed"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("unreachable"), std::string::npos) << errors[0];
  standin_script_reply("wallet_getTokensByChain", R"({"jsonrpc":"2.0","id":1,"result":{}})");
  EXPECT_TRUE(service->getTokensByChain(1).empty());
  EXPECT_EQ(linesAt("ERR", "unexpected response").size(), 1u);
  standin_script_reply(
      "wallet_getTokensByChain",
      R"({"jsonrpc":"2.0","id":1,"result":[{"chainId":0,"address":"0xa"},{"chainId":1,"address":"0xb"}]})");
  EXPECT_EQ(service->getTokensByChain(1).size(), 1u);
  EXPECT_EQ(linesAt("WRN", "invalid token dto").size(), 1u);
}

}  // namespace
}  // namespace services::token
