// What QML holds of the wallet's token and asset screens stays alive and keeps telling the
// truth, end to end: a new profile logged in through the controller over the real bridge
// offscreen and the stand-in, QML driving the screens. The threshold amount two readers hold,
// a token hidden in the chain's window, a held balances model's count and its own asset's
// balances after another asset left, a group's own preference values written back, a held
// tokens model after its group moved, and the first route of an empty route list asked a
// thousand times.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "backend/rpc.h"
#include "services/wallet_account/event_args.h"
#include "services/wallet_account/service.h"
#include "support/client_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using core::json::JsonNode;

constexpr const char* kPassword = "held-objects-road";
constexpr const char* kZero = "0x0000000000000000000000000000000000000000";
constexpr const char* kUsds = "0x5D5A00000000000000000000000000000000Aa01";
// Its token key, as the wallet writes it.
constexpr const char* kUsdsKey = "1-0x5d5a00000000000000000000000000000000aa01";

// Builds the groups of chain 1 with the given mandatory groups first and waits for them.
constexpr const char* kChainBuilt = R"(import QtQml
QtObject {
  property Connections chain: Connections {
    target: walletSectionAllTokens
    function onTokenGroupsForChainModelChanged() { console.info("road chain built") }
  }
}
)";

class HeldObjectsRoad : public test_support::ClientTest {
 protected:
  test_support::QmlDocuments qmlDocuments() const override {
    return test_support::QmlDocuments::Test;
  }
  void qml(const std::string& statements) {
    runQml("import QtQml\nQtObject { Component.onCompleted: { " + statements + " } }");
  }
  // The chain's groups built anew with `mandatory` ("a$$b") first.
  void buildChain(const std::string& mandatory) {
    const std::size_t before = consoleLinesFrom("road chain built").size();
    qml("walletSectionAllTokens.buildGroupsForChain(1, \"" + mandatory + "\")");
    waitForConsoleLines("road chain built", before + 1);
  }
  // Native coin on each of `chains` for the first account, and the wallet's assets rebuilt.
  void fundAndRebuild(const std::vector<int>& chains) {
    std::vector<Balance> balances;
    for (const int chainId : chains) balances.push_back({kZero, chainId, "1000000000000000000"});
    holdAndRebuild(balances);
  }
  struct Balance {
    const char* token;
    int chainId;
    const char* raw;
  };
  // The first account holds these balances, and the wallet's assets are rebuilt.
  void holdAndRebuild(const std::vector<Balance>& held) {
    auto& wallet = *controller().walletAccountService();
    const std::string address = wallet.getWalletAddresses().at(0);
    JsonNode balances = JsonNode::array();
    for (const auto& balance : held)
      balances.push_back({{"tokenAddress", balance.token},
                          {"tokenChainId", balance.chainId},
                          {"rawBalance", balance.raw},
                          {"hasError", false}});
    backend::callPrivateRPC("standin_setWalletBalances", {address, balances});
    const auto& rebuilt = watch(services::wallet_account::tokensRebuilt);
    const std::size_t rebuilds = rebuilt.size();
    wallet.buildAllTokens({address}, true);
    ASSERT_TRUE(pumpUntil([&] { return rebuilt.size() > rebuilds; }));
  }
  bool sawLine(const std::string& line) {
    for (const auto& seen : consoleLinesFrom("road "))
      if (seen == line) return true;
    return false;
  }
};

// Two readers of the threshold amount both hold a live object two turns of the event loop
// later; a new threshold and a new currency each reach a binding as a new amount.
TEST_F(HeldObjectsRoad, TwoReadersOfTheThresholdAmountBothKeepALiveObject) {
  ASSERT_NO_FATAL_FAILURE(startWithNewProfile(kPassword));
  runQml(R"(import QtQml
QtObject {
  property var first: null
  property var second: null
  property var bound: walletSectionAllTokens.displayAssetsBelowBalanceThreshold
  onBoundChanged: console.info("road bound " + shown(bound))
  function shown(amount) { return amount ? amount.amount + " " + amount.symbol : "gone" }
  function report() {
    console.info("road readers " + shown(first) + " | " + shown(second) + " | " + shown(bound)
                 + " | " + (first === second))
  }
  Component.onCompleted: {
    first = walletSectionAllTokens.displayAssetsBelowBalanceThreshold
    second = walletSectionAllTokens.displayAssetsBelowBalanceThreshold
    Qt.callLater(function() { Qt.callLater(report) })  // two turns of the event loop
  }
}
)");
  EXPECT_EQ(waitForConsoleLines("road readers "),
            Lines{"road readers 0 USD | 0 USD | 0 USD | true"});
  qml("walletSectionAllTokens.setDisplayAssetsBelowBalanceThreshold(\"42\")");
  qml("walletSection.updateCurrency(\"eur\")");
  EXPECT_EQ(waitForConsoleLines("road bound ", 3),
            (Lines{"road bound 0 USD", "road bound 42 USD", "road bound 42 EUR"}));
}

// A token hidden in the preferences shows hidden in the chain's window, whose delegate hears it.
TEST_F(HeldObjectsRoad, AHiddenTokenIsHiddenInTheChainModel) {
  ASSERT_NO_FATAL_FAILURE(startWithNewProfile(kPassword));
  runQml(kChainBuilt);
  runQml(R"(import QtQml
import QtQml.Models
QtObject {
  property QtObject rows: Instantiator {
    model: walletSectionAllTokens.tokenGroupsForChainModel
    delegate: QtObject {
      readonly property string key: model.key
      readonly property bool shown: model.visible
      onShownChanged: console.info("road visible " + key + " " + shown)
    }
  }
}
)");
  buildChain("eth-native$$mirvok");
  qml(R"(walletSectionAllTokens.updateTokenPreferences(JSON.stringify([{key: "mirvok",
        position: 1, groupPosition: 1, visible: false, communityId: ""}])))");
  EXPECT_EQ(waitForConsoleLines("road visible mirvok ", 2),
            (Lines{"road visible mirvok true", "road visible mirvok false"}));
}

// The rows of a balances model QML holds grow across a rebuild, and its count says so.
TEST_F(HeldObjectsRoad, AHeldBalancesModelsCountFollowsItsRows) {
  ASSERT_NO_FATAL_FAILURE(startWithNewProfile(kPassword));
  fundAndRebuild({1});
  runQml(R"(import QtQml
QtObject {
  property var held: null
  readonly property int count: held ? held.count : -1
  onCountChanged: console.info("road count " + count + " " + held.rowCount())
  Component.onCompleted: {
    const groups = walletSectionAssets.groupedAccountAssetsModel
    for (let row = 0; row < groups.count; ++row)
      if (groups.data(groups.index(row, 0), 257) === "eth-native")
        held = groups.data(groups.index(row, 0), 258)
  }
}
)");
  EXPECT_EQ(waitForConsoleLines("road count "), Lines{"road count 1 1"});
  fundAndRebuild({1, 10});
  EXPECT_EQ(waitForConsoleLines("road count ", 2), (Lines{"road count 1 1", "road count 2 2"}));
}

// A details pane holds each asset's balances: when the ETH balance goes and the assets are
// rebuilt, the ETH pane shows none and the USDS pane still its 2.5 USDS, though USDS now stands
// at the row ETH had.
TEST_F(HeldObjectsRoad, EachHeldBalancesModelShowsItsOwnAssetAfterAnotherLeaves) {
  ASSERT_NO_FATAL_FAILURE(startWithNewProfile(kPassword));
  holdAndRebuild({{kZero, 1, "1000000000000000000"}, {kUsds, 1, "2500000"}});
  runQml(R"(import QtQml
QtObject {
  property var eth: null
  property var usds: null
  function rows(held) {
    const out = []
    for (let row = 0; row < held.rowCount(); ++row) {
      const at = held.index(row, 0)
      out.push(held.data(at, 259) + "=" + held.data(at, 262))
    }
    return held.count + " [" + out.join(" ") + "]"
  }
  function report(when) {
    const groups = walletSectionAssets.groupedAccountAssetsModel
    console.info("road panes " + when + " " + groups.data(groups.index(0, 0), 257) + " | eth "
                 + rows(eth) + " | usds " + rows(usds))
  }
  property Connections groups: Connections {
    target: walletSectionAssets.groupedAccountAssetsModel
    function onModelReset() { Qt.callLater(report, "after") }
  }
  Component.onCompleted: {
    const groups = walletSectionAssets.groupedAccountAssetsModel
    for (let row = 0; row < groups.count; ++row) {
      const at = groups.index(row, 0)
      if (groups.data(at, 257) === "eth-native") eth = groups.data(at, 258)
      if (groups.data(at, 257) === "usd-stable") usds = groups.data(at, 258)
    }
    report("before")
  }
}
)");
  ASSERT_EQ(consoleLinesFrom("road panes before ").size(), 1u);
  const std::string before = consoleLinesFrom("road panes before ")[0];
  EXPECT_NE(before.find("| eth 1 [1-" + std::string(kZero) + "=1000000000000000000]"),
            std::string::npos)
      << before;
  EXPECT_NE(before.find("| usds 1 [" + std::string(kUsdsKey) + "=2500000]"), std::string::npos)
      << before;
  holdAndRebuild({{kUsds, 1, "2500000"}});
  EXPECT_EQ(waitForConsoleLines("road panes after "),
            Lines{"road panes after usd-stable | eth 0 [] | usds 1 [" + std::string(kUsdsKey) +
                  "=2500000]"});
}

// A group without stored preferences shows the largest 64-bit integer as its position, which
// JavaScript holds as 2^63: written back as it stands, the row's values are saved.
TEST_F(HeldObjectsRoad, AGroupsOwnRowValuesWrittenBackAreSaved) {
  ASSERT_NO_FATAL_FAILURE(startWithNewProfile(kPassword));
  runQml(R"(import QtQml
QtObject {
  Component.onCompleted: {
    const groups = walletSectionAllTokens.tokenGroupsModel
    for (let row = 0; row < groups.count; ++row) {
      const at = groups.index(row, 0)
      if (groups.data(at, 257) !== "eth-native") continue
      const position = groups.data(at, 271)
      console.info("road position " + (position === Math.pow(2, 63)))
      walletSectionAllTokens.updateTokenPreferences(JSON.stringify([{key: "eth-native",
          position: position, groupPosition: position, visible: false,
          communityId: groups.data(at, 263)}]))
      console.info("road saved " + groups.data(at, 270))
    }
  }
}
)");
  EXPECT_EQ(consoleLinesFrom("road "), (Lines{"road position true", "road saved false"}));
  const auto sent = paramsOf("accounts_updateTokenPreferences");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].at(0).at(0).at("position"), std::numeric_limits<std::int64_t>::max());
}

// A details pane holding one group's tokens keeps showing that group's after the groups
// reorder.
TEST_F(HeldObjectsRoad, AHeldTokensModelShowsItsOwnGroupAfterTheGroupsReorder) {
  ASSERT_NO_FATAL_FAILURE(startWithNewProfile(kPassword));
  runQml(kChainBuilt);
  buildChain("eth-native$$mirvok");
  runQml(R"(import QtQml
QtObject {
  property var held: null
  function report(when) {
    const chain = walletSectionAllTokens.tokenGroupsForChainModel
    console.info("road held " + when + " " + chain.data(chain.index(0, 0), 257) + " "
                 + held.data(held.index(0, 0), 258))
  }
  property Connections chain: Connections {
    target: walletSectionAllTokens
    function onTokenGroupsForChainModelChanged() { report("after") }
  }
  Component.onCompleted: {
    const chain = walletSectionAllTokens.tokenGroupsForChainModel
    held = chain.data(chain.index(0, 0), 262)
    report("before")
  }
}
)");
  buildChain("mirvok$$eth-native");
  EXPECT_EQ(waitForConsoleLines("road held ", 2),
            (Lines{"road held before eth-native eth-native", "road held after mirvok eth-native"}));
}

// The first route of an empty route list, asked a thousand times, is one empty item, alive
// two turns of the event loop later.
TEST_F(HeldObjectsRoad, AThousandFirstItemCallsKeepOneEmptyItem) {
  ASSERT_NO_FATAL_FAILURE(startWithNewProfile(kPassword));
  const std::string from = controller().walletAccountService()->getWalletAddresses().at(0);
  runQml(R"(import QtQml
QtObject {
  property var first: null
  property Connections send: Connections {
    target: walletSectionSend
    function onSuggestedRoutesReady(routes, errCode, errDescription) {
      const model = routes.suggestedRoutes
      first = model.firstItem()
      let others = 0
      for (let call = 1; call < 1000; ++call)
        if (model.firstItem() !== first) ++others
      console.info("road routes " + model.count + " " + errCode + " " + others)
      Qt.callLater(function() { Qt.callLater(function() {
        console.info("road first " + (first ? "'" + first.bridgeName + "' " + first.fromNetwork
                                              + " " + first.gasFees.eip1559Enabled : "gone"))
      }) })
    }
  }
}
)");
  // Nothing on the account: the answer is an error without routes.
  qml("walletSectionSend.setSenderAccount(\"" + from + "\")");
  qml("walletSectionSend.setSelectedAssetKey(\"eth-native\")");
  qml("walletSectionSend.suggestedRoutes(\"road-empty\", \"1000\", \"0\", \"\", \"\")");
  EXPECT_EQ(waitForConsoleLines("road routes "), Lines{"road routes 0 WR-002 0"});
  EXPECT_EQ(waitForConsoleLines("road first "), Lines{"road first '' 0 false"});
}

}  // namespace
