// Balances: the debounced balance task, the fold of its reply, the total in the user's currency,
// the reload calls, and the wallet section's two totals over them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "after_login_fixture.h"
#include "modules/main/io_interface.h"
#include "modules/main/wallet_section/module.h"
#include "modules/main/wallet_section/overview/module.h"

namespace services::wallet_account::testing {
namespace {

// Starts each test with two accounts, the profile's wallet and a watch-only one, an initialised
// service and no balance task waiting.
class WalletBalances : public AfterLoginTest {
 protected:
  void SetUp() override {
    AfterLoginTest::SetUp();
    addWatched(kWatchedA, "Watched");
    initService();
    // Runs out the window that `init` opened, then drops the task it posted, so a test sees only
    // its own. `timers` is not cleared here; a test that counts timers clears it first.
    runWindow();
    posted.clear();
    mark();
  }

  // The balances of one account, as "group token balance loading" lines.
  Strings balancesOf(const std::string& address) {
    // Lines follow the order of the groups and then of the balances inside each, so an exact
    // comparison also fixes that order.
    Strings out;
    for (const auto& group : service->groupedAssets())
      for (const auto& balance : group->balancesPerAccount)
        if (balance->account == address)
          out.push_back(group->key + " " + balance->tokenKey + " " +
                        core::types::toDecimal(balance->balance) +
                        (balance->loading ? " loading" : ""));
    return out;
  }
  // Reads the newest event whatever its name, so it has to be called before anything else is
  // emitted. With no event it fails the test and gives null.
  std::shared_ptr<TokensRebuiltArgs> lastRebuild() {
    EXPECT_FALSE(events.empty());
    return events.empty() ? nullptr : argsOf<TokensRebuiltArgs>(events.size() - 1);
  }
  std::string key(std::int64_t chainId, const std::string& address) {
    return token::tokenKeyOf(chainId, address);
  }
};

// Three calls name six addresses. Duplicates fall out and the order of first mention stays:
// wallet, watched, 0xother, 0xthird. The first call's true for `forceRefresh` survives the two
// later calls with false.
TEST_F(WalletBalances, ABurstWithinASecondPostsOneTaskWithEachAddressOnce) {
  timers.clear();
  service->buildAllTokens({walletAddress, kWatchedA}, true);
  service->buildAllTokens({kWatchedA, "0xother"}, false);
  service->buildAllTokens({walletAddress, "0xthird"}, false);
  // Only the first call starts a timer, for the first half of the second; the later calls join the
  // window already open.
  EXPECT_EQ(timers, std::vector<std::int64_t>{500});  // one window
  EXPECT_TRUE(posted.empty());
  runWindow();
  ASSERT_EQ(posted.size(), 1u);
  // The task's text carries the service's object pointer as a number, so the expected text has to
  // be put together at run time. The whole string is compared, which makes the order of the fields
  // count too.
  const std::uint64_t vptr = reinterpret_cast<std::uintptr_t>(service->vptr());
  EXPECT_EQ(posted[0], R"({"$type":"BuildTokensTaskArg:ObjectType","accounts":[")" + walletAddress +
                           R"(",")" + kWatchedA + R"(","0xother","0xthird"],"forceRefresh":true,)" +
                           R"("vptr":)" + std::to_string(vptr) + R"(,"slot":"onAllTokensBuilt"})");
  // The flag goes up when the calls are made and stays up until a reply arrives. The two addresses
  // without an account are still passed to the task.
  EXPECT_TRUE(service->getAccountByAddress(walletAddress)->assetsLoading);
  EXPECT_TRUE(service->getAccountByAddress(kWatchedA)->assetsLoading);
}

TEST_F(WalletBalances, AnEmptyListOrTheWalletOffPostsNothing) {
  // Lowered by hand, so that the last check proves neither call raised it again.
  service->getAccountByAddress(walletAddress)->assetsLoading = false;
  service->buildAllTokens({}, true);
  runWindow();
  // The wallet is switched off after `init` has run, so the service has to heed the setting later
  // than its own start.
  configure({"--ENABLE_WALLET=false"});
  service->buildAllTokens({walletAddress}, true);
  runWindow();
  EXPECT_TRUE(posted.empty());
  EXPECT_FALSE(service->getAccountByAddress(walletAddress)->assetsLoading);
}

TEST_F(WalletBalances, TheTaskAsksTheBackendAndTheReplyReachesTheSlot) {
  backendResult("standin_setWalletBalances", {walletAddress, {entry(1, kZero, "5")}});
  // Taking the catching poster away sends the task through the real pool, so the reply travels the
  // full way: backend call, task result, slot.
  service->setTaskPoster({});
  service->buildAllTokens({walletAddress}, true);
  runWindow();
  deliver(takeResults(1));
  // The parameters are the list of addresses, then the force flag as the caller gave it.
  EXPECT_EQ(paramsOf("wallet_fetchOrGetCachedWalletBalances"),
            std::vector<JsonNode>{JsonNode::array({{walletAddress}, true})});
  EXPECT_EQ(balancesOf(walletAddress), Strings{"eth-native " + key(1, kZero) + " 5"});
  EXPECT_EQ(lastRebuild()->accountAddresses, Strings{walletAddress});
}

TEST_F(WalletBalances, FoldsEntriesAndReplacesWhatAnAddressHadBefore) {
  // Raised by hand, because the reply is delivered straight to the slot with no request before it;
  // the fold has to lower it.
  service->getAccountByAddress(walletAddress)->assetsLoading = true;
  // Covers three kinds of entry: a plain amount, "<nil>", which is folded as 0, and an entry with
  // an error, which keeps its amount of 7 but is marked as loading. Tokens of different chains can
  // share a group, so the four balances make two groups.
  deliverBalances({{walletAddress,
                    {entry(1, kZero, "1000000000000000000"), entry(1, kUsds, "<nil>"),
                     entry(10, kUsdsOptimism, "7", true)}},
                   {kWatchedA, {entry(10, kZero, "3")}}});
  EXPECT_EQ(balancesOf(walletAddress),
            (Strings{"eth-native " + key(1, kZero) + " 1000000000000000000",
                     "usd-stable " + key(1, kUsds) + " 0",
                     "usd-stable " + key(10, kUsdsOptimism) + " 7 loading"}));
  EXPECT_TRUE(service->hasBalanceCache());
  EXPECT_FALSE(service->getAccountByAddress(walletAddress)->assetsLoading);
  auto rebuilt = lastRebuild();
  EXPECT_EQ(rebuilt->accountAddresses, (Strings{walletAddress, kWatchedA}));
  // The event carries the service's own list, so listeners and later callers see the same assets.
  EXPECT_EQ(rebuilt->assets, service->groupedAssets());
  EXPECT_GT(rebuilt->timestamp, 0);

  // [] empties the address: its balances go, and so does the group only it held.
  deliverBalances({{kWatchedA, JsonNode::array()}});
  EXPECT_TRUE(balancesOf(kWatchedA).empty());
  // An address the reply does not name keeps what it had: only the watched account was in this
  // one.
  EXPECT_EQ(balancesOf(walletAddress).size(), 3u);
  // The watched account's coin on chain 10 was in eth-native, where the wallet still holds its
  // coin on chain 1, so both groups stay. They go with the next reply, which leaves no holder at
  // all.
  EXPECT_EQ(service->groupedAssets().size(), 2u);
  EXPECT_TRUE(service->hasBalanceCache());
  EXPECT_EQ(lastRebuild()->accountAddresses, Strings{kWatchedA});
  deliverBalances({{walletAddress, JsonNode::array()}});
  EXPECT_TRUE(service->groupedAssets().empty());
}

TEST_F(WalletBalances, BalancesWithErrorsOnlyGiveNoCache) {
  // An entry with an error is still listed, but does not count as a cached balance. One good entry
  // is enough for that, as the mixed reply of the fold test shows.
  deliverBalances({{walletAddress, {entry(1, kZero, "1", true)}}});
  EXPECT_EQ(balancesOf(walletAddress), Strings{"eth-native " + key(1, kZero) + " 1 loading"});
  EXPECT_FALSE(service->hasBalanceCache());
}

TEST_F(WalletBalances, UnknownTokensAndBadEntriesArePassedOverAndTheRestIsFolded) {
  const std::string unknown = "0x1234000000000000000000000000000000005678";
  // Of the six entries one has an unknown token and gives a warning; four are malformed (chain 0,
  // a blank address, an amount that is no number, a text in place of an object) and give an error
  // line each; the last is folded.
  deliverBalances({{walletAddress,
                    {entry(1, unknown, "1"), entry(0, kZero, "1"), entry(1, "  ", "1"),
                     entry(1, kUsds, "12x"), JsonNode("not an entry"), entry(1, kZero, "9")}}});
  EXPECT_EQ(balancesOf(walletAddress), Strings{"eth-native " + key(1, kZero) + " 9"});
  const auto warnings = linesAt("WRN", "received balance for an unknown token");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("tokenKey=" + key(1, unknown)), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("procName=onAllTokensBuilt"), std::string::npos);
  EXPECT_EQ(serviceErrors("procName=onAllTokensBuilt").size(), 4u);
  // The address counts as rebuilt although most of its entries were dropped.
  EXPECT_EQ(lastRebuild()->accountAddresses, Strings{walletAddress});
}

// The tokens a reply names are asked for all at once, and a key the backend does not know is not
// asked for again until the token list changes; the balances and the warnings stay per entry.
TEST_F(WalletBalances, TheTokensOfAReplyAreAskedForInOneCall) {
  JsonNode entries = JsonNode::array();
  for (int i = 0; i < 200; ++i) {
    // Room for "0x", 40 digits and the closing null: 2 + 40 + 1 = 43.
    char address[43];
    // Counting from 1 keeps clear of the zero address, which is the native coin and therefore a
    // known token.
    std::snprintf(address, sizeof address, "0x%040d", i + 1);
    entries.push_back(entry(1, address, "1"));
  }
  entries.push_back(entry(10, kUsdsOptimism, "7"));
  entries.push_back(entry(1, kZero, "9"));
  const JsonNode reply = {{walletAddress, entries}};
  // Delivers the same reply on a fresh record and gives back the token lookups it caused. It uses
  // EXPECT throughout, since gtest's ASSERT macros cannot be used in a function that returns a
  // value.
  const auto fold = [&] {
    mark();
    clearConsole();
    deliverBalances(reply);
    // The usd-stable line leads here because its entry comes before the coin's in the reply.
    EXPECT_EQ(balancesOf(walletAddress), (Strings{"usd-stable " + key(10, kUsdsOptimism) + " 7",
                                                  "eth-native " + key(1, kZero) + " 9"}));
    EXPECT_EQ(linesAt("WRN", "received balance for an unknown token").size(), 200u);
    return paramsOf("wallet_getTokensByKeys");
  };

  const auto first = fold();
  ASSERT_EQ(first.size(), 1u);
  // Only a lower bound: the two known tokens may or may not be held already when the first reply
  // comes.
  EXPECT_GE(first[0].at(0).size(), 200u);
  EXPECT_TRUE(fold().empty());  // every key held or known unknown

  bus->emit(token::tokensListUpdated, std::make_shared<backend::Args>());
  const auto afterChange = fold();
  ASSERT_EQ(afterChange.size(), 1u);
  // Exactly 200 of the 202 entries: the two known tokens are not asked for again.
  EXPECT_EQ(afterChange[0].at(0).size(), 200u);  // the unknown ones, asked again once
}

TEST_F(WalletBalances, AResultThatIsNoObjectKeepsTheBalances) {
  deliverBalances({{walletAddress, {entry(1, kZero, "2")}}});
  const auto before = service->groupedAssets();
  service->getAccountByAddress(walletAddress)->assetsLoading = true;
  // None of the three is an object keyed by address. An empty array in place of the whole result
  // differs from one under an address: it empties nothing. The event still goes out, with no
  // addresses and the old assets.
  for (const JsonNode& result : {JsonNode(""), JsonNode::array(), JsonNode(nullptr)}) {
    mark();
    deliverBalances(result);
    EXPECT_EQ(service->groupedAssets(), before);
    EXPECT_TRUE(lastRebuild()->accountAddresses.empty());
    EXPECT_EQ(lastRebuild()->assets, before);
  }
  // No account was named in those replies, so none had its flag lowered.
  EXPECT_TRUE(service->getAccountByAddress(walletAddress)->assetsLoading);
  // A text that does not parse: logged, nothing replaced, an event with no assets.
  mark();
  callSlot("onAllTokensBuilt", "{not json");
  EXPECT_EQ(service->groupedAssets(), before);
  EXPECT_TRUE(lastRebuild()->assets.empty());
  EXPECT_EQ(serviceErrors("procName=onAllTokensBuilt").size(), 1u);
}

// Adds prices to the balances, for chain 1 only: 2000 USD for the coin and 1 USD for USDS. Amounts
// on chain 10 therefore add nothing to a total.
class WalletTotals : public WalletBalances {
 protected:
  void SetUp() override {
    WalletBalances::SetUp();
    // 1.5 ETH and 2 USDS on chain 1, 1 ETH on chain 10 for the wallet; 4 USDS for the other.
    deliverBalances({{walletAddress,
                      {entry(1, kZero, "1500000000000000000"), entry(1, kUsds, "2000000"),
                       entry(10, kZero, "1000000000000000000")}},
                     {kWatchedA, {entry(1, kUsds, "4000000")}}});
    // Calls the token service's slot directly with a price reply, keyed by token key and then by
    // currency.
    fake().callSlot(
        tokenService->vptr(), "tokensPricesRetrieved",
        {JsonNode{
            {"tokensPrices",
             {{"result", {{key(1, kZero), {{"USD", 2000.0}}}, {key(1, kUsds), {{"USD", 1.0}}}}}}},
            {"error", ""}}
             .dump()});
  }
};

TEST_F(WalletTotals, TheSumOfPriceTimesAmountOnTheChosenChains) {
  struct Case {
    Strings addresses;
    std::vector<std::int64_t> chainIds;
    double total;
  };
  // The wallet on chain 1 gives 1.5 * 2000 + 2 * 1 = 3002, and the watched account adds 4 * 1,
  // making 3006. An address without an account, or an empty list of chains, gives 0 and no error.
  const std::vector<Case> cases = {
      {{walletAddress}, {1}, 3002.0},
      {{walletAddress}, {1, 1}, 3002.0},   // a chain listed twice counts once
      {{walletAddress}, {1, 10}, 3002.0},  // no price on chain 10
      {{walletAddress, kWatchedA}, {1}, 3006.0},
      {{kWatchedA}, {10}, 0.0},
      {{"0xnobody"}, {1}, 0.0},
      {{walletAddress}, {}, 0.0},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(service->getTotalCurrencyBalance(c.addresses, c.chainIds), c.total)
        << c.addresses.size() << " addresses, " << c.chainIds.size() << " chains";
}

TEST_F(WalletTotals, ATokenWithoutDecimalsCountsAllOfItsBits) {
  // 2^70 of the badge (no decimals), priced at 1.
  deliverBalances({{kWatchedA, {entry(1, kBadge, "1180591620717411303424")}}});
  fake().callSlot(
      tokenService->vptr(), "tokensPricesRetrieved",
      {JsonNode{{"tokensPrices", {{"result", {{key(1, kBadge), {{"USD", 1.0}}}}}}}, {"error", ""}}
           .dump()});
  // 2^70 does not fit in 64 bits, so an amount squeezed through such an integer would lose its
  // upper part. As a power of two it is exact in a double, which lets the test expect the very
  // number.
  EXPECT_DOUBLE_EQ(service->getTotalCurrencyBalance({kWatchedA}, {1}), std::ldexp(1.0, 70));
}

TEST_F(WalletBalances, ReloadMakesItsThreeCallsInOrder) {
  service->reloadAccountTokens();
  // Only two calls show at once. The third piece of work, the balance request, waits for the
  // debouncer and appears as a posted task after the window.
  EXPECT_EQ(methods(),
            (Strings{"wallet_restartWalletReloadTimer", "wallet_refetchOwnedCollectibles"}));
  runWindow();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(accountsOf(posted[0]), (Strings{walletAddress, kWatchedA}));

  // Each call fails by itself: the refused timer restart is logged and the collectibles are still
  // asked for, as their own error line shows.
  standin_script_error("wallet_restartWalletReloadTimer", -32000, "no timer");
  standin_script_error("wallet_refetchOwnedCollectibles", -32000, "no collectibles");
  standin_script_error("wallet_refetchTxHistory", -32000, "no history");
  service->reloadAccountTokens();
  service->refetchTxHistory();
  EXPECT_EQ(serviceErrors("error restartWalletReloadTimer: ").size(), 1u);
  EXPECT_EQ(serviceErrors("error refetchOwnedCollectibles: ").size(), 1u);
  const auto history = serviceErrors("no history");
  ASSERT_EQ(history.size(), 1u);
  EXPECT_NE(history[0].find("errDescription="), std::string::npos) << history[0];
}

// The wallet section's parent, which the tests never reach.
class NoMainModule : public modules::main::ModuleInterface {
 public:
  void walletSectionDidLoad() override {}
  void release() override {}
};

TEST_F(WalletTotals, TheSectionsTotalIsAnnouncedOnlyWhenItChanges) {
  // Declared first and so destroyed last, after the section that was built over it.
  NoMainModule parent;
  modules::main::wallet_section::Module section(parent, sectionServices(), pool);
  section.load();  // the filter: every address not hidden, the enabled chains
  auto& view = section.view();
  // Asked twice over unchanged balances; the second request finds the same total and stays silent.
  section.setTotalCurrencyBalance();
  section.setTotalCurrencyBalance();
  EXPECT_EQ(emitsOf(view, "totalCurrencyBalanceChanged"), 1u);
  ASSERT_NE(view.getTotalCurrencyBalance(), nullptr);
  EXPECT_DOUBLE_EQ(view.getTotalCurrencyBalance()->getAmount(), 3006.0);
  // Takes away the watched account's 4 USDS, so the total falls from 3006 to 3002 and is announced
  // again. The emits are counted from the start of the test, hence 2.
  deliverBalances({{kWatchedA, JsonNode::array()}});
  section.setTotalCurrencyBalance();
  EXPECT_EQ(emitsOf(view, "totalCurrencyBalanceChanged"), 2u);
  EXPECT_DOUBLE_EQ(view.getTotalCurrencyBalance()->getAmount(), 3002.0);
  section.release();
}

TEST_F(WalletTotals, TheOverviewAnnouncesItsBalanceEveryTimeAndAWatchedAccountCannotSend) {
  NoMainModule parent;
  modules::main::wallet_section::Module section(parent, sectionServices(), pool);
  modules::main::wallet_section::overview::Module overview(section, sectionServices());
  auto& view = overview.view();
  // Prices and market details have arrived: nothing loads.
  tokenService->setMarketValuesLoading(false, false);
  // An address without an account leaves the view as it was, with no balance announced.
  overview.filterChanged({"0xnobody"}, {1});
  EXPECT_EQ(emitsOf(view, "currencyBalanceChanged"), 0u);

  // The same filter twice: the balance is announced each time, the name only once because it did
  // not change.
  overview.filterChanged({kWatchedA, walletAddress}, {1});
  overview.filterChanged({kWatchedA, walletAddress}, {1});
  EXPECT_EQ(emitsOf(view, "currencyBalanceChanged"), 2u);
  EXPECT_EQ(emitsOf(view, "nameChanged"), 1u);
  // With this filter the view is watch-only and cannot send, yet the balance still sums both
  // accounts: 3002 + 4.
  EXPECT_TRUE(view.getIsWatchOnlyAccount());
  EXPECT_FALSE(view.getCanSend());
  EXPECT_DOUBLE_EQ(view.getCurrencyBalance()->getAmount(), 3006.0);

  overview.filterChanged({walletAddress}, {1});
  EXPECT_FALSE(view.getIsWatchOnlyAccount());
  EXPECT_TRUE(view.getCanSend());
  // Being the user's own account is not enough for sending: one that is not operable is refused as
  // well.
  service->getAccountByAddress(walletAddress)->operable = "no";
  overview.filterChanged({walletAddress}, {1});
  EXPECT_FALSE(view.getCanSend());

  // All accounts: no name, every colour, and the balance empty while one still loads.
  overview.setIsAllAccounts(true);
  // Raised before the filter changes, since the balance is worked out during that call.
  service->getAccountByAddress(kWatchedA)->assetsLoading = true;
  overview.filterChanged({walletAddress, kWatchedA}, {1});
  // The wallet's account is still marked "no" from the step above, so with all accounts shown that
  // mark does not hold back sending.
  EXPECT_TRUE(view.getCanSend());
  EXPECT_DOUBLE_EQ(view.getCurrencyBalance()->getAmount(), 0.0);
  EXPECT_EQ(view.getCurrencyBalance()->getSymbol(), "");
  // The overview goes before the section it was built over.
  overview.release();
  section.release();
}

}  // namespace
}  // namespace services::wallet_account::testing
