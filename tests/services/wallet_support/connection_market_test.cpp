// The network connection service's website statuses and the market leaderboard's pages.
#include <gtest/gtest.h>

#include <cmath>

#include "backend/signals_manager.h"
#include "service_fixture.h"
#include "services/market/service.h"
#include "services/network/network_item.h"
#include "services/network/service.h"
#include "services/network_connection/service.h"
#include "services/node/service.h"
#include "services/settings/service.h"
#include "services/wallet_account/event_args.h"

namespace services {
namespace {

using core::json::JsonNode;
using network_connection::ConnectionState;
using network_connection::ConnectionStatusArgs;
using services::testing::fake;
using Strings = std::vector<std::string>;

// Drives the connection-status and market services over one bus and checks the events they emit in
// reply. Set-up wires settings first, then networks, then the two services under test, because the
// later ones are given the earlier ones. walletSignal feeds in JSON as the backend would send it,
// direct calls move the state, and updates() or the raw event list shows what came out. A mark()
// between steps drops what was recorded so far, so each count after it covers that step alone.
class WalletSources : public services::testing::ServiceTest {
 protected:
  void SetUp() override {
    static const dispatch::ClassInfo* const classes[] = {
        &network_connection::Service::staticClassInfo(), &market::Service::staticClassInfo(),
        &settings::Service::staticClassInfo(),           &network::NetworkItem::staticClassInfo(),
        &network::RpcProviderItem::staticClassInfo(),    &node::Service::staticClassInfo()};
    fake();
    // The comma expression turns the call into an initialiser, so a function-local static runs it
    // once per process however many tests use this fixture.
    static const bool built = (dispatch::buildMetaObjects(classes), true);
    (void)built;
    ServiceTest::SetUp();
    logIn();
    settingsService = settings::newService(bus);
    settingsService->init();
    networkService = network::newService(bus, settingsService);
    // Fetched before the connection service starts, so that it finds chains 1, 10 and 42161 as the
    // current networks.
    networkService->fetchNetworks();
    // The fourth argument is the node service. It is null here, so this instance has no peers,
    // which the tests about peers rely on.
    connection = network_connection::newService(bus, nullptr, networkService, nullptr, nullptr);
    connection->init();
    market = market::newService(bus, settingsService);
    market->init();
    record(
        {"signalConnectionUpdate", "marketLeaderboardPageLoaded", "marketLeaderboardTokenUpdated"});
    // Events fired while the services start up must not count in a test's expectations.
    mark();
  }
  // Releases the market before the settings service it was given, and all three before the fixture
  // takes down what lies beneath them.
  void TearDown() override {
    connection->release();
    market->release();
    settingsService->release();
    ServiceTest::TearDown();
  }
  // Picks out the connection events by their payload type: argsAs gives null for a leaderboard
  // event, which is skipped. The copies come oldest first and cover what was recorded since the
  // last mark().
  std::vector<ConnectionStatusArgs> updates() {
    std::vector<ConnectionStatusArgs> out;
    for (const auto& [name, args] : events)
      if (const auto update = backend::argsAs<ConnectionStatusArgs>(args)) out.push_back(*update);
    return out;
  }
  // The message is carried as a string even when it is JSON itself, so a leaderboard page is
  // encoded twice: once by the caller's dump() and again here. `at` ends up as the time of the
  // check in the market status tests; the leaderboard tests leave it 0.
  void walletSignal(const std::string& type, const std::string& message, std::int64_t at = 0) {
    backend::receiveSignal(
        *bus,
        JsonNode{
            {"type", "wallet"},
            {"event",
             {{"type", type}, {"accounts", JsonNode::array()}, {"message", message}, {"at", at}}}}
            .dump());
  }

  std::shared_ptr<settings::Service> settingsService;
  std::shared_ptr<network::Service> networkService;
  std::shared_ptr<network_connection::Service> connection;
  std::shared_ptr<market::Service> market;
};

TEST_F(WalletSources, TheSixTransitionsOfAWebsite) {
  const std::string site(network_connection::kBlockchains);
  struct Case {
    const char* name;
    // The stored pair is the state before the tested call, the pair below it the state that call
    // reports.
    bool storedDown;
    std::vector<std::int64_t> storedChains;
    bool down;
    std::vector<std::int64_t> chains;
    std::vector<std::pair<ConnectionState, std::string>> emitted;  // state, chain ids
  };
  using S = ConnectionState;
  // A recovery is announced before what still fails: going from completely down to {10} gives
  // Successful with no ids, then Failed with "10". Working to working gives nothing. Several ids
  // are joined by semicolons, as in "1;10".
  const Case cases[] = {
      {"completely down", false, {}, true, {}, {{S::Failed, ""}}},
      {"some chains down", false, {}, false, {1, 10}, {{S::Failed, "1;10"}}},
      {"still working", false, {}, false, {}, {}},
      {"working again", false, {10}, false, {}, {{S::Successful, ""}}},
      {"back from down", true, {}, false, {}, {{S::Successful, ""}}},
      {"from down to one chain", true, {}, false, {10}, {{S::Successful, ""}, {S::Failed, "10"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one service, so without the reset each would start from the state the
    // previous one left.
    connection->resetConnectionStatuses();
    // With nothing stored the call is left out, so the first three cases start from the reset
    // state itself.
    if (c.storedDown || !c.storedChains.empty())
      connection->updateChainsStatus(site, c.storedDown, c.storedChains, 5);
    // Drops the events of preparing the stored state, leaving those of the next call.
    mark();
    connection->updateChainsStatus(site, c.down, c.chains, 7);
    const auto got = updates();
    // Must stop the test on a mismatch, since the loop below indexes c.emitted by the size of got.
    ASSERT_EQ(got.size(), c.emitted.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].connectionState, c.emitted[i].first);
      EXPECT_EQ(got[i].chainIds, c.emitted[i].second);
    }
  }
}

TEST_F(WalletSources, SummariesOverTheCurrentNetworks) {
  using V = network_connection::ConnectionStatusValue;
  const auto chains = networkService->getCurrentNetworksChainIds();
  ASSERT_EQ(chains, (std::vector<std::int64_t>{1, 10, 42161}));
  // Chains 1 and 10 are down but 42161 is connected, so the website is not completely down. The
  // check time is 6, the latest of the third values 4, 6 and 0; the 9s in the middle play no part.
  auto summary = connection->summarizeChainStatuses({{"1", {V::Disconnected, 9, 4}},
                                                     {"10", {V::Disconnected, 9, 6}},
                                                     {"42161", {V::Connected, 0, 0}}},
                                                    {});
  EXPECT_FALSE(summary.completelyDown);
  EXPECT_EQ(summary.chainIds, (std::vector<std::int64_t>{1, 10}));
  EXPECT_EQ(summary.lastCheckedAt, 6);
  // Every chain unknown: completely down, and not all known.
  summary = connection->summarizeChainStatuses({}, {});
  EXPECT_TRUE(summary.completelyDown);
  EXPECT_FALSE(summary.allKnown);
  // An excluded chain neither counts nor is needed.
  summary = connection->summarizeChainStatuses(
      {{"1", {V::Connected, 0, 0}}, {"10", {V::Connected, 0, 0}}}, {42161});
  EXPECT_TRUE(summary.allKnown);
  EXPECT_FALSE(summary.completelyDown);
}

TEST_F(WalletSources, WithoutPeersOnlyTheMarketApplies) {
  // Without peers this signal is ignored. Were it applied, it would add a second update to the one
  // counted below.
  walletSignal("wallet-collectible-status-changed",
               R"({"1":{"value":2,"last_checked_at":1,"last_success_at":1}})");
  walletSignal("wallet-market-status-changed", "down", 42);
  auto got = updates();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].website, "market");
  EXPECT_TRUE(got[0].completelyDown);
  EXPECT_EQ(got[0].lastCheckedAt, 42);
  mark();
  walletSignal("wallet-market-status-changed", "up", 43);
  // The market already works after the first "up", so the repeat is no transition and adds no
  // event.
  walletSignal("wallet-market-status-changed", "up", 44);
  got = updates();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].connectionState, ConnectionState::Successful);

  // The balances rebuilt re-apply what is still down: Retrying becomes Failed again.
  connection->updateChainsStatus(std::string(network_connection::kBlockchains), false, {10}, 3);
  // Moves the website from Failed to Retrying; the mark() that follows drops whatever these two
  // calls announced.
  connection->blockchainsRetry();
  mark();
  backend::emit(*bus, wallet_account::tokensRebuilt,
                std::make_shared<wallet_account::TokensRebuiltArgs>());
  got = updates();
  // The market has worked since the "up" at 43, so the blockchains alone are announced again.
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].website, "blockchains");
  EXPECT_EQ(got[0].connectionState, ConnectionState::Failed);
}

TEST_F(WalletSources, WithoutCurrentNetworksTheBlockchainsAreCompletelyDown) {
  // Peers, and a network service that has fetched no networks.
  const auto nodeService = node::newService(bus, nullptr, nullptr);
  // One peer is enough for the new service to act on blockchain signals.
  nodeService->onPeerStats({"enode://peer"});
  const auto noNetworks = network::newService(bus, settingsService);
  const auto alone = network_connection::newService(bus, nullptr, noNetworks, nodeService, nullptr);
  alone->init();
  ASSERT_TRUE(noNetworks->getCurrentNetworksChainIds().empty());
  mark();
  // Used both for the overall status and for chain 1. It says "up", yet the website is expected
  // down, because the result depends on the current networks and there are none.
  const std::string up =
      R"({"name":"p","last_success_at":3,"last_error_at":4,"status":"up","total_duration_ms":0,)"
      R"("total_requests":0,"total_timeout_count":0,"total_error_count":0})";
  // Sent raw because walletSignal can only build signals whose type is "wallet".
  backend::receiveSignal(*bus, R"({"type":"networks.blockchainHealthChanged","event":{"status":)" +
                                   up + R"(,"statusPerChain":{"1":)" + up +
                                   R"(},"statusPerChainPerProvider":{}}})");
  // The fixture's own service has no peers: only the new one answers.
  const auto got = updates();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].website, "blockchains");
  EXPECT_EQ(got[0].connectionState, ConnectionState::Failed);
  EXPECT_TRUE(got[0].completelyDown);
  EXPECT_EQ(got[0].chainIds, "");
  // No current chain supplies a check time, so it is -1 and neither the 3 nor the 4 from the
  // signal.
  EXPECT_EQ(got[0].lastCheckedAt, -1);
  // The services made inside the test are unknown to TearDown, so they are released here, the user
  // before the node service it was given.
  alone->release();
  nodeService->release();
}

TEST_F(WalletSources, TokensRebuiltReappliesAMarketStillDown) {
  walletSignal("wallet-market-status-changed", "down", 42);
  // A retry changes only the announced state; the market itself has not recovered, which is why
  // the rebuild below turns it back to Failed.
  connection->marketRetry();
  ASSERT_EQ(updates().back().connectionState, ConnectionState::Retrying);
  mark();
  backend::emit(*bus, wallet_account::tokensRebuilt,
                std::make_shared<wallet_account::TokensRebuiltArgs>());
  // The market is announced failed again; the working blockchains stay as they are.
  auto got = updates();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].website, "market");
  EXPECT_EQ(got[0].connectionState, ConnectionState::Failed);
  EXPECT_TRUE(got[0].completelyDown);
  // The time of the original "down" signal survives the retry.
  EXPECT_EQ(got[0].lastCheckedAt, 42);

  // A working market is left alone.
  walletSignal("wallet-market-status-changed", "up", 43);
  // Drops the event of the recovery, so that an empty list proves the rebuild itself announced
  // nothing.
  mark();
  backend::emit(*bus, wallet_account::tokensRebuilt,
                std::make_shared<wallet_account::TokensRebuiltArgs>());
  EXPECT_TRUE(updates().empty());
}

// Builds a page whose rows have ids t0, t1 and so on, all with the same price and a volume of 5.
// The total is fixed at 500, so it cannot be mistaken for the number of rows.
JsonNode pageJson(std::int64_t page, const char* currency, int rows, double price) {
  JsonNode data = JsonNode::array();
  for (int i = 0; i < rows; ++i)
    data.push_back(
        {{"id", "t" + std::to_string(i)}, {"current_price", price}, {"total_volume", 5}});
  return {{"all_cryptocurrency_count", 500},
          {"page", page},
          {"currency", currency},
          {"cryptocurrencies", data}};
}

TEST_F(WalletSources, TheLeaderboardPageAndItsUpdates) {
  market->fetchMarketTokenPage(2, 50, 0);
  EXPECT_TRUE(market->leaderboardPageLoading);
  // The caller passes three numbers; the service adds the currency itself, and later pages must
  // match both page 2 and "USD" to be taken.
  EXPECT_EQ(paramsOf("wallet_fetchMarketTokenPageAsync")[0].dump(), R"([2,50,0,"USD"])");
  walletSignal("wallet-fetch-leaderboard-page-done", pageJson(1, "USD", 3, 1).dump());
  EXPECT_TRUE(market->marketLeaderboardTokens.empty());  // another page
  walletSignal("wallet-fetch-leaderboard-page-done", pageJson(2, "USD", 3, 1).dump());
  EXPECT_FALSE(market->leaderboardPageLoading);
  EXPECT_EQ(market->totalLeaderboardCount, 500);
  ASSERT_EQ(market->marketLeaderboardTokens.size(), 3u);
  EXPECT_EQ(eventNames(), Strings{"marketLeaderboardPageLoaded"});

  mark();
  // The price of 9 would count as a change if the currency were not compared first.
  walletSignal("wallet-leaderboard-page-data-updated", pageJson(2, "EUR", 3, 9).dump());
  walletSignal("wallet-leaderboard-page-data-updated", pageJson(2, "USD", 3, 1).dump());
  EXPECT_TRUE(events.empty());                  // another currency; nothing changed
  JsonNode changed = pageJson(2, "USD", 5, 1);  // longer than the page
  // Only row 2 differs from the held page, price 1 to 2 and volume 5 to 6, so one update with
  // index 2 names both fields. Rows 3 and 4 have no held counterpart and are dropped: the page
  // stays at three.
  changed["cryptocurrencies"][2]["current_price"] = 2;
  changed["cryptocurrencies"][2]["total_volume"] = 6;
  walletSignal("wallet-leaderboard-page-data-updated", changed.dump());
  ASSERT_EQ(events.size(), 1u);
  auto args = backend::argsAs<market::LeaderboardUpdatesArgs>(events[0].second);
  ASSERT_EQ(args->updates.size(), 1u);
  EXPECT_EQ(args->updates[0].index, 2);
  EXPECT_EQ(args->updates[0].changedFields, (Strings{"currentPrice", "totalVolume"}));
  EXPECT_EQ(market->marketLeaderboardTokens.size(), 3u);

  // A stored NaN always counts as changed; an unknown id is passed over.
  mark();
  // NaN is unequal to every number, itself included, so the incoming price of 1 is reported. The
  // prices signal finds rows by id and carries no volume, hence the single changed field.
  market->marketLeaderboardTokens[0].currentPrice = std::nan("");
  const JsonNode prices = {
      {"page", 2},
      {"currency", "USD"},
      {"prices", {{{"id", "t0"}, {"current_price", 1}}, {{"id", "nobody"}, {"current_price", 3}}}}};
  walletSignal("wallet-leaderboard-page-prices-updated", prices.dump());
  ASSERT_EQ(events.size(), 1u);
  args = backend::argsAs<market::LeaderboardUpdatesArgs>(events[0].second);
  ASSERT_EQ(args->updates.size(), 1u);
  EXPECT_EQ(args->updates[0].changedFields, Strings{"currentPrice"});
  mark();
  // "null" parses but holds no page, while "not json" does not parse at all; both must be dropped
  // without an event.
  walletSignal("wallet-leaderboard-page-prices-updated", "null");
  walletSignal("wallet-leaderboard-page-data-updated", "not json");
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace services
