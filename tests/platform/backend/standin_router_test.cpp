// The stand-in's router as the network behaves: a send that succeeds leaves its activity entry,
// which the open sessions it matches hear of; transactions in flight are kept in the profile's
// store and reported after a restart; a deployment goes on however late its record is stored;
// the owner and master tokens give the community its owner and master permissions; a mint
// lowers the remaining supply, a burn the supply too, and one a chain would revert is reported
// failed and changes nothing.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "standin_fixture.h"

namespace standin_test {
namespace {

constexpr const char* kZero = "0x0000000000000000000000000000000000000000";

class StandinRouter : public StandinProfileTest {
 protected:
  void SetUp() override {
    StandinProfileTest::SetUp();
    const Json accounts = call("accounts_getAccounts")["result"];
    for (const auto& entry : accounts)
      if (entry.value("wallet", false)) from = entry["address"].get<std::string>();
    ASSERT_FALSE(from.empty());
    const Json balance = {{"tokenAddress", kZero},
                          {"tokenChainId", 1},
                          {"rawBalance", "1000000000000000000"},
                          {"hasError", false}};
    call("standin_setWalletBalances", {from, Json::array({balance})});
    keyUid = call("settings_getSettings")["result"]["key-uid"].get<std::string>();
  }

  Json request(const std::string& uuid, int sendType, Json community = nullptr) {
    return routeRequest(uuid, sendType, from, std::move(community));
  }
  std::vector<std::string> send(const Json& route) { return sendRoute(route); }

  Json pending() { return call("wallet_getPendingTransactions")["result"]; }

  void restart() {
    standin_reset();
    initialize();
  }
  void logIn() {
    take(LoginAccount(
        Json{{"password", "0xpw"}, {"keyUid", keyUid}, {"kdfIterations", 256000}}.dump().c_str()));
  }

  // The signals of a type among those given, their events.
  static std::vector<Json> eventsOf(const std::vector<Json>& signals, const std::string& type) {
    std::vector<Json> out;
    for (const auto& signal : signals)
      if (signal["type"] == type) out.push_back(signal["event"]);
    return out;
  }

  void ownCommunity() { StandinTest::ownCommunity("0xowned"); }

  // A token of the owned community deployed and its record stored: its contract.
  std::string deploy(const std::string& uuid, int sendType, Json params) {
    params["communityId"] = "0xowned";
    const auto hashes = send(request(uuid, sendType, {{"communityID", "0xowned"}}));
    signals();
    const std::string contract = pending().at(0)["to"];
    call(sendType == 11 ? "communitytokens_storeDeployedCollectibles"
                        : "communitytokens_storeDeployedAssets",
         {from, contract, 1, hashes.at(0), params});
    signals();
    EXPECT_TRUE(pending().empty());
    return contract;
  }

  // Community sends of `sendType` (a mint, a burn) of each case's amount of its token, as the
  // chain takes them: applied, or reverted with its reason and nothing changed; then what
  // remains to be minted. `community` is the route's community part without the amounts.
  struct SupplyCase {
    std::string contract;
    Json amount;
    const char* refusal;  // nullptr: applied
    const char* remaining;
  };
  void expectSupplySends(int sendType, const Json& community, const std::vector<SupplyCase>& cases);

  std::string from;
  std::string keyUid;
};

const Json kFilter = {{"period", {{"startTimestamp", 0}, {"endTimestamp", 0}}},
                      {"types", Json::array()},
                      {"statuses", Json::array()},
                      {"counterpartyAddresses", Json::array()},
                      {"assets", Json::array()},
                      {"collectibles", Json::array()},
                      {"filterOutAssets", false},
                      {"filterOutCollectibles", false}};

TEST_F(StandinRouter, ASendThatSucceedsLeavesItsActivityEntry) {
  const Json session = call("wallet_startActivityFilterSessionV2", {{from}, {1}, kFilter, 10});
  signals();
  const auto hashes = send(request("send-1", 0));
  ASSERT_EQ(hashes.size(), 1u);
  const auto delivered = signals();
  // The status first, then the entry on top of the open session.
  std::vector<std::string> order;
  for (const auto& signal : delivered)
    if (signal["type"] == "wallet") order.push_back(signal["event"]["type"].get<std::string>());
  ASSERT_EQ(order, (std::vector<std::string>{"pending-transaction-status-changed",
                                             "wallet-activity-session-updated"}));
  const Json update =
      Json::parse(eventsOf(delivered, "wallet").at(1)["message"].get<std::string>());
  EXPECT_EQ(eventsOf(delivered, "wallet").at(1)["requestId"], session["result"]);
  EXPECT_EQ(update["hasNewOnTop"], true);
  const Json& entry = update["new"][0]["entry"];
  EXPECT_EQ(update["new"][0]["pos"], 0);
  EXPECT_EQ(entry["payloadType"], 2);
  EXPECT_EQ(entry["key"], hashes[0]);
  EXPECT_EQ(entry["transaction"], (Json{{"chainId", 1}, {"hash", hashes[0]}, {"address", from}}));
  EXPECT_EQ(entry["activityType"], 0);
  EXPECT_EQ(entry["activityStatus"], 2);
  EXPECT_EQ(entry["amountOut"], "0x38d7ea4c68000");
  EXPECT_EQ(entry["tokenOut"], (Json{{"tokenType", 0}, {"chainId", 1}}));
  EXPECT_EQ(entry["symbolOut"], "ETH");
  EXPECT_EQ(entry["sender"], from);
  EXPECT_EQ(entry["recipient"], kRouteTo);
  EXPECT_EQ(entry["chainIdOut"], 1);
  EXPECT_EQ(entry["chainIdIn"], 1);
  EXPECT_EQ(entry["transferType"], 1);
  EXPECT_TRUE(pending().empty());

  // Kept: a new session's first page holds it.
  call("wallet_startActivityFilterSessionV2", {{from}, {1}, kFilter, 10});
  const auto page = eventsOf(signals(), "wallet");
  ASSERT_EQ(page.size(), 1u);
  EXPECT_EQ(Json::parse(page[0]["message"].get<std::string>())["activities"][0], entry);
}

// A swap leaves two entries: the approval of its contract, then the swap.
TEST_F(StandinRouter, ASwapLeavesTheApprovalAndTheSwap) {
  Json swap = request("swap-1", 8);
  swap["toTokenKey"] = "usd-stable";
  const auto hashes = send(swap);
  ASSERT_EQ(hashes.size(), 2u);
  signals();
  call("wallet_startActivityFilterSessionV2", {{from}, {1}, kFilter, 10});
  const Json page = Json::parse(eventsOf(signals(), "wallet").at(0)["message"].get<std::string>());
  ASSERT_EQ(page["activities"].size(), 2u);
  std::vector<int> types;
  for (const auto& entry : page["activities"]) types.push_back(entry["activityType"]);
  std::sort(types.begin(), types.end());
  EXPECT_EQ(types, (std::vector<int>{3, 7}));
  for (const auto& entry : page["activities"]) {
    if (entry["activityType"] == 7) {
      EXPECT_TRUE(entry.contains("approvalSpender"));
    } else {
      EXPECT_EQ(entry["recipient"], from);
    }
  }
}

// A transaction still in flight is kept in the profile's store: after a restart it is listed,
// and reported once the chain has it.
TEST_F(StandinRouter, ATransactionInFlightIsKeptAndReportedAfterARestart) {
  call("standin_holdTransactionStatuses", {true});
  const auto hashes = send(request("held", 0));
  ASSERT_EQ(hashes.size(), 1u);
  ASSERT_EQ(pending().size(), 1u);
  EXPECT_EQ(pending()[0]["hash"], hashes[0]);
  EXPECT_TRUE(eventsOf(signals(), "wallet").empty());

  restart();
  call("standin_holdTransactionStatuses", {true});
  logIn();
  signals();
  ASSERT_EQ(pending().size(), 1u);
  EXPECT_EQ(pending()[0]["hash"], hashes[0]);
  call("standin_holdTransactionStatuses", {false});
  const auto delivered = signals();
  const auto wallet = eventsOf(delivered, "wallet");
  ASSERT_GE(wallet.size(), 1u);
  EXPECT_EQ(wallet[0]["type"], "pending-transaction-status-changed");
  EXPECT_EQ(Json::parse(wallet[0]["message"].get<std::string>())["hash"], hashes[0]);
  EXPECT_TRUE(pending().empty());
  // Reported once: another restart has nothing left.
  restart();
  logIn();
  EXPECT_TRUE(eventsOf(signals(), "wallet").empty());
}

// A deployment whose record is stored only after the chain came to it is applied then.
TEST_F(StandinRouter, ADeploymentGoesOnWhenItsRecordIsStoredLate) {
  ownCommunity();
  const Json community = {{"communityID", "0xowned"}};
  const auto hashes = send(request("deploy", 11, community));
  ASSERT_EQ(hashes.size(), 1u);
  signals();  // the chain has come to it: no record yet
  ASSERT_EQ(pending().size(), 1u);
  EXPECT_TRUE(eventsOf(signals(), "communityToken.communityTokenTransactionStatusChanged").empty());
  const std::string contract = pending()[0]["to"];
  const Json params = {{"name", "Badge"},
                       {"symbol", "BDG"},
                       {"supply", "3"},
                       {"communityId", "0xowned"},
                       {"tokenType", 2}};
  call("communitytokens_storeDeployedCollectibles", {from, contract, 1, hashes[0], params});
  const auto statuses =
      eventsOf(signals(), "communityToken.communityTokenTransactionStatusChanged");
  ASSERT_EQ(statuses.size(), 1u);
  EXPECT_EQ(statuses[0]["success"], true);
  EXPECT_EQ(statuses[0]["communityToken"]["deployState"], 2);
  EXPECT_TRUE(pending().empty());
  EXPECT_EQ(call("tevuext_getCommunityTokens", {"0xowned"})["result"][0]["deployState"], 2);

  // Minting 2 of its 3 leaves 1.
  EXPECT_EQ(call("communitytokens_remainingSupply", {1, contract})["result"], "3");
  const Json mint = {
      {"communityID", "0xowned"},
      {"walletAddresses", {kRouteTo}},
      {"transferDetails", {{{"tokenContractAddress", contract}, {"amount", "0x2"}}}}};
  send(request("mint", 13, mint));
  signals();
  EXPECT_EQ(call("communitytokens_remainingSupply", {1, contract})["result"], "1");
}

TEST_F(StandinRouter, TheOwnerAndMasterTokensGiveTheCommunityTheirPermissions) {
  ownCommunity();
  const auto hashes = send(request("owner", 12, {{"communityID", "0xowned"}}));
  ASSERT_EQ(hashes.size(), 1u);
  const Json owner = {{"name", "Owner-Owned"}, {"symbol", "OWNOWN"}, {"communityId", "0xowned"}};
  const Json master = {{"name", "TMaster-Owned"}, {"symbol", "TMOWN"}, {"communityId", "0xowned"}};
  call("communitytokens_storeDeployedOwnerToken", {from, 1, hashes[0], owner, master});
  const auto delivered = signals();
  const auto changed = eventsOf(delivered, "messages.new");
  const auto statuses =
      eventsOf(delivered, "communityToken.communityTokenTransactionStatusChanged");
  ASSERT_EQ(changed.size(), 1u);
  ASSERT_EQ(statuses.size(), 1u);
  const std::string ownerAddress = statuses[0]["ownerToken"]["address"];
  const std::string masterAddress = statuses[0]["masterToken"]["address"];
  EXPECT_EQ(ownerAddress.size(), 42u);
  const Json& community = changed[0]["communities"][0];
  EXPECT_EQ(community["id"], "0xowned");
  std::map<int, Json> byType;
  for (const auto& [id, permission] : community["tokenPermissions"].items())
    byType[permission["type"].get<int>()] = permission;
  ASSERT_EQ(byType.size(), 2u);
  EXPECT_EQ(byType[6]["token_criteria"][0]["contract_addresses"], (Json{{"1", ownerAddress}}));
  EXPECT_EQ(byType[5]["token_criteria"][0]["contract_addresses"], (Json{{"1", masterAddress}}));
  EXPECT_EQ(byType[6]["token_criteria"][0]["type"], 2);
  // Stored: the communities answer them too.
  const Json stored = call("tevuext_communities")["result"][0]["tokenPermissions"];
  EXPECT_EQ(stored, community["tokenPermissions"]);
}

// The token contracts, their holders and supplies as communities.json keeps them.
Json chainState(const std::filesystem::path& folder, const std::string& keyUid) {
  std::ifstream in(folder / "messenger" / keyUid / "communities.json");
  const Json store = Json::parse(in);
  Json state = Json::object();
  for (const char* key : {"communityTokens", "tokenHolders", "supplies"})
    state[key] = store.contains(key) ? store[key] : Json::array();
  return state;
}

void StandinRouter::expectSupplySends(int sendType, const Json& community,
                                      const std::vector<SupplyCase>& cases) {
  int n = 0;
  for (const SupplyCase& c : cases) {
    SCOPED_TRACE(c.contract + " " + c.amount.dump());
    const Json before = chainState(dataFolder, keyUid);
    Json params = community;
    params["transferDetails"] = {{{"tokenContractAddress", c.contract}, {"amount", c.amount}}};
    send(request(std::to_string(sendType) + "-" + std::to_string(++n), sendType, params));
    const auto statuses =
        eventsOf(signals(), "communityToken.communityTokenTransactionStatusChanged");
    ASSERT_EQ(statuses.size(), 1u);
    EXPECT_EQ(statuses[0]["success"], c.refusal == nullptr);
    EXPECT_EQ(statuses[0]["communityToken"]["address"], c.contract);
    if (c.refusal != nullptr) {
      EXPECT_NE(statuses[0]["errorString"].get<std::string>().find(c.refusal), std::string::npos)
          << statuses[0]["errorString"];
      EXPECT_EQ(chainState(dataFolder, keyUid), before);
    } else {
      EXPECT_EQ(statuses[0]["errorString"], "");
    }
    EXPECT_TRUE(pending().empty());
    EXPECT_EQ(call("communitytokens_remainingSupply", {1, c.contract})["result"], c.remaining);
  }
}

// Mints as a chain takes them: within the remaining supply, of an amount that is an unsigned
// 256-bit number, a balance within 256 bits, and (collectibles, whose ids the store keeps one by
// one) within the token ids the store keeps per contract. Any other is reverted: reported with
// success false and its reason, nothing stored. The token ids keep their stored form.
TEST_F(StandinRouter, AMintAChainWouldRevertIsReportedFailedAndStoresNothing) {
  ownCommunity();
  const std::string badge = deploy("badge", 11, {{"name", "Badge"}, {"supply", "3"}});
  const std::string pass =
      deploy("pass", 11, {{"name", "Pass"}, {"supply", "0"}, {"infiniteSupply", true}});
  const std::string wide = deploy("wide", 11, {{"name", "Wide"}, {"supply", "10000000"}});
  const std::string coin = deploy("coin", 10, {{"name", "Coin"}, {"supply", "1000"}});
  const std::string flood =
      deploy("flood", 10, {{"name", "Flood"}, {"supply", "0"}, {"infiniteSupply", true}});
  const std::string max = "0x" + std::string(64, 'f');
  const char* beyondSupply = "exceeds the remaining supply";
  const char* badAmount = "invalid mint amount";
  const char* beyondBound = "beyond the 10000 token ids the store keeps per contract";
  const char* beyondBits = "beyond 2^256 - 1";
  expectSupplySends(13, {{"communityID", "0xowned"}, {"walletAddresses", {kRouteTo}}},
                    {
                        {badge, "0x2", nullptr, "1"},
                        {badge, "0x5", beyondSupply, "1"},
                        {badge, "0xffffffff", beyondSupply, "1"},
                        {badge, "-0x1", badAmount, "1"},
                        {badge, "0xzz", badAmount, "1"},
                        {badge, "", badAmount, "1"},
                        {badge, "0x", badAmount, "1"},
                        {badge, 5, badAmount, "1"},
                        {badge, "0x1" + std::string(64, '0'), badAmount, "1"},
                        {badge, "0x1", nullptr, "0"},
                        {badge, "0x1", beyondSupply, "0"},
                        {pass, "0x2711", beyondBound, "0"},
                        {pass, "0xffffffff", beyondBound, "0"},
                        {pass, "0x2", nullptr, "0"},
                        {wide, "0x989680", beyondBound, "10000000"},
                        {coin, "0x3e9", beyondSupply, "1000"},
                        {coin, "0x3e8", nullptr, "0"},
                        {flood, max, nullptr, "0"},
                        {flood, "0x1", beyondBits, "0"},
                    });
  // The ids minted, one text each, as the store has always kept them; the balances as decimals.
  std::map<std::string, Json> held;
  const Json state = chainState(dataFolder, keyUid);
  for (const auto& holder : state["tokenHolders"]) held[holder["contract"]] = holder;
  EXPECT_EQ(held[badge]["tokenIds"], (Json{"1", "2", "3"}));
  EXPECT_EQ(held[pass]["tokenIds"], (Json{"1", "2"}));
  EXPECT_EQ(held.count(wide), 0u);
  EXPECT_EQ(held[coin]["balance"], "1000");
  EXPECT_EQ(held[flood]["balance"],
            "115792089237316195423570985008687907853269984665640564039457584007913129639935");
}

// Burns as a chain takes them, as mints are checked: of an amount that is an unsigned 256-bit
// number, within what remains to be minted (an infinite supply has no end). Any other is
// reverted: reported with success false and its reason, nothing changed.
TEST_F(StandinRouter, ABurnAChainWouldRevertIsReportedFailedAndChangesNothing) {
  ownCommunity();
  const std::string coin = deploy("coin", 10, {{"name", "Coin"}, {"supply", "1000"}});
  const std::string badge = deploy("badge", 11, {{"name", "Badge"}, {"supply", "3"}});
  const std::string pass =
      deploy("pass", 11, {{"name", "Pass"}, {"supply", "0"}, {"infiniteSupply", true}});
  const char* beyondSupply = "exceeds the remaining supply";
  const char* badAmount = "invalid burn amount";
  expectSupplySends(9, {{"communityID", "0xowned"}},
                    {
                        {coin, "0x64", nullptr, "900"},
                        {coin, "0x385", beyondSupply, "900"},
                        {coin, "-0x1", badAmount, "900"},
                        {coin, "0xzz", badAmount, "900"},
                        {coin, "0x" + std::string(70, '1'), badAmount, "900"},
                        {coin, "0x1" + std::string(64, '0'), badAmount, "900"},
                        {coin, "", badAmount, "900"},
                        {coin, "0x", badAmount, "900"},
                        {coin, 5, badAmount, "900"},
                        {coin, "0x384", nullptr, "0"},
                        {coin, "0x1", beyondSupply, "0"},
                        {badge, "0x4", beyondSupply, "3"},
                        {badge, "0x3", nullptr, "0"},
                        {pass, "0xffffffff", nullptr, "0"},
                        {pass, "0xzz", badAmount, "0"},
                    });
  // What a burn takes comes off the supply too.
  const Json state = chainState(dataFolder, keyUid);
  std::map<std::string, std::string> supplies;
  for (const auto& token : state["communityTokens"])
    supplies[token.value("address", "")] = token.value("supply", "");
  EXPECT_EQ(supplies[coin], "0");
  EXPECT_EQ(supplies[badge], "0");
}

}  // namespace
}  // namespace standin_test
