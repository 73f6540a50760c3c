// The chain rows of the send screens: preferences, route answers applied to them and resets.
#include "modules/main/wallet_section/send/network_route_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dispatch/role_tables.h"
#include "dispatch/slot_call.h"
#include "modules/main/wallet_section/send/suggested_route_item.h"
#include "modules/shared/bridge_events.h"

namespace {

namespace send = modules::main::wallet_section::send;
using shared_test::dataText;
using shared_test::take;
using Lines = std::vector<std::string>;
// Tests name roles by their text and turn them into numbers through this table. It also goes to
// changedLine, so the expected change lines are spelled with role names too.
constexpr auto& kRoles = dispatch::roles::sendScreenNetworkRoutes;

struct Chain {
  std::int64_t chainId;
  std::int64_t layer;
};

// Every test gets a fresh model with its event record cleared. fill() puts in the rows and
// discards the change lines that causes, the test calls the model, and then flags() and at() read
// the state while take() gives the recorded changes.
class NetworkRouteModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shared_test::fake();
    model = dispatch::make<send::NetworkRouteModel>();
    // Runs after the model is made, so nothing recorded during its creation can count as a change
    // made by a test.
    shared_test::clearEvents();
  }
  void fill(const std::vector<Chain>& chains) {
    std::vector<send::NetworkRouteItem> rows;
    for (const auto& chain : chains)
      rows.push_back(send::initNetworkRouteItem(chain.chainId, chain.layer, false, nullptr, ""));
    model->setItems(std::move(rows));
    // Drops the lines recorded by setItems. The exact counts below, such as three lines for three
    // rows, hold only because the filling itself is already taken out.
    take(*model);
  }
  std::string at(int row, std::string_view role) {
    return dataText(*model, row, kRoles.number(role));
  }
  // "<enabled><preferred>" per row, 1 or 0 each.
  std::string flags() {
    // Three rows of which just the middle one is preferred but all are enabled read "10 11 10".
    std::string out;
    for (int row = 0; row < model->getCount(); ++row) {
      if (!out.empty()) out += ' ';
      out += at(row, "isRouteEnabled") == "true" ? '1' : '0';
      out += at(row, "isRoutePreferred") == "true" ? '1' : '0';
    }
    return out;
  }
  // Sets only the four fields the model's path updates are tested with. Whether there is gas is
  // not part of the route here: it goes to updateFromNetworks as a separate argument.
  static std::shared_ptr<send::SuggestedRouteItem> path(std::int64_t from, std::int64_t to,
                                                        std::string amountIn,
                                                        std::string amountOut) {
    send::SuggestedRoute route;
    route.fromNetwork = from;
    route.toNetwork = to;
    route.amountIn = std::move(amountIn);
    route.amountOut = std::move(amountOut);
    return send::newSuggestedRouteItem(std::move(route));
  }
  std::shared_ptr<send::NetworkRouteModel> model;
};

TEST_F(NetworkRouteModelTest, AnEmptyModelDoesNothing) {
  EXPECT_EQ(model->getCount(), 0);
  model->updateRoutePreferredChains("1");
  model->resetPathData();
  model->resetPathAmounts();
  model->setRouteEnabledChain(1);
  model->disableRouteUnpreferredChains();
  model->updateToNetworks(*path(1, 10, "1", "1"));
  EXPECT_TRUE(take(*model).empty());
  // 0 means that no row is enabled, and an empty model gives the same answer.
  EXPECT_EQ(model->getFirstRouteEnabledChainId(), 0);
}

TEST_F(NetworkRouteModelTest, PreferredChainsFromTheAccountsList) {
  struct Case {
    std::vector<Chain> chains;
    std::string chainIds;
    std::string flags;
  };
  // An empty list falls back to the row of chain 1, the only one of layer 1. A list that is not
  // empty gets no such fallback: "7" matches no row and leaves all flags off. Empty parts around a
  // colon are skipped, so "1:" equals "1", and ":10" picks chain 10 alone.
  const Case cases[] = {
      {{{1, 1}, {10, 2}, {56, 2}}, "", "11 00 00"},
      {{{1, 1}, {10, 2}, {56, 2}}, "1:10", "11 11 00"},
      {{{1, 1}, {10, 2}, {56, 2}}, "1:", "11 00 00"},
      {{{1, 1}, {10, 2}, {56, 2}}, "1", "11 00 00"},
      {{{1, 1}, {10, 2}, {56, 2}}, ":10", "00 11 00"},
      {{{1, 1}, {10, 2}, {56, 2}}, "7", "00 00 00"},
  };
  for (const auto& c : cases) {
    fill(c.chains);
    model->updateRoutePreferredChains(c.chainIds);
    EXPECT_EQ(flags(), c.flags) << c.chainIds;
    const auto changed = take(*model);
    // One line per row, whatever its flags become. Row 1 ends as 11 in the second and fifth case
    // and as 00 in the others, yet its line names both roles each time.
    ASSERT_EQ(changed.size(), 3u) << c.chainIds;
    EXPECT_EQ(changed[1],
              shared_test::changedLine(1, 1, {"isRoutePreferred", "isRouteEnabled"}, kRoles));
  }
}

TEST_F(NetworkRouteModelTest, UnpreferredChainsOnAndOff) {
  fill({{1, 1}, {10, 2}, {56, 2}});
  model->updateRoutePreferredChains("10");
  // Switches on chains 1 and 56 without making them preferred, so their second digit stays 0. The
  // disabling call below can therefore still tell them from chain 10 and undo exactly this step.
  model->enableRouteUnpreferredChains();
  EXPECT_EQ(flags(), "10 11 10");
  model->disableRouteUnpreferredChains();
  EXPECT_EQ(flags(), "00 11 00");
  // Row 0 is disabled by now, so the search passes over it and returns the chain id of row 1, not
  // a row number.
  EXPECT_EQ(model->getFirstRouteEnabledChainId(), 10);
}

TEST_F(NetworkRouteModelTest, PathsFromOneChainAndIntoAnother) {
  fill({{1, 1}, {10, 2}, {56, 2}});
  // updateFromNetworks finds its row by the route's fromNetwork, so both calls hit row 0.
  // updateToNetworks goes by toNetwork, and its two calls hit row 1.
  model->updateFromNetworks(*path(1, 10, "100", "1000000000000000000"), true);
  model->updateFromNetworks(*path(1, 56, "200", "5"), false);
  model->updateToNetworks(*path(1, 10, "100", "1000000000000000000"));
  model->updateToNetworks(*path(1, 10, "100", "1000000000000000000"));
  // The two sides gather differently. On the sending row target chains are joined with a colon,
  // while amountIn and hasGas are overwritten: 100 then 200 leaves 200, and true then false leaves
  // false. On the receiving row amounts are summed, so the same route applied twice gives
  // 2000000000000000000.
  EXPECT_EQ(at(0, "toNetworks"), "10:56");
  EXPECT_EQ(at(0, "amountIn"), "200");
  EXPECT_EQ(at(0, "hasGas"), "false");
  EXPECT_EQ(at(1, "amountOut"), "2000000000000000000");
  EXPECT_EQ(at(1, "toNetworks"), "");
  const auto changed = take(*model);
  // Each of the four updates reports one line, for its own row only. The sending side names three
  // roles and the receiving side just amountOut.
  ASSERT_EQ(changed.size(), 4u);
  EXPECT_EQ(changed[0],
            shared_test::changedLine(0, 0, {"amountIn", "toNetworks", "hasGas"}, kRoles));
  EXPECT_EQ(changed[3], shared_test::changedLine(1, 1, {"amountOut"}, kRoles));
}

TEST_F(NetworkRouteModelTest, AnAmountThatIsNoNumberFails) {
  fill({{10, 2}});
  model->updateToNetworks(*path(1, 10, "1", "5"));
  // The stored text is added to as a number, so text that does not parse throws. The sum reached
  // before, 5, must survive the failed call.
  EXPECT_ANY_THROW(model->updateToNetworks(*path(1, 10, "1", "x")));
  EXPECT_EQ(at(0, "amountOut"), "5");
}

TEST_F(NetworkRouteModelTest, OneChainEnabledFromQml) {
  fill({{1, 1}, {10, 2}});
  // Goes through the slot by name, as QML does, which also checks that the slot exists and takes a
  // number.
  dispatch_test::callSlot(*model, "setRouteEnabledChain", dispatch_test::params(10));
  EXPECT_EQ(flags(), "00 10");
  // No row has chain 99, so nothing is enabled and the row enabled before is switched off as well.
  // Two calls over two rows make the four lines expected below.
  model->setRouteEnabledChain(99);
  EXPECT_EQ(flags(), "00 00");
  EXPECT_EQ(model->getFirstRouteEnabledChainId(), 0);
  EXPECT_EQ(take(*model).size(), 4u);
}

TEST_F(NetworkRouteModelTest, ResetsKeepOrDropTheFlags) {
  fill({{1, 1}, {10, 2}});
  model->updateRoutePreferredChains("10");
  // Passing false here makes the later "true" of hasGas provable as the work of the reset. The
  // sending values land in row 1 (chain 10), the received amount in row 0 (chain 1).
  model->updateFromNetworks(*path(10, 1, "7", "7"), false);
  model->updateToNetworks(*path(10, 1, "7", "7"));
  // The lighter reset empties the amounts and sets hasGas back to true but keeps the route flags.
  // resetPathData further down also turns both flags on for every row, so the choice of chain 10
  // is lost: "00 11" becomes "11 11".
  model->resetPathAmounts();
  EXPECT_EQ(flags(), "00 11");
  EXPECT_EQ(at(1, "amountIn"), "");
  EXPECT_EQ(at(1, "hasGas"), "true");
  EXPECT_EQ(at(0, "amountOut"), "");
  model->resetPathData();
  EXPECT_EQ(flags(), "11 11");
  const auto changed = take(*model);
  // The full reset reports all six roles of a row in one line, the last line being that of the
  // last row.
  EXPECT_EQ(changed.back(),
            shared_test::changedLine(1, 1,
                                     {"amountIn", "toNetworks", "hasGas", "amountOut",
                                      "isRouteEnabled", "isRoutePreferred"},
                                     kRoles));
}

TEST_F(NetworkRouteModelTest, RolesAndBalances) {
  fill({{1, 1}, {10, 2}});
  const auto balance = services::currency::newCurrencyAmount(1.5, "ETH", "ETH", 4, true);
  model->updateTokenBalanceForChain(10, balance);
  EXPECT_EQ(take(*model), Lines{shared_test::changedLine(1, 1, {"tokenBalance"}, kRoles)});
  EXPECT_EQ(at(1, "tokenBalance"), "<object>");
  EXPECT_EQ(at(1, "chainId"), "10");
  // An unknown role number on an existing row gives no value, and neither does a known one on row
  // 2, which lies just past the two rows.
  EXPECT_EQ(dataText(*model, 0, 265), "<none>");
  EXPECT_EQ(dataText(*model, 2, 257), "<none>");
}

}  // namespace
