// What crosses the bridge arrives whole, end to end: a new profile logged in through the
// controller over the real bridge offscreen and the stand-in, with QML driving the screens.
// Integers beyond Qt's 32-bit int both ways (the log backups setting read back, an ENS name's
// chain id sent and its expiry received, a chain id found for an RPC address), a text with a NUL
// inside both ways (a message sent, one received and one bridged from another network), the tokens
// models of several rows held across turns of the event loop, market values that stop loading once
// updated, and a drag of an account onto its own row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "backend/accounts.h"
#include "backend/lib_bindings.h"
#include "backend/rpc.h"
#include "global/global_singleton.h"
#include "global/text_helpers.h"
#include "global/user_profile.h"
#include "libmirvok.h"
#include "modules/main/chat_section/chat_content/module.h"
#include "modules/main/chat_section/module.h"
#include "modules/main/module.h"
#include "services/accounts/service.h"
#include "services/general/service.h"
#include "services/message/event_args.h"
#include "services/token/service.h"
#include "services/wallet_account/event_args.h"
#include "services/wallet_account/service.h"
#include "support/client_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using Json = nlohmann::ordered_json;
namespace cs = modules::main::chat_section;

constexpr const char* kPassword = "whole-values-road";
constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD, what a NUL becomes

// Beyond Qt's int both ways, up to the largest integer JavaScript holds exactly.
const std::vector<std::int64_t> kWideValues{std::int64_t{1} << 31, (std::int64_t{1} << 32) + 1,
                                            std::int64_t{1} << 53, -(std::int64_t{1} << 31) - 1};

class WholeValuesRoad : public test_support::ClientTest {
 protected:
  test_support::QmlDocuments qmlDocuments() const override {
    return test_support::QmlDocuments::Test;
  }
  void createAndLoad() {
    startClient();
    logInAndWaitFor(services::general::messengerStartedSignal, true, kPassword);
    ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));
  }
  // The console lines QML printed since the test began, from "road " on.
  Lines road() { return consoleLinesFrom("road "); }
  bool sawLine(const std::string& line) {
    for (const auto& seen : road())
      if (seen == line) return true;
    return false;
  }
};

TEST_F(WholeValuesRoad, IntegersBeyondQtsIntArriveExactlyBothWays) {
  createAndLoad();
  const auto accounts = controller().walletAccountService()->getWalletAccounts();
  ASSERT_FALSE(accounts.empty());
  standin_set_ens_owner("alice.mirvok.eth", accounts.front()->address.c_str());
  runQml(R"(import QtQml
QtObject {
    property var watcher: Connections {
        target: profileSectionModule.ensUsernamesModule
        function onDetailsObtained(chainId, ensName, address, pubkey, isMirvok, expirationTime) {
            console.info("road details " + chainId + " " + expirationTime)
        }
    }
})");
  std::size_t detailsSeen = 0;
  std::int64_t backups = 0;  // the setting as the backend keeps it
  for (const std::int64_t value : kWideValues) {
    const std::string text = std::to_string(value);
    SCOPED_TRACE(text);
    // The setting written from QML reaches the backend whole and is read back by QML; the
    // backend refuses a negative count, which leaves the setting as it was.
    runQml(
        "import QtQml\nQtObject { Component.onCompleted: {\n"
        "  const advanced = profileSectionModule.advancedModule\n"
        "  advanced.setMaxLogBackups(" +
        text +
        ")\n"
        "  console.info(\"road backups \" + advanced.logMaxBackups)\n} }");
    const auto sent = paramsOf("tevuext_setMaxLogBackups");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().at(0).at("maxLogBackups"), value);
    if (value >= 0) backups = value;
    EXPECT_EQ(road().back(), "road backups " + std::to_string(backups));
    // The chain id QML asks with reaches the backend; the expiry the backend gives reaches QML.
    char hex[24];
    std::snprintf(hex, sizeof hex, "0x%llx",
                  static_cast<unsigned long long>(static_cast<std::uint64_t>(value)));
    const Json reply = {{"jsonrpc", "2.0"}, {"id", 0}, {"result", hex}};
    standin_script_reply("ens_expireAt", reply.dump().c_str());
    runQml(
        "import QtQml\nQtObject { Component.onCompleted: profileSectionModule"
        ".ensUsernamesModule.fetchDetailsForEnsUsername(" +
        text + ", \"alice.mirvok.eth\") }");
    const Lines details = waitForConsoleLines("road details ", ++detailsSeen);
    ASSERT_EQ(details.size(), detailsSeen);
    EXPECT_EQ(details.back(), "road details " + text + " " + text);
    const auto asked = paramsOf("ens_expireAt");
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().at(0), value);
  }
}

TEST_F(WholeValuesRoad, TheTokensOfThreeRowsLiveOnAndMarketValuesStopLoading) {
  createAndLoad();
  // The chain's groups are built from the token lists.
  runQml(R"(import QtQml
QtObject {
    property Connections lists: Connections {
        target: walletSectionAllTokens
        function onTokenListsLoadingChanged() {
            if (!walletSectionAllTokens.tokenListsLoading) console.info("road lists loaded")
        }
    }
    Component.onCompleted: walletSectionAllTokens.loadTokenLists()
})");
  ASSERT_EQ(waitForConsoleLines("road lists loaded"), Lines{"road lists loaded"});
  // QML reads the tokens of three rows and holds them; two turns of the event loop later each
  // still lists its tokens.
  runQml(R"(import QtQml
QtObject {
    property var held: []
    function report() {
        for (let i = 0; i < held.length; ++i) {
            const tokens = held[i]
            console.info("road held " + i + " " + (tokens !== null && tokens !== undefined)
                         + " " + (tokens ? tokens.count > 0 : false)
                         + " " + (tokens ? tokens.data(tokens.index(0, 0), 258) : ""))
        }
    }
    property Connections chain: Connections {
        target: walletSectionAllTokens
        function onTokenGroupsForChainModelChanged() {
            const model = walletSectionAllTokens.tokenGroupsForChainModel
            console.info("road rows " + (model.count >= 3))
            for (let i = 0; i < 3; ++i) held.push(model.data(model.index(i, 0), 262))
            console.info("road same " + (model.data(model.index(0, 0), 262) === held[0]))
            Qt.callLater(function() { Qt.callLater(report) })  // two turns of the event loop
        }
    }
    Component.onCompleted: walletSectionAllTokens.buildGroupsForChain(1, "")
})");
  const Lines held = waitForConsoleLines("road held ", 3);
  EXPECT_TRUE(sawLine("road rows true"));
  EXPECT_TRUE(sawLine("road same true"));
  ASSERT_EQ(held.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    // Each lists the tokens of its own group: the group key of its first token.
    EXPECT_TRUE(held[i].starts_with("road held " + std::to_string(i) + " true true ")) << held[i];
    EXPECT_GT(held[i].size(), std::string("road held 0 true true ").size()) << held[i];
  }

  // A delegate of every group shows market values loading while they load, and not after.
  auto& tokens = *controller().tokenService();
  ASSERT_TRUE(pumpUntil(
      [&] { return !tokens.tokensPricesLoading() && !tokens.tokensMarketDetailsLoading(); }));
  runQml(R"(import QtQml
import QtQml.Models
QtObject {
    property QtObject rows: Instantiator {
        model: walletSectionAllTokens.tokenGroupsModel
        delegate: QtObject {
            readonly property bool loading: model.marketDetailsLoading
            onLoadingChanged: console.info("road loading " + loading)
        }
    }
    Component.onCompleted: console.info("road groups " + (rows.count > 0))
})");
  ASSERT_TRUE(sawLine("road groups true")) << testing::PrintToString(road());
  const auto& updated = watch("tokensMarketValuesUpdated");
  tokens.fetchTokensMarketValues();
  ASSERT_TRUE(pumpUntil([&] { return !updated.empty(); }));
  const Lines loading = consoleLinesFrom("road loading ");
  ASSERT_FALSE(loading.empty());
  EXPECT_EQ(loading.front(), "road loading true");
  EXPECT_EQ(loading.back(), "road loading false");
  runQml(R"(import QtQml
QtObject {
    Component.onCompleted: {
        const model = walletSectionAllTokens.tokenGroupsModel
        console.info("road after " + model.data(model.index(0, 0), 269))
    }
})");
  EXPECT_TRUE(sawLine("road after false"));
}

TEST_F(WholeValuesRoad, AnAccountDraggedOntoItsOwnRowLeavesAWorkingList) {
  createAndLoad();
  // A second account, a watch-only one another device added.
  const std::string second = "0x" + std::string(39, '0') + "2";
  const auto account =
      backend::accountObject(second, "", false, false, "watch", "", "", "Second", "", "", false);
  backend::callPrivateRPC("accounts_addAccount", {"", account});
  const auto& saved = watch(services::wallet_account::accountSaved);
  const Json signal = {{"type", "messages.new"},
                       {"event", {{"watchOnlyAccounts", Json::array({account})}}}};
  standin_emit_signal(signal.dump().c_str());
  ASSERT_TRUE(pumpUntil([&] { return !saved.empty(); }));

  // A view holds every row (as a list's delegates do) while QML drags each onto itself.
  runQml(R"(import QtQml
import QtQml.Models
QtObject {
    property QtObject screen: profileSectionModule.walletModule.accountsModule
    property QtObject rows: Instantiator {
        model: screen.accounts
        delegate: QtObject { readonly property string line: model.name }
    }
    function names() {
        let out = []
        for (let i = 0; i < rows.count; ++i) out.push(rows.objectAt(i).line)
        return out.join(",")
    }
    Component.onCompleted: {
        console.info("road before " + screen.accounts.count + " " + names())
        for (let row = 0; row < screen.accounts.count; ++row) screen.moveAccount(row, row)
        console.info("road onto itself " + screen.accounts.count + " " + names())
        screen.moveAccount(0, 1)
        console.info("road moved " + screen.accounts.count + " " + names())
    }
})");
  const Lines seen = road();
  ASSERT_EQ(seen.size(), 3u) << testing::PrintToString(seen);
  ASSERT_TRUE(seen[0].starts_with("road before 2 ")) << seen[0];
  const std::string names = seen[0].substr(std::string("road before 2 ").size());
  const auto comma = names.find(',');
  ASSERT_NE(comma, std::string::npos) << names;
  EXPECT_EQ(seen[1], "road onto itself 2 " + names);
  EXPECT_EQ(seen[2], "road moved 2 " + names.substr(comma + 1) + "," + names.substr(0, comma));
}

class WholeTextsRoad : public WholeValuesRoad {
 protected:
  cs::Module* personal() {
    return dynamic_cast<cs::Module*>(controller().mainModule()->chatSectionModules().find(
        global::userProfileInstance()->getPubKey()));
  }
  cs::chat_content::Module* content() {
    return dynamic_cast<cs::chat_content::Module*>(personal()->chatContentModules().find(bee));
  }
  // A profile with an empty chat with peer B, logged in again, the chat open in QML as
  // "roadChat".
  void openChatWithBee() {
    createAndLoad();
    bee = backend::takeLibraryText(standin_peer_create("Bee"));
    ASSERT_FALSE(bee.empty());
    const Json chat = {
        {"id", bee}, {"name", "Bee"}, {"chatType", 1}, {"active", true}, {"timestamp", 1000}};
    ASSERT_EQ(standin_seed_messenger(
                  Json{{"chats", Json::array({chat})}, {"messages", Json::array()}}.dump().c_str()),
              1);
    const std::string keyUid = controller().accountsService()->loggedInAccount().keyUid;
    restartClientLoggedIn(keyUid, global::hashPassword(kPassword));
    const auto& sectionsBuilt = watch("signalMainLoaded");
    ASSERT_TRUE(controller().resumeLogin());
    ASSERT_TRUE(
        pumpUntil([&] { return !sectionsBuilt.empty() && controller().mainModule()->isLoaded(); }));
    controller().mainModule()->setActiveSectionById(global::userProfileInstance()->getPubKey());
    global::engineInstance()->setRootContextProperty("roadSection",
                                                     personal()->getModuleAsVariant());
    runQml(
        "import QtQml\nQtObject { Component.onCompleted: {\n"
        "  roadSection.setActiveItem(\"" +
        bee +
        "\")\n"
        "  roadSection.prepareChatContentModuleForChatId(\"" +
        bee + "\")\n} }");
    ASSERT_NE(content(), nullptr);
    ASSERT_TRUE(pumpUntil([&] { return !content()->messagesModule().view().isLoading(); }));
    global::engineInstance()->setRootContextProperty("roadChat", content()->getModuleAsVariant());
  }
  // A text role (the unparsed text unless named) of the row of a message, as a delegate of the
  // list reads it.
  std::string unparsedTextOf(const std::string& id, const std::string& role = "unparsedText") {
    const std::size_t before = consoleLinesFrom("road text ").size();
    runQml(R"(import QtQml
import QtQml.Models
QtObject {
    property QtObject rows: Instantiator {
        model: roadChat.messagesModule.model
        delegate: QtObject {
            readonly property string messageId: model.id
            readonly property string text: model.)" +
           role + R"(
        }
    }
    Component.onCompleted: {
        for (let i = 0; i < rows.count; ++i)
            if (rows.objectAt(i).messageId === ")" +
           id + R"(") console.info("road text " + rows.objectAt(i).text)
    }
})");
    const Lines all = consoleLinesFrom("road text ");
    if (all.size() <= before) return "(no row)";
    return all.back().substr(std::string("road text ").size());
  }
  bool hasRow(const std::string& id) {
    return content()->messagesModule().model().findIndexOfMessage(id) >= 0;
  }
  // A message from B with the members `content` adds, delivered as the backend delivers it; its
  // row is shown when this returns.
  void receiveFromBee(const std::string& id, const Json& content) {
    const auto& arrived = watch(services::message::newMessageReceived.name);
    const std::size_t before = arrived.size();
    clock += 1000;
    Json message = {
        {"id", id},         {"chatId", bee},       {"localChatId", bee}, {"from", bee},
        {"messageType", 1}, {"clock", clock},      {"timestamp", clock}, {"responseTo", ""},
        {"seen", false},    {"outgoingStatus", ""}};
    message.update(content);
    const Json chat = {
        {"id", bee},          {"name", "Bee"},           {"chatType", 1},         {"active", true},
        {"timestamp", clock}, {"lastClockValue", clock}, {"lastMessage", message}};
    const Json signal = {
        {"type", "messages.new"},
        {"event", {{"chats", Json::array({chat})}, {"messages", Json::array({message})}}}};
    standin_emit_signal(signal.dump().c_str());
    ASSERT_TRUE(pumpUntil([&] { return arrived.size() > before && hasRow(id); }));
  }

  std::string bee;
  std::int64_t clock = 4000;
};

TEST_F(WholeTextsRoad, ATextWithANulInsideIsSentAndShownWhole) {
  openChatWithBee();
  const std::string whole = std::string("before") + kReplacement + "after";

  // Sent from QML: the backend gets the text after the NUL too, and the row shows it.
  const auto& sent = watch(services::message::envelopeSent.name);
  runQml(
      "import QtQml\nQtObject { Component.onCompleted: "
      "roadChat.inputAreaModule.sendMessage(\"before\\u0000after\", \"\", 1) }");
  ASSERT_TRUE(pumpUntil([&] { return !sent.empty(); }));
  const auto params = paramsOf("tevuext_sendChatMessage");
  ASSERT_EQ(params.size(), 1u);
  EXPECT_EQ(params[0].at(0).at("text"), whole);
  const auto& envelope = static_cast<const services::message::EnvelopeSentArgs&>(*sent[0]);
  ASSERT_EQ(envelope.messagesIds.size(), 1u);
  const std::string mine = envelope.messagesIds[0];
  ASSERT_TRUE(pumpUntil([&] { return hasRow(mine); }));
  EXPECT_EQ(unparsedTextOf(mine), whole);

  // Received from B: the row shows the text after the NUL.
  receiveFromBee("0xnul", {{"text", std::string("before\0after", 12)}, {"contentType", 1}});
  EXPECT_EQ(unparsedTextOf("0xnul"), whole);
}

// A message bridged from another network shows the bridge's content: its HTML form (what the
// row shows) keeps what follows a NUL, as its raw text does.
TEST_F(WholeTextsRoad, ABridgedMessageWithANulInsideIsShownWhole) {
  openChatWithBee();
  const std::string whole = std::string("before") + kReplacement + "after";
  receiveFromBee("0xbridged", {{"text", ""},
                               {"contentType", 18},
                               {"bridgeMessage",
                                {{"bridgeName", "discord"},
                                 {"userName", "Far"},
                                 {"content", std::string("before\0after", 12)}}}});
  EXPECT_EQ(unparsedTextOf("0xbridged", "messageText"), whole);
  EXPECT_EQ(unparsedTextOf("0xbridged"), whole);
  EXPECT_EQ(unparsedTextOf("0xbridged", "bridgeName"), "discord");
}

// A chain id the backend found for an RPC address reaches QML whole: beyond Qt's int it would
// arrive cut (4294967297 as 1, 2147483648 as -2147483648).
TEST_F(WholeValuesRoad, AChainIdFetchedForAnAddressArrivesWhole) {
  createAndLoad();
  runQml(R"(import QtQml
QtObject {
    property var watcher: Connections {
        target: networksModule
        function onChainIdFetchedForUrl(url, chainId, success, isMainUrl) {
            console.info("road chain " + url + " " + chainId + " " + success + " " + isMainUrl)
        }
    }
    Component.onCompleted: {
        networksModule.fetchChainIdForUrl("https://rpc.example/chain/4294967297", true)
        networksModule.fetchChainIdForUrl("https://rpc.example/chain/2147483648", false)
    }
})");
  Lines chains = waitForConsoleLines("road chain ", 2);
  std::sort(chains.begin(), chains.end());
  EXPECT_EQ(chains,
            (Lines{"road chain https://rpc.example/chain/2147483648 2147483648 true false",
                   "road chain https://rpc.example/chain/4294967297 4294967297 true true"}));
}

}  // namespace
