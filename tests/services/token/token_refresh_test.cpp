// The token service's start-up, its refresh with the empty-result and stale-result rules, the
// groups of one chain or of every network, and the token lists, over the stand-in's fixtures.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "backend/signals_manager.h"
#include "libmirvok.h"
#include "services/token/app_tokens.h"
#include "token_fixture.h"

namespace services::token {
namespace {

using testing::tokenJson;
using Strings = std::vector<std::string>;

constexpr const char* kRefreshed[] = {"tokensListUpdated", "tokenPreferencesUpdated"};

class TokenRefresh : public testing::TokenServiceTest {
 protected:
  void SetUp() override {
    TokenServiceTest::SetUp();
    record({tokensListUpdated, tokenPreferencesUpdated, tokenListsLoaded, groupsForChainLoaded,
            allTokenGroupsLoaded});
  }

  // A refresh result as the task writes it, for the service's latest request.
  std::string refreshResult(const JsonNode& interest, const JsonNode& all,
                            const JsonNode& preferences = JsonNode::array(),
                            const std::string& error = "") {
    return JsonNode{{"requestId", service->refreshTokensRequestId()},
                    {"tokensOfInterest", interest},
                    {"tokenPreferences", preferences},
                    {"allTokens", all},
                    {"error", error}}
        .dump();
  }

  Strings groupNames(const std::vector<TokenGroupItemPtr>& groups) {
    Strings out;
    for (const auto& group : groups) out.push_back(group->name);
    return out;
  }
};

TEST_F(TokenRefresh, TheQObjectFaceIsNineSlotsOfOneTextEach) {
  const auto meta = testing::fake().metaObjectOf(service->vptr());
  ASSERT_TRUE(meta);
  EXPECT_EQ(meta->className, "Service");
  EXPECT_TRUE(meta->signals.empty());
  EXPECT_TRUE(meta->properties.empty());
  Strings slots;
  for (const auto& slot : meta->slots) {
    slots.push_back(slot.name);
    ASSERT_EQ(slot.parameters.size(), 1u) << slot.name;
    EXPECT_EQ(slot.parameters[0].name, "response");
    EXPECT_EQ(slot.parameters[0].metaType, 10) << "QString";
    EXPECT_EQ(slot.returnMetaType, 43) << "void";
  }
  EXPECT_EQ(slots, (Strings{"tokensMarketValuesRetrieved", "tokensDetailsRetrieved",
                            "tokensPricesRetrieved", "tokenHistoricalDataResolved",
                            "onAsyncRefreshTokensDone", "onAsyncFetchAllTokenListsDone",
                            "onAsyncBuildGroupsForChainDone", "onAsyncFetchAllTokenGroupsDone",
                            "prefetchParaswapSupportRetrieved"}));
  // A fresh service: nothing cached, the three fetch flags up, no request yet.
  EXPECT_TRUE(service->tokensDetailsLoading());
  EXPECT_TRUE(service->tokensPricesLoading());
  EXPECT_TRUE(service->tokensMarketDetailsLoading());
  EXPECT_FALSE(service->hasMarketDetailsCache() || service->hasPriceValuesCache() ||
               service->tokenListsLoading() || service->groupsForChainLoading() ||
               service->allTokenGroupsLoading());
  EXPECT_EQ(service->refreshTokensRequestId(), 0);
  EXPECT_EQ(service->tokenListUpdatedAt(), 0);
  EXPECT_FALSE(service->rebuildMarketDataDebouncer());
  callSlot("noSuchSlot", "{}");
  EXPECT_TRUE(events.empty());
}

TEST_F(TokenRefresh, StartUpSubscribesRefreshesAndAsksEachEnabledChainForSwapSupport) {
  const Strings subscribed = {"signal:wallet", "signal:wallet.token-lists.updated",
                              "networkModeUpdated", "currencyUpdated"};
  for (const auto& name : subscribed) EXPECT_EQ(bus->handlerCount(name), 0u) << name;
  initService();
  for (const auto& name : subscribed) EXPECT_EQ(bus->handlerCount(name), 1u) << name;
  // One worker takes the tasks in the order they were posted.
  auto results = takeResults(4);
  EXPECT_EQ(methods(), (Strings{"wallet_getTokensOfInterestForActiveNetworksMode",
                                "accounts_getTokenPreferences", "wallet_getAllTokens",
                                "wallet_isChainSupportedForSwapViaParaswap",
                                "wallet_isChainSupportedForSwapViaParaswap",
                                "wallet_isChainSupportedForSwapViaParaswap"}));
  const auto swapParams = paramsOf("wallet_isChainSupportedForSwapViaParaswap");
  ASSERT_EQ(swapParams.size(), 3u);
  EXPECT_EQ(swapParams[0].dump() + swapParams[1].dump() + swapParams[2].dump(), "[1][10][42161]");
  EXPECT_TRUE(service->tokensOfInterestByKey().empty());

  deliver(results);
  EXPECT_EQ(eventNames(), Strings(std::begin(kRefreshed), std::end(kRefreshed)));
  // Main networks: a coin on each of the three chains, the app token, the stable coin on two,
  // the community badge.
  EXPECT_EQ(service->tokensOfInterestByKey().size(), 7u);
  EXPECT_EQ(service->groupsOfInterest().size(), 4u);
  const auto eth = service->groupsOfInterestByKey().find("eth-native");
  ASSERT_TRUE(eth);
  EXPECT_EQ(eth->tokens.size(), 3u);
  EXPECT_EQ(service->allTokensByGroupKey().at("eth-native").size(), 5u);
  EXPECT_EQ(service->tokenPreferencesJson(), "[]");
  EXPECT_EQ(service->chainsSupportedForSwapViaParaswap().at(42161), true);
  EXPECT_EQ(timers, std::vector<std::int64_t>{500}) << "the refresh arms the market-data rebuild";
  EXPECT_TRUE(service->tokensDetailsLoading());
  // The community token keeps its community.
  const auto badge = service->getTokenByKey("1-0xc0ffee00000000000000000000000000000000b1");
  ASSERT_TRUE(badge);
  EXPECT_EQ(badge->communityData.name, "Mirvok Builders");
  EXPECT_EQ(badge->groupKey, badge->key);
}

TEST_F(TokenRefresh, EventsFollowTheirOwnSignals) {
  initService();
  deliverResults(4);
  deliverResults(1);  // the details the refresh asked for
  mark();
  backend::receiveSignal(*bus, R"({"type":"wallet.token-lists.updated","event":{}})");
  deliverResults(2);
  EXPECT_EQ(eventNames(),
            (Strings{"tokensListUpdated", "tokenPreferencesUpdated", "tokenListsLoaded"}));
  const Strings called = methods();
  EXPECT_NE(std::find(called.begin(), called.end(), "wallet_getAllTokenLists"), called.end());
  deliverResults(1);
  mark();
  bus->emit("networkModeUpdated");
  deliverResults(4);
  EXPECT_EQ(paramsOf("wallet_isChainSupportedForSwapViaParaswap").size(), 3u);
  EXPECT_EQ(paramsOf("wallet_getTokensOfInterestForActiveNetworksMode").size(), 1u);
}

TEST_F(TokenRefresh, EmptyResultsKeepWhatTheyWouldOnlyErase) {
  const JsonNode a = tokenJson(1, "0xA", "asset", "A");
  const JsonNode b = tokenJson(10, "0xB", "asset", "A on 10");
  // The first refresh after login with nothing of interest leaves the caches empty.
  callSlot("onAsyncRefreshTokensDone",
           refreshResult(JsonNode::array(), JsonNode::array(), nullptr));
  EXPECT_EQ(eventNames(), Strings(std::begin(kRefreshed), std::end(kRefreshed)));
  EXPECT_TRUE(service->groupsOfInterest().empty());
  EXPECT_EQ(service->tokenPreferencesJson(), "[]");

  const JsonNode preferences = JsonNode::array(
      {{{"key", "asset"}, {"position", 2}, {"groupPosition", 0}, {"visible", true}}});
  callSlot("onAsyncRefreshTokensDone",
           refreshResult(JsonNode::array({a, b}), JsonNode::array({a}), preferences));
  ASSERT_EQ(service->groupsOfInterest().size(), 1u);
  EXPECT_EQ(service->groupsOfInterest()[0]->tokens.size(), 2u);
  EXPECT_EQ(service->tokenPreferencesTable().at("asset").position, 2);

  // Nothing of interest while groups exist: the tokens and groups of interest stay, the
  // preferences text is replaced, the all-tokens table is replaced by what came; null
  // preferences leave the table as it was.
  events.clear();
  callSlot("onAsyncRefreshTokensDone",
           refreshResult(JsonNode::array(), JsonNode::array({b}), nullptr));
  EXPECT_EQ(eventNames(), Strings(std::begin(kRefreshed), std::end(kRefreshed)));
  EXPECT_EQ(service->tokensOfInterestByKey().size(), 2u);
  EXPECT_EQ(service->tokenPreferencesJson(), "[]");
  EXPECT_EQ(service->tokenPreferencesTable().at("asset").position, 2);
  EXPECT_EQ(service->allTokensByGroupKey().at("asset").at(0)->chainId, 10);
  EXPECT_EQ(linesAt("DBG",
                    "ignoring empty tokens-of-interest refresh; keeping existing token "
                    "groups cache")
                .size(),
            1u);

  // No tokens at all (getAllTokens failed on the worker): the all-tokens table stays.
  callSlot("onAsyncRefreshTokensDone", refreshResult(JsonNode::array({a}), JsonNode::array()));
  EXPECT_EQ(service->allTokensByGroupKey().at("asset").at(0)->chainId, 10);
  EXPECT_EQ(service->tokensOfInterestByKey().size(), 1u);
  EXPECT_EQ(
      linesAt("DBG", "ignoring empty all-tokens refresh; keeping existing all tokens cache").size(),
      1u);
}

TEST_F(TokenRefresh, ARefusedTokenIsLeftOutAndTheEventsStillFollow) {
  const JsonNode good = tokenJson(1, "0xA", "", "Good");
  callSlot("onAsyncRefreshTokensDone",
           refreshResult(JsonNode::array({good, tokenJson(0, "0xBad")}),
                         JsonNode::array({tokenJson(5, " "), good}),
                         JsonNode::array({{{"key", "k1"}}, "not a record", {{"key", "k2"}}})));
  EXPECT_EQ(eventNames(), Strings(std::begin(kRefreshed), std::end(kRefreshed)));
  EXPECT_EQ(service->tokensOfInterestByKey().size(), 1u);
  EXPECT_EQ(service->allTokensByGroupKey().size(), 1u);
  EXPECT_EQ(linesAt("WRN", "invalid token dto").size(), 2u);
  // The preferences before the broken element are kept, and the whole text.
  EXPECT_TRUE(service->tokenPreferencesTable().contains("k1"));
  EXPECT_FALSE(service->tokenPreferencesTable().contains("k2"));
  EXPECT_NE(service->tokenPreferencesJson().find("not a record"), std::string::npos);
  EXPECT_EQ(linesAt("ERR", "error processing async refresh tokens").size(), 1u);
}

TEST_F(TokenRefresh, AFailedPreferenceCallAppliesNothing) {
  standin_script_error("accounts_getTokenPreferences", -32000, "db locked");
  service->refreshTokens();
  deliverResults(1);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(service->tokensOfInterestByKey().empty());
  EXPECT_TRUE(service->allTokensByGroupKey().empty()) << "not even the all tokens it brought";
  const auto lines = linesAt("ERR", "async refresh tokens failed");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Error refreshing tokens: "), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("db locked"), std::string::npos) << lines[0];

  // Only getAllTokens failing: applied, without all tokens.
  standin_script_error("wallet_getAllTokens", -32000, "busy");
  service->refreshTokens();
  deliverResults(1);
  EXPECT_EQ(service->tokensOfInterestByKey().size(), 7u);
  EXPECT_TRUE(service->allTokensByGroupKey().empty());
  EXPECT_EQ(linesAt("WRN", "asyncRefreshTokensTask: getAllTokens failed").size(), 1u);

  callSlot("onAsyncRefreshTokensDone", "{not json");
  EXPECT_EQ(linesAt("ERR", "error processing async refresh tokens").size(), 1u);
}

class StaleRefresh : public testing::TokenServiceTest {
 protected:
  StaleRefresh() : TokenServiceTest(2) {}
};

TEST_F(StaleRefresh, TheLateResultOfAnOlderRefreshIsDropped) {
  record({tokensListUpdated});
  // The first refresh's call is held back; the second is posted once it has been made.
  standin_delay_next("wallet_getTokensOfInterestForActiveNetworksMode", 300);
  service->refreshTokens();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (methods().empty() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  service->refreshTokens();
  const auto results = takeResults(2);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_NE(results[0].payload.find(R"("requestId":2)"), std::string::npos);
  EXPECT_NE(results[1].payload.find(R"("requestId":1)"), std::string::npos);
  deliver(results);
  EXPECT_EQ(events.size(), 1u);
  const auto lines = linesAt("DBG", "ignoring stale async refresh tokens response");
  ASSERT_EQ(lines.size(), 1u) << consoleText();
  EXPECT_NE(lines[0].find("requestId=1"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("latestRequestId=2"), std::string::npos) << lines[0];
}

TEST_F(TokenRefresh, GroupsOfOneChainAndOfEveryNetwork) {
  service->buildGroupsForChain(1);
  EXPECT_TRUE(service->groupsForChainLoading());
  deliverResults(1);
  EXPECT_FALSE(service->groupsForChainLoading());
  EXPECT_EQ(groupNames(service->groupsForChain()),
            (Strings{"Builders Badge", "Ether", "Mirvok", "USD Stable"}));

  service->fetchAllTokenGroups();
  EXPECT_TRUE(service->allTokenGroupsLoading());
  deliverResults(1);
  EXPECT_FALSE(service->allTokenGroupsLoading());
  // Chains 1 and 10 under one cross-chain id: one group, named after the first token.
  const auto& all = service->allTokenGroupsForActiveNetworks();
  ASSERT_EQ(groupNames(all), (Strings{"Builders Badge", "Ether", "Mirvok", "USD Stable"}));
  EXPECT_EQ(all[3]->tokens.size(), 2u);
  EXPECT_EQ(all[3]->tokens[1]->chainId, 10);
  EXPECT_EQ(all[1]->tokens.size(), 3u);
  EXPECT_EQ(eventNames(), (Strings{"groupsForChainLoaded", "allTokenGroupsLoaded"}));

  // Zed, abc, Abc sort as Abc, Zed, abc.
  callSlot("onAsyncFetchAllTokenGroupsDone",
           JsonNode{{"tokens", JsonNode::array({tokenJson(1, "0x1", "", "Zed"),
                                                tokenJson(1, "0x2", "", "abc"),
                                                tokenJson(1, "0x3", "", "Abc")})},
                    {"error", ""}}
               .dump());
  EXPECT_EQ(groupNames(service->allTokenGroupsForActiveNetworks()), (Strings{"Abc", "Zed", "abc"}));
}

TEST_F(TokenRefresh, GroupsForChainGuardsAndFailures) {
  service->buildGroupsForChain(0);
  EXPECT_FALSE(service->groupsForChainLoading());
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(methods(), Strings{});
  const auto warnings = linesAt("WRN", "invalid chainId");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("chainId=0"), std::string::npos);

  service->buildGroupsForChain(10);
  deliverResults(1);
  ASSERT_EQ(service->groupsForChain().size(), 2u);

  // A late result for another chain than the last one asked is dropped whole.
  service->buildGroupsForChain(42161);
  auto late = JsonNode{{"chainId", 10}, {"tokens", JsonNode::array()}, {"error", ""}}.dump();
  events.clear();
  callSlot("onAsyncBuildGroupsForChainDone", late);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(service->groupsForChainLoading());
  EXPECT_EQ(service->groupsForChain().size(), 2u);
  deliverResults(1);
  EXPECT_FALSE(service->groupsForChainLoading());
  EXPECT_EQ(service->groupsForChain().size(), 1u);

  // A failure keeps the groups and still tells the screen.
  events.clear();
  standin_script_error("wallet_getTokensByChain", -32000, "no route");
  service->buildGroupsForChain(42161);
  deliverResults(1);
  EXPECT_EQ(eventNames(), Strings{"groupsForChainLoaded"});
  EXPECT_EQ(service->groupsForChain().size(), 1u);
  const auto errors = linesAt("ERR", "async build groups for chain failed");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Error building groups for chain 42161: getTokensByChain failed: "),
            std::string::npos)
      << errors[0];
}

TEST_F(TokenRefresh, TokenLists) {
  service->fetchAllTokenLists();
  EXPECT_TRUE(service->tokenListsLoading());
  deliverResults(1);
  EXPECT_FALSE(service->tokenListsLoading());
  EXPECT_EQ(eventNames(), Strings{"tokenListsLoaded"});
  const auto& lists = service->allTokenLists();
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(lists[0]->timestamp, 1714557600);
  EXPECT_EQ(lists[0]->logoUri, "https://ipfs.io/ipfs/bafybeigdyrzt5mirvoklist");
  EXPECT_EQ(lists[1]->logoUri, "https://logos.invalid/lists/wallet.png");
  ASSERT_EQ(lists[0]->tokens.size(), 1u);
  EXPECT_EQ(lists[0]->tokens[0]->address, appTokenAddress(1));
  EXPECT_EQ(lists[1]->tokens.size(), 6u);

  // A failure clears the flag and tells nobody; the lists stay.
  events.clear();
  standin_script_error("wallet_getAllTokenLists", -32000, "offline");
  service->fetchAllTokenLists();
  deliverResults(1);
  EXPECT_FALSE(service->tokenListsLoading());
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(service->allTokenLists().size(), 2u);
  EXPECT_EQ(linesAt("ERR", "Error fetching all token lists: getAllTokenLists failed: ").size(), 1u);
}

TEST_F(TokenRefresh, TestNetworksSwitchTheStandInsTokens) {
  ASSERT_TRUE(settingsService->saveSetting("test-networks-enabled?", true));
  service->refreshTokens();
  deliverResults(1);
  Strings chains;
  for (const auto& group : service->groupsOfInterest())
    for (const auto& token : group->tokens) chains.push_back(std::to_string(token->chainId));
  EXPECT_EQ(chains, (Strings{"11155111", "11155420", "11155111"}));
  EXPECT_TRUE(service->groupsOfInterestByKey().find("mirvok-test-token"));
}

}  // namespace
}  // namespace services::token
