// The wallet's activity history end to end: a profile with 25 stand-in entries logged in through
// the controller over the real bridge offscreen, beside a watch-only account hidden from the
// total. The section's filter starts the session of `activityController`; QML pages through it,
// sees a new entry on top and a status change, and narrows the filter to sends; a row's amount
// held by QML lives through a token refresh, and a binding to it shows the new one; a binding
// to a row's amount shows it in the token's units once the token is known.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/accounts.h"
#include "backend/rpc.h"
#include "libmirvok.h"
#include "modules/main/module.h"
#include "services/general/service.h"
#include "services/network/service.h"
#include "services/token/service.h"
#include "services/wallet_account/service.h"
#include "support/client_fixture.h"
#include "support/known_token.h"

namespace {

using Json = nlohmann::ordered_json;
using Lines = std::vector<std::string>;

constexpr const char* kPassword = "wallet-activity-road";
constexpr const char* kOther = "0xcccc00000000000000000000000000000000000c";
constexpr const char* kHidden = "0xdddd00000000000000000000000000000000000d";

// Entry `n` (1 is the oldest): sends at even numbers, receipts at odd ones, pending on chain 1.
Json entryOf(int n, const std::string& account) {
  const bool send = n % 2 == 0;
  return {{"payloadType", 2},
          {"key", "entry-" + std::to_string(n)},
          {"activityType", send ? 0 : 1},
          {"activityStatus", 1},
          {"timestamp", 1000 + n},
          {"sender", send ? account : std::string(kOther)},
          {"recipient", send ? std::string(kOther) : account},
          {"chainIdOut", 1},
          {"chainIdIn", 1}};
}

class WalletActivityRoad : public test_support::ClientTest {
 protected:
  test_support::QmlDocuments qmlDocuments() const override {
    return test_support::QmlDocuments::Test;
  }

  void logInAndLoad(bool create) {
    logInAndWaitFor(services::general::messengerStartedSignal, create, kPassword);
    ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));
  }
  // What QML answers for an expression over the controller (`c`) and its model (`m`).
  std::string ask(std::string_view expression) {
    const std::string marker = "road answer ";
    const auto seen = runQml(
        "import QtQml\nQtObject { Component.onCompleted: { var c = "
        "walletSection.activityController; var m = c.model; console.info(\"" +
        marker + "\" + (" + std::string(expression) + ")) } }");
    for (const auto& line : seen)
      if (const auto at = line.find(marker); at != std::string::npos)
        return line.substr(at + marker.size());
    return "(nothing)";
  }
  bool pumpUntilAnswer(std::string_view expression, std::string_view expected) {
    return pumpUntil([&] { return ask(expression) == expected; });
  }
  // A new profile's account, logged in and loaded.
  std::string newProfile() {
    startClient();
    logInAndLoad(true);
    return controller().walletAccountService()->getWalletAddresses().at(0);
  }
  // The history holds `entries` at the next login, which follows, and QML lists them.
  void logInAgainWith(const Json& entries) {
    ASSERT_EQ(standin_set_activity_entries(entries.dump().c_str()), 1);
    restartClient();
    logInAndLoad(false);
    ASSERT_TRUE(pumpUntilAnswer("m.count", std::to_string(entries.size())));
  }
};

constexpr const char* kKeys =
    "(function() { var out = []; for (var i = 0; i < m.rowCount(); ++i) "
    "out.push(m.data(m.index(i, 0), 257).id); return out.join(','); })()";
constexpr const char* kTypes =
    "(function() { var out = []; for (var i = 0; i < m.rowCount(); ++i) "
    "out.push(m.data(m.index(i, 0), 257).txType); return out.join(','); })()";

TEST_F(WalletActivityRoad, QmlPagesTheHistoryFollowsItsUpdatesAndFiltersSends) {
  // A profile whose history holds 25 entries when it next logs in.
  startClient();
  logInAndLoad(true);
  const std::string account = controller().walletAccountService()->getWalletAddresses().at(0);
  Json entries = Json::array();
  for (int n = 1; n <= 25; ++n) entries.push_back(entryOf(n, account));
  ASSERT_EQ(standin_set_activity_entries(entries.dump().c_str()), 1);
  // A watch-only account hidden from the total, which the section's filter leaves out.
  backend::callPrivateRPC("accounts_addAccount",
                          {"", backend::accountObject(kHidden, "", false, false, "watch", "", "",
                                                      "Hidden", "", "", true)});
  restartClient();
  logInAndLoad(false);
  const auto hidden = controller().walletAccountService()->getAccountByAddress(kHidden);
  ASSERT_TRUE(hidden);
  ASSERT_TRUE(hidden->hideFromTotalBalance);

  // The section's filter opened the session: the accounts shown and the enabled chains.
  ASSERT_TRUE(pumpUntilAnswer("m.count", "10"));
  const auto starts = paramsOf("wallet_startActivityFilterSessionV2");
  ASSERT_FALSE(starts.empty());
  const Json& start = starts.back();
  EXPECT_EQ(start[0], Json::array({account}));
  EXPECT_EQ(start[1], Json(controller().networkService()->getEnabledChainIds()));
  EXPECT_EQ(start[3], 10);
  EXPECT_EQ(ask("m.data(m.index(0, 0), 257).id + ' ' + m.hasMore"), "entry-25 true");

  ask("c.loadMoreItems()");
  ASSERT_TRUE(pumpUntilAnswer("m.count", "20"));
  ask("c.loadMoreItems()");
  ASSERT_TRUE(pumpUntilAnswer("m.count", "25"));
  EXPECT_EQ(ask("m.hasMore + ' ' + m.data(m.index(24, 0), 257).id"), "false entry-1");

  // A new entry on top.
  EXPECT_EQ(ask("c.status.newDataAvailable"), "false");
  ASSERT_EQ(standin_add_activity(entryOf(26, account).dump().c_str()), 1);
  ASSERT_TRUE(pumpUntilAnswer("c.status.newDataAvailable", "true"));
  EXPECT_EQ(ask("m.count + ' ' + m.data(m.index(0, 0), 257).id"), "26 entry-26");

  // The status of entry 25, now at row 1, changes under QML's eyes.
  runQml(R"(import QtQml
QtObject {
  property var watched: Connections {
    target: walletSection.activityController.model.data(
        walletSection.activityController.model.index(1, 0), 257)
    function onStatusChanged() { console.info("road status " + target.id + " " + target.status) }
  }
})");
  ASSERT_EQ(standin_update_activity("entry-25", R"({"activityStatus":2})"), 1);
  ASSERT_TRUE(pumpUntil([&] { return !consoleLinesFrom("road status").empty(); }));
  EXPECT_EQ(consoleLinesFrom("road status"), std::vector<std::string>{"road status entry-25 2"});

  // Sends only: 13 of the 26, in pages of 10.
  ask("(function() { c.setFilterType('[0]'); c.updateFilter(); return 0 })()");
  ASSERT_TRUE(pumpUntil([&] {
    return ask(kKeys) ==
           "entry-26,entry-24,entry-22,entry-20,entry-18,entry-16,entry-14,"
           "entry-12,entry-10,entry-8";
  }));
  ask("c.loadMoreItems()");
  ASSERT_TRUE(pumpUntilAnswer("m.count", "13"));
  EXPECT_EQ(ask(kTypes), "0,0,0,0,0,0,0,0,0,0,0,0,0");
  EXPECT_EQ(ask("m.hasMore"), "false");
}

// A token refresh gives each row a new amount: QML's var that holds the old one still reads it
// while the refresh is under way, and a binding to the row's amount moves to the new one.
TEST_F(WalletActivityRoad, AHeldAmountLivesThroughATokenRefreshAndTheBindingShowsTheNewOne) {
  Json send = entryOf(2, newProfile());
  send["amountOut"] = "0x5dc";
  ASSERT_NO_FATAL_FAILURE(logInAgainWith(Json::array({send})));

  runQml(R"(import QtQml
QtObject {
    property QtObject entry: walletSection.activityController.model.data(
        walletSection.activityController.model.index(0, 0), 257)
    property var held: null
    property QtObject shown: entry.amountCurrency
    onShownChanged: if (held) console.info("road shown " + (shown !== held) + " " + shown.amount)
    property var watcher: Connections {
        target: entry
        function onAmountCurrencyChanged() {
            console.info("road held " + (held !== null) + " " + held.amount + " "
                         + (entry.amountCurrency !== held))
        }
    }
    Component.onCompleted: {
        held = entry.amountCurrency
        console.info("road before " + held.amount)
    }
})");
  ASSERT_EQ(consoleLinesFrom("road before"), Lines{"road before 1500"});
  controller().tokenService()->refreshTokens();
  EXPECT_EQ(waitForConsoleLines("road held "), Lines{"road held true 1500 true"});
  EXPECT_EQ(waitForConsoleLines("road shown "), Lines{"road shown true 1500"});
}

// A send of a token the wallet does not know yet shows its raw amount; once the token is known
// with 3 decimals and the tokens are refreshed, a binding to the row's amount shows 1.5.
TEST_F(WalletActivityRoad, ABindingToARowsAmountFollowsATokenRefresh) {
  constexpr const char* kToken = "0x00000000000000000000000000000000000000ab";
  Json send = entryOf(2, newProfile());
  send["tokenOut"] = {{"tokenType", 1}, {"chainId", 1}, {"address", kToken}};
  send["amountOut"] = "0x5dc";
  ASSERT_NO_FATAL_FAILURE(logInAgainWith(Json::array({send})));
  runQml(R"(import QtQml
QtObject {
    property QtObject entry: walletSection.activityController.model.data(
        walletSection.activityController.model.index(0, 0), 257)
    readonly property real shown: entry.amount
    readonly property real out: entry.outAmount
    property bool ready: false
    onShownChanged: if (ready) console.info("road amount " + shown + " " + out)
    Component.onCompleted: {
        console.info("road before " + shown + " " + out)
        ready = true
    }
})");
  ASSERT_EQ(consoleLinesFrom("road before "), Lines{"road before 1500 1500"});
  // The token becomes known: the next refresh lists it. The login's own refreshes have asked
  // the stand-in already, so the next asking is this refresh's.
  auto& tokens = *controller().tokenService();
  ASSERT_TRUE(pumpUntil([&] {
    return callCount("wallet_getTokensOfInterestForActiveNetworksMode") >=
           static_cast<std::size_t>(tokens.refreshTokensRequestId());
  }));
  test_support::listTokenAtNextRefresh(1, kToken, "NEW", 3);
  tokens.refreshTokens();
  EXPECT_EQ(waitForConsoleLines("road amount "), Lines{"road amount 1.5 1.5"});
}

}  // namespace
