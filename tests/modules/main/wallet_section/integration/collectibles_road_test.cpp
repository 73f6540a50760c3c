// The wallet's collectibles end to end: a profile logged in through the controller over the real
// bridge offscreen, its wallet account owning 120 collectibles on chain 1 in the stand-in. QML
// reads the all-collectibles model once the pages have arrived, an ownership refresh adds one,
// and the details of one show its id at once, then its stored name and its collection's website;
// a list bound to the details' owners follows an update of them. QML saves collectible
// preferences from texts of every kind: only a list of keyed preferences is sent, and the stored
// list is kept over the rest, also after a restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libmirvok.h"
#include "libmirvok_wallet_hooks.h"
#include "modules/main/module.h"
#include "modules/main/wallet_section/all_collectibles/module.h"
#include "modules/main/wallet_section/module.h"
#include "services/general/service.h"
#include "services/wallet_account/service.h"
#include "support/client_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using core::json::JsonNode;

constexpr const char* kPassword = "collectibles-road";
constexpr const char* kContract = "0xc0ffee0000000000000000000000000000000042";

JsonNode collectibleJson(int tokenId) {
  JsonNode record = {
      {"data_type", 2},
      {"id",
       {{"contractID", {{"chainID", 1}, {"address", kContract}}},
        {"tokenID", std::to_string(tokenId)}}},
      {"collectible_data",
       {{"name", tokenId == 42 ? "Stored" : ""}, {"image_url", "https://localhost/c.png"}}},
      {"collection_data",
       {{"name", "Road"},
        {"slug", "road"},
        {"image_url", ""},
        {"socials", {{"website", "https://road.example"}, {"twitter_handle", "road"}}}}},
      {"contract_type", 2}};
  return record;
}

class CollectiblesRoad : public test_support::ClientTest {
 protected:
  test_support::QmlDocuments qmlDocuments() const override {
    return test_support::QmlDocuments::Test;
  }

  // The console lines of a document that begin with "road ", from there on.
  Lines road(std::string_view document) {
    Lines out;
    for (const auto& line : runQml(document)) {
      const auto at = line.find("road ");
      if (at != std::string::npos) out.push_back(line.substr(at));
    }
    return out;
  }

  void logInAndLoad(bool create) {
    logInAndWaitFor(services::general::messengerStartedSignal, create, kPassword);
    ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));
  }

  modules::main::wallet_section::Module& wallet() {
    return static_cast<modules::main::wallet_section::Module&>(
        *controller().mainModule()->submodules().walletSectionModule);
  }
  modules::main::wallet_section::collectibles::Model& model() {
    auto& screen = dynamic_cast<modules::main::wallet_section::all_collectibles::Module&>(
        wallet().allCollectiblesModule());
    return *screen.collectiblesController().model();
  }

  // The offsets of the pages the wallet section asked for so far (the settings' accounts screen
  // asks under its own request id).
  std::vector<std::int64_t> pageOffsets() {
    std::vector<std::int64_t> offsets;
    for (const auto& call : standinCalls()) {
      if (call["export"] != "CallPrivateRPC") continue;
      const auto request = JsonNode::parse(call["args"][0].get<std::string>());
      if (request.value("method", "") == "wallet_getOwnedCollectiblesAsync" &&
          request["params"][0] ==
              modules::main::wallet_section::all_collectibles::kWalletCollectiblesRequestId)
        offsets.push_back(request["params"][4].get<std::int64_t>());
    }
    return offsets;
  }
};

TEST_F(CollectiblesRoad, PagesFillTheModelARefreshAddsOneAndTheDetailsArrive) {
  startClient();
  logInAndLoad(true);
  const std::string account = controller().walletAccountService()->getWalletAddresses().at(0);
  JsonNode owned = JsonNode::array();
  for (int tokenId = 1; tokenId <= 120; ++tokenId) owned.push_back(collectibleJson(tokenId));
  ASSERT_EQ(standin_set_owned_collectibles(account.c_str(), 1, owned.dump().c_str()), 1);

  // The next login asks for them page by page and shows them at once.
  restartClient();
  logInAndLoad(false);
  ASSERT_TRUE(pumpUntil([&] { return model().getCount() == 120; }));
  EXPECT_EQ(pageOffsets(), (std::vector<std::int64_t>{0, 50, 100}));
  EXPECT_FALSE(model().getHasMore());
  EXPECT_FALSE(model().getIsFetching());
  EXPECT_EQ(road(R"(import QtQml
QtObject {
  Component.onCompleted: console.log("road count " +
      walletSectionAllCollectibles.allCollectiblesModel.count)
}
)"),
            Lines{"road count 120"});

  // A refresh that found one more reloads the list.
  const JsonNode update = {{"added", JsonNode::array({collectibleJson(121)})}};
  ASSERT_EQ(standin_collectibles_ownership(account.c_str(), 1, "finished", update.dump().c_str()),
            1);
  ASSERT_TRUE(pumpUntil([&] { return model().getCount() == 121; }));

  const Lines first = road(R"(import QtQml
QtObject {
  Component.onCompleted: {
    const details = walletSection.collectibleDetailsController
    details.getDetailedCollectible(1, ")" +
                           std::string(kContract) + R"(", "42")
    console.log("road name " + details.detailedEntry.name)
    console.log("road loading " + details.isDetailedEntryLoading)
  }
}
)");
  EXPECT_EQ(first, (Lines{"road name #42", "road loading true"}));
  auto& details = wallet().collectibleDetailsController();
  ASSERT_TRUE(pumpUntil([&] {
    return !details.getIsDetailedEntryLoading() &&
           details.getDetailedEntry()->getWebsite() == "https://road.example";
  }));
  EXPECT_EQ(road(R"(import QtQml
QtObject {
  Component.onCompleted: {
    const entry = walletSection.collectibleDetailsController.detailedEntry
    console.log("road " + entry.name + " " + entry.website + " " + entry.tokenType)
  }
}
)"),
            Lines{"road Stored https://road.example 2"});
}

TEST_F(CollectiblesRoad, OnlyAListOfKeyedPreferencesReplacesTheStoredOnes) {
  startClient();
  logInAndLoad(true);
  const std::string good = R"([{"type":2,"key":"k","position":1,"visible":true},)"
                           R"({"type":3,"key":"c","position":0,"visible":false}])";
  // QML saves the text and prints what is stored then.
  const auto save = [&](const std::string& text) {
    const std::string literal = JsonNode(text).dump();
    return road(R"(import QtQml
QtObject {
  Component.onCompleted: {
    walletSectionAllCollectibles.updateCollectiblePreferences()" +
                literal + R"()
    console.log("road " + walletSectionAllCollectibles.getCollectiblePreferencesJson())
  }
}
)");
  };
  const auto stored = [&] {
    return road(R"(import QtQml
QtObject {
  Component.onCompleted:
      console.log("road " + walletSectionAllCollectibles.getCollectiblePreferencesJson())
}
)");
  };
  struct Case {
    std::string text;
    bool sent;
    std::string stored;
  };
  const Case cases[] = {
      {good, true, good},
      {"{}", false, good},
      {"null", false, good},
      {R"([{"type":1}])", false, good},
      {R"([{"key":""}])", false, good},
      {R"([{"type":1,"key":""}])", false, good},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto sentBefore = paramsOf("accounts_updateCollectiblePreferences").size();
    EXPECT_EQ(save(c.text), Lines{"road " + c.stored});
    const auto sent = paramsOf("accounts_updateCollectiblePreferences");
    ASSERT_EQ(sent.size(), sentBefore + (c.sent ? 1 : 0));
    if (c.sent) {
      EXPECT_EQ(sent.back()[0].dump(), c.stored);
    }
  }
  restartClient();
  logInAndLoad(false);
  EXPECT_EQ(stored(), Lines{"road " + good});

  // The empty list is a list: it is sent and empties the stored one.
  EXPECT_EQ(save("[]"), Lines{"road []"});
  EXPECT_EQ(paramsOf("accounts_updateCollectiblePreferences").back()[0].dump(), "[]");
  restartClient();
  logInAndLoad(false);
  EXPECT_EQ(stored(), Lines{"road []"});
}

// A list bound to the details entry's owners follows an update of them: the entry announces its
// new owners model, and the one the list held stays alive while the list lets go of it.
TEST_F(CollectiblesRoad, AnOwnersListFollowsAnUpdateOfTheDetails) {
  startClient();
  logInAndLoad(true);
  const std::string account = controller().walletAccountService()->getWalletAddresses().at(0);
  const auto owned = [](const JsonNode& owners) {
    JsonNode record = collectibleJson(42);
    record["ownership"] = owners;
    return record;
  };
  const JsonNode first =
      JsonNode::array({{{"address", "0x00000000000000000000000000000000000000a1"},
                        {"balance", "1"},
                        {"txTimestamp", 10}}});
  ASSERT_EQ(standin_set_owned_collectibles(account.c_str(), 1,
                                           JsonNode::array({owned(first)}).dump().c_str()),
            1);
  runQml(R"(import QtQml
QtObject { Component.onCompleted: walletSection.collectibleDetailsController
    .getDetailedCollectible(1, ")" +
         std::string(kContract) + R"(", "42") })");
  auto& details = wallet().collectibleDetailsController();
  ASSERT_TRUE(pumpUntil([&] {
    return !details.getIsDetailedEntryLoading() &&
           details.getDetailedEntry()->getOwnershipModelAsVariant()->getCount() == 1;
  }));

  runQml(R"(import QtQml
import QtQml.Models
QtObject {
    property QtObject entry: walletSection.collectibleDetailsController.detailedEntry
    property QtObject owners: Instantiator {
        model: entry.ownership
        delegate: QtObject {
            readonly property string line: model.accountAddress + " " + model.balance
        }
        onCountChanged: {
            var lines = []
            for (var i = 0; i < count; ++i) lines.push(objectAt(i) ? objectAt(i).line : "?")
            console.info("road owners " + count + " " + lines.join(","))
        }
    }
    Component.onCompleted: console.info("road owners start " + owners.count + " "
                                        + owners.objectAt(0).line)
})");
  ASSERT_EQ(consoleLinesFrom("road owners start"),
            Lines{"road owners start 1 0x00000000000000000000000000000000000000a1 1"});

  const JsonNode next = JsonNode::array({{{"address", "0x00000000000000000000000000000000000000b2"},
                                          {"balance", "2"},
                                          {"txTimestamp", 20}},
                                         {{"address", "0x00000000000000000000000000000000000000c3"},
                                          {"balance", "3"},
                                          {"txTimestamp", 30}}});
  const JsonNode signal = {{"type", "wallet"},
                           {"event",
                            {{"type", "wallet-collectibles-data-updated"},
                             {"accounts", JsonNode::array()},
                             {"message", JsonNode::array({owned(next)}).dump()},
                             {"at", 0}}}};
  standin_emit_signal(signal.dump().c_str());
  ASSERT_TRUE(pumpUntil(
      [&] { return details.getDetailedEntry()->getOwnershipModelAsVariant()->getCount() == 2; }));
  const Lines updated = waitForConsoleLines("road owners 2 ");
  EXPECT_EQ(updated, Lines{"road owners 2 0x00000000000000000000000000000000000000b2 2,"
                           "0x00000000000000000000000000000000000000c3 3"});
}

}  // namespace
