// Route requests and their answers: what the router is asked, the error answers made during the
// call, and which answers reach "suggestedRoutesReady".
#include <gtest/gtest.h>

#include <cmath>

#include "global/text_helpers.h"
#include "libmirvok.h"
#include "transaction_fixture.h"

namespace services::transaction {
namespace {

using core::json::JsonNode;

using Extra = std::vector<std::pair<std::string, std::string>>;

class Routes : public testing::TransactionServiceTest {
 protected:
  // Asks with the fixture's two addresses. By default the route stays on chain 1 and names no
  // destination token, so a test spells out just what it varies.
  void ask(std::string_view uuid, SendType type, std::string_view token, std::string_view amountIn,
           std::int64_t fromChain = 1, std::int64_t toChain = 1, std::string_view toToken = "",
           const Extra& extra = {}) {
    transactions->suggestedRoutes(uuid, type, testing::kFrom, testing::kTo, token, false, amountIn,
                                  toToken, "0", fromChain, toChain, 0.5, extra);
  }
  // Gives the first parameter of the newest route request, or a null node if none was recorded. It
  // can be read straight after ask(), as the request is on record by the time that call returns.
  JsonNode lastRequest() {
    const auto params = paramsOf("wallet_getSuggestedRoutesAsync");
    return params.empty() ? JsonNode() : params.back()[0];
  }
  // Expects a single answer since the last mark(). The check does not end the test, so the result
  // may be null and callers assert on it.
  std::shared_ptr<SuggestedRoutesArgs> onlyAnswer() {
    const auto answers = recorded<SuggestedRoutesArgs>("suggestedRoutesReady");
    EXPECT_EQ(answers.size(), 1u);
    return answers.empty() ? nullptr : answers.back();
  }
};

TEST_F(Routes, TheRequestCarriesHexAmountsResolvedKeysAndCompletedExtras) {
  ask("u1", SendType::Transfer, "usd-stable", "1000", 1, 1, "",
      {{"username", "alice"}, {"packID", "7"}});
  const JsonNode request = lastRequest();
  // 1000 is 0x3e8 in hex, and the fixed "0" for the other amount becomes 0x0.
  EXPECT_EQ(request["amountIn"], "0x3e8");
  EXPECT_EQ(request["amountOut"], "0x0");
  EXPECT_EQ(request["tokenKey"], testing::kUsdOnOne);
  // No destination token was named, so the source token's group is looked up on the destination
  // chain, here the same one.
  EXPECT_EQ(request["toTokenKey"], testing::kUsdOnOne);
  EXPECT_EQ(request["gasFeeMode"], 0);
  EXPECT_EQ(request["username"], "alice.mirvok.eth");
  EXPECT_EQ(request["packID"], "7");
  EXPECT_TRUE(request["communityRouteInputParams"].is_null());
  EXPECT_EQ(transactions->lastRequestForSuggestedRoutes().first, "u1");

  // A registration's name is the full name under the subdomain its check asked about; the
  // others complete the name the user holds, a name ending in ".eth" staying itself.
  const struct {
    SendType type;
    const char* typed;
    const char* sent;
  } names[] = {
      {SendType::ENSRegister, "alice", "alice.mirvok.eth"},
      {SendType::ENSRegister, "famous.eth", "famous.eth.mirvok.eth"},
      {SendType::ENSRegister, "alice.mirvok.eth", "alice.mirvok.eth.mirvok.eth"},
      {SendType::ENSRelease, "famous.eth", "famous.eth"},
      {SendType::ENSRelease, "alice", "alice.mirvok.eth"},
      {SendType::ENSSetPubKey, "famous.eth", "famous.eth"},
      {SendType::ENSSetPubKey, "alice.mirvok.eth", "alice.mirvok.eth"},
  };
  for (const auto& name : names) {
    SCOPED_TRACE(name.typed);
    ask("u-ens", name.type, "usd-stable", "0", 1, 1, "", {{"username", name.typed}});
    EXPECT_EQ(lastRequest()["username"], name.sent);
  }

  struct Case {
    SendType type;
    std::string token, toToken;
    std::int64_t toChain;
    std::string tokenKey, toTokenKey;
  };
  // Each case leaves from chain 1. Group keys such as "usd-stable" turn into the key of that token
  // on a given chain, so the bridge to chain 10 ends with a different key than it started with.
  const Case cases[] = {
      // Collectible keys go unchanged.
      {SendType::ERC721Transfer, "1+0xabc+7", "", 1, "1+0xabc+7", "1+0xabc+7"},
      // A bridge finds the same group on the destination chain.
      {SendType::Bridge, "usd-stable", "", 10, testing::kUsdOnOne, testing::kUsdOnTen},
      // A swap to the token itself is a swap to nothing else.
      {SendType::Swap, "usd-stable", "usd-stable", 1, testing::kUsdOnOne, testing::kUsdOnOne},
      {SendType::Swap, "usd-stable", "eth-native", 1, testing::kUsdOnOne, testing::kEthOnOne},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.token + " -> " + c.toToken);
    ask("u2", c.type, c.token, "1", 1, c.toChain, c.toToken);
    EXPECT_EQ(lastRequest()["tokenKey"], c.tokenKey);
    EXPECT_EQ(lastRequest()["toTokenKey"], c.toTokenKey);
  }
  // An error found during the call would have been announced by now, so an empty list shows that
  // none of the requests above was turned down.
  EXPECT_TRUE(recorded<SuggestedRoutesArgs>("suggestedRoutesReady").empty());
}

TEST_F(Routes, AFailedRequestAnswersAtOnceWithItsError) {
  struct Case {
    SendType type;
    std::string token, amount, toToken;
    std::int64_t fromChain, toChain;
    Extra extra;
    std::string description;
  };
  // The cases cover a source token missing on its chain, a destination token missing by name or by
  // chain, an extra key that is not accepted ("pack", where "packID" is), an amount that is no
  // number, and two unusable names, one with a space and one 5000 characters long.
  const Case cases[] = {
      {SendType::Transfer,
       "G",
       "1",
       "",
       10,
       10,
       {},
       "no token (from) found for group key: G and chain id: 10"},
      {SendType::Swap,
       "usd-stable",
       "1",
       "nothing",
       1,
       1,
       {},
       "no token (to) found for group key: nothing and chain id: 1"},
      {SendType::Bridge,
       "usd-stable",
       "1",
       "",
       1,
       42161,
       {},
       "no token (to) found for group key: usd-stable and chain id: 42161"},
      {SendType::Transfer,
       "usd-stable",
       "1",
       "",
       1,
       1,
       {{"pack", "1"}},
       "Invalid key in extraParamsTable"},
      {SendType::Transfer, "usd-stable", "12a", "", 1, 1, {}, "invalid amount: 12a"},
      // A name the ENS would refuse is not sent to be registered.
      {SendType::ENSRegister,
       "usd-stable",
       "1",
       "",
       1,
       1,
       {{"username", "a b"}},
       "the username is no valid ENS name"},
      {SendType::ENSRegister,
       "usd-stable",
       "1",
       "",
       1,
       1,
       {{"username", std::string(5000, 'x')}},
       "the username is no valid ENS name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    // Starts the count afresh, so that onlyAnswer() sees this case's answer and not those of
    // earlier rounds.
    mark();
    ask("bad", c.type, c.token, c.amount, c.fromChain, c.toChain, c.toToken, c.extra);
    // No signals are passed first: the error answer is made inside the call itself, with code -1
    // and no routes.
    const auto answer = onlyAnswer();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->uuid, "bad");
    EXPECT_EQ(answer->errCode, "-1");
    EXPECT_EQ(answer->errDescription, c.description);
    EXPECT_TRUE(answer->routes.empty());
    EXPECT_TRUE(answer->suggestedRoutes.best.empty());
    // A request that fails these checks must not reach the router, or a second answer could follow
    // the error.
    EXPECT_TRUE(paramsOf("wallet_getSuggestedRoutesAsync").empty());
  }
  // Log lines are not reset by mark(), so this counts one for each case of the whole loop.
  EXPECT_EQ(errorLines("suggestedRoutes").size(), std::size(cases));
}

TEST_F(Routes, OnlyTheAnswerToTheLastRequestIsPassedOnButEveryPriceIsKept) {
  // Without funds the router would answer with an error instead of a route, as the next test
  // shows.
  fundNativeCoin(testing::kFrom, 1);
  ask("first", SendType::Transfer, "eth-native", "1000");
  // Both requests go out before any signal is passed, so by the time the first answer is handled
  // "second" is already the current uuid.
  ask("second", SendType::Transfer, "eth-native", "2000");
  passSignals();
  const auto answer = onlyAnswer();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->uuid, "second");
  EXPECT_EQ(answer->errCode, "");
  ASSERT_EQ(answer->routes.size(), 1u);
  EXPECT_EQ(answer->routes[0]->processorName, "Transfer");
  // The amount tells the two requests apart: 2000 belongs to the second, 1000 to the first.
  EXPECT_EQ(answer->routes[0]->amountIn, core::types::UInt256(2000));
  ASSERT_EQ(answer->suggestedRoutes.best.size(), 1u);
  EXPECT_TRUE(answer->suggestedRoutes.best[0]->isFirstSimpleTx);
  EXPECT_FALSE(answer->suggestedRoutes.rawBest.empty());
  // The stale answer made no log line; both brought the price, which changed the table once.
  EXPECT_TRUE(errorLines("uuid mismatch").empty());
  EXPECT_EQ(service->tokenPriceTable().at(testing::kEthOnOne), 3000.5);
  EXPECT_EQ(recorded<backend::Args>("tokensMarketValuesUpdated").size(), 1u);

  // A record handed on for a stale uuid is logged and dropped.
  auto stale = std::make_shared<SuggestedRoutesArgs>();
  stale->uuid = "first";
  transactions->suggestedRoutesReady(stale);
  EXPECT_EQ(recorded<SuggestedRoutesArgs>("suggestedRoutesReady").size(), 1u);
  EXPECT_EQ(errorLines("cannot emit suggested routes ready signal, uuid mismatch").size(), 1u);

  // Stopping leaves the request current: its answer still comes through.
  transactions->stopSuggestedRoutesAsyncCalculation();
  EXPECT_EQ(methods().back(), "wallet_stopSuggestedRoutesAsyncCalculation");
  // Re-evaluating under the same uuid brings a second answer. With no mark() in between, the
  // recorded count goes from 1 to 2.
  transactions->reevaluateRouterPath("second", "Transfer", 1, false);
  // The answer can only follow the call, so the test waits for it before passing signals on.
  waitForCall("wallet_reevaluateRouterPath");
  passSignals();
  EXPECT_EQ(recorded<SuggestedRoutesArgs>("suggestedRoutesReady").size(), 2u);
}

// This error comes from the router as a signal, so it carries the router's own code and not the -1
// of a request that failed during the call.
TEST_F(Routes, WithoutTheNativeCoinTheRouterAnswersItsError) {
  ask("poor", SendType::Transfer, "eth-native", "1");
  passSignals();
  const auto answer = onlyAnswer();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->errCode, "WR-002");
  // The description is itself JSON text. Parsing it keeps the comparison free of key order and
  // spacing.
  EXPECT_EQ(JsonNode::parse(answer->errDescription), (JsonNode{{"chainId", 1}, {"token", "ETH"}}));
  EXPECT_TRUE(answer->routes.empty());
}

TEST_F(Routes, ACommunityRequestSupersedesASendAndIsPriced) {
  fundNativeCoin(testing::kFrom, 1);
  ask("send", SendType::Transfer, "eth-native", "1");
  // Sends and community requests share one current uuid, so this call makes the answer to "send"
  // stale and only "fees" is announced.
  transactions->suggestedCommunityRoutes("fees", SendType::CommunityDeployOwnerToken, 1,
                                         testing::kFrom, "0xcommunity", "", {}, {}, {}, "sig",
                                         JsonNode::object(), JsonNode::object(), nullptr);
  const JsonNode request = lastRequest();
  // The community call takes neither a recipient nor a token. The request is filled with the
  // address of zeros and the native coin of the chain.
  EXPECT_EQ(request["addrTo"], "0x0000000000000000000000000000000000000000");
  EXPECT_EQ(request["tokenKey"], testing::kEthOnOne);
  EXPECT_EQ(request["communityRouteInputParams"]["communityID"], "0xcommunity");
  EXPECT_TRUE(request["communityRouteInputParams"]["deploymentParameters"].is_null());
  passSignals();
  const auto answer = onlyAnswer();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->uuid, "fees");
  EXPECT_EQ(answer->sendType, SendType::CommunityDeployOwnerToken);
  ASSERT_EQ(answer->costPerPath.size(), 1u);
  // 100000 gas at 2 gwei, the ether price the answer brought.
  EXPECT_DOUBLE_EQ(answer->costPerPath[0].costNativeCryptoCurrency->getAmount(), 0.0002);
  // 0.0002 ether at 3000.5 is 0.6001 dollars. The price arrives with this same answer, so it has
  // to be stored before the costs are worked out.
  EXPECT_DOUBLE_EQ(answer->costPerPath[0].costFiatCurrency->getAmount(), 0.0002 * 3000.5);
  const std::string& key = answer->costPerPath[0].contractUniqueKey;
  EXPECT_EQ(key.substr(0, 2), "1_");
  EXPECT_EQ(key, global::joinWithUnderscore(1, answer->routes[0]->usedContractAddress));
  // Dropping "0x" from the address and "1_0x" from the key leaves the same digits. They differ
  // because the key is in lower case, which proves that the address came in mixed case.
  EXPECT_NE(answer->routes[0]->usedContractAddress.substr(2), key.substr(4));  // mixed case
  ASSERT_TRUE(answer->totalCostNativeCryptoCurrency);
  EXPECT_DOUBLE_EQ(answer->totalCostNativeCryptoCurrency->getAmount(), 0.0002);
}

}  // namespace
}  // namespace services::transaction
