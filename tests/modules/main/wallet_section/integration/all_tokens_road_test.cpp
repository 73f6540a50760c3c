// The all-tokens screen end to end: a new profile logged in through the controller over the
// real bridge offscreen and the stand-in. QML loads the token lists, builds the groups of chain
// 1 with its mandatory groups first, searches them, asks a token's price history and toggles
// the grouping by community, which holds across a new login.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "modules/main/module.h"
#include "services/general/service.h"
#include "support/client_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// Takes one client through a chain of QML documents, each acting on the all-tokens screen and
// printing what it sees as console lines that begin with "road". The C++ side waits for a number
// of lines under a step's own prefix and compares them, so late answers need no fixed delays. The
// steps share one profile, and their order counts: the toggle has to come before the restart,
// since the second login reads what it left behind.
constexpr const char* kPassword = "all-tokens-road";

class AllTokensRoad : public test_support::ClientTest {
 protected:
  test_support::QmlDocuments qmlDocuments() const override {
    return test_support::QmlDocuments::Test;
  }
  // With create false, the profile made earlier is opened with the same password. The messenger's
  // start alone is not enough: the main module must be loaded too before QML uses the wallet
  // section.
  void logIn(bool create) {
    logInAndWaitFor(services::general::messengerStartedSignal, create, kPassword);
    ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));
  }
};

TEST_F(AllTokensRoad, QmlLoadsListsBuildsAChainSearchesAndKeepsItsSetting) {
  startClient();
  logIn(true);

  // The Connections object exists before Component.onCompleted runs, so the first change, sent
  // while loading is on and the list count is still 0, is not missed.
  runQml(R"(import QtQml
QtObject {
  property Connections lists: Connections {
    target: walletSectionAllTokens
    function onTokenListsLoadingChanged() {
      console.log("road lists " + walletSectionAllTokens.tokenListsLoading + " "
                  + walletSectionAllTokens.tokenListsModel.count)
    }
  }
  Component.onCompleted: walletSectionAllTokens.loadTokenLists()
}
)");
  EXPECT_EQ(waitForConsoleLines("road lists", 2),
            (Lines{"road lists true 0", "road lists false 2"}));

  runQml(R"(import QtQml
QtObject {
  property Connections chain: Connections {
    target: walletSectionAllTokens
    function onTokenGroupsForChainModelChanged() {
      const model = walletSectionAllTokens.tokenGroupsForChainModel
      console.log("road chain " + walletSectionAllTokens.groupsForChainLoading + " "
                  + model.data(model.index(0, 0), 257) + " "
                  + model.data(model.index(1, 0), 257) + " " + model.count)
      const first = model.data(model.index(0, 0), 262)
      const second = model.data(model.index(0, 0), 262)
      console.log("road tokens " + (first === second) + " " + (second.count > 0))
      const search = walletSectionAllTokens.searchResultModel
      search.search("usd")
      console.log("road search " + search.data(search.index(0, 0), 257) + " " + search.count)
    }
  }
  Component.onCompleted: walletSectionAllTokens.buildGroupsForChain(1, "")
}
)");
  // One run of the handler prints the chain, tokens and search lines, in that order.
  const auto chain = waitForConsoleLines("road chain", 1);
  ASSERT_EQ(chain.size(), 1u);
  // Which mandatory group leads is left open; either order passes as long as the two fill rows 0
  // and 1.
  const bool mandatoryFirst = chain[0].starts_with("road chain false eth-native mirvok ") ||
                              chain[0].starts_with("road chain false mirvok eth-native ");
  EXPECT_TRUE(mandatoryFirst) << chain[0];
  // The search takes effect within the call, as its first row and count are read right after it.
  EXPECT_EQ(waitForConsoleLines("road search", 1), (Lines{"road search usd-stable 1"}));
  // Two reads of a row's tokens give the row's one model.
  EXPECT_EQ(waitForConsoleLines("road tokens", 1), (Lines{"road tokens true true"}));

  runQml(R"(import QtQml
QtObject {
  property Connections history: Connections {
    target: walletSectionAllTokens
    function onTokenHistoricalDataReady(tokenDetails) {
      console.log("road history " + JSON.parse(tokenDetails).range + " "
                  + walletSectionAllTokens.marketHistoryIsLoading)
    }
  }
  Component.onCompleted: walletSectionAllTokens.getHistoricalDataForToken("eth-native", "USD")
}
)");
  // One request brings five answers, one for each range from 0 to 4. Their order of arrival is not
  // relied on, so the lines are sorted; one-digit ranges sort correctly as text.
  auto history = waitForConsoleLines("road history", 5);
  ASSERT_EQ(history.size(), 5u);
  std::sort(history.begin(), history.end());
  EXPECT_EQ(history, (Lines{"road history 0 false", "road history 1 false", "road history 2 false",
                            "road history 3 false", "road history 4 false"}));

  runQml(R"(import QtQml
QtObject {
  Component.onCompleted: {
    const before = walletSectionAllTokens.tokenGroupByCommunity
    const saved = walletSectionAllTokens.toggleTokenGroupByCommunity()
    console.log("road toggle " + before + " " + saved + " "
                + walletSectionAllTokens.tokenGroupByCommunity)
  }
}
)");
  // The middle value is what the slot returned. The property reads true straight after the call,
  // with no signal to wait for.
  EXPECT_EQ(waitForConsoleLines("road toggle", 1), (Lines{"road toggle false true true"}));

  // The setting began as false, so reading true after this restart shows that it was stored with
  // the profile and is not a default.
  restartClient();
  logIn(false);
  runQml(R"(import QtQml
QtObject {
  Component.onCompleted: console.log("road again " + walletSectionAllTokens.tokenGroupByCommunity)
}
)");
  EXPECT_EQ(waitForConsoleLines("road again", 1), (Lines{"road again true"}));
}

}  // namespace
