// The stickers screen end to end: a logged-in profile whose messenger holds a contact and its
// one-to-one chat. QML loads the market and reads its rows and prices, installs a pack, sends
// one of its stickers into the chat, finds it recent after a restart, and uninstalls the pack.
// An installed pack shows installed whichever list answers first, and an uninstalled pack's
// stickers stay out of "recent" after a restart.
#include <gtest/gtest.h>

#include <string>

#include "backend/rpc.h"
#include "global/text_helpers.h"
#include "libmirvok.h"
#include "modules/main/controller.h"
#include "modules/main/module.h"
#include "services/general/service.h"
#include "support/client_fixture.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kPassword = "stickers-road";

class StickersRoad : public test_support::ClientTest {
 protected:
  test_support::QmlDocuments qmlDocuments() const override {
    return test_support::QmlDocuments::Test;
  }
  // A role of the pack's row in the market list, as QML reads it.
  std::string packRole(const std::string& packId, int role) {
    return qmlValue("(function(m) { var i = m.findIndexById(\"" + packId +
                    "\", false); return i < 0 ? \"none\" : m.data(m.index(i, 0), " +
                    std::to_string(role) + "); })(stickersModule.stickerPacks)");
  }
  // A contact and its one-to-one chat in the messenger; the contact's key.
  std::string seedContactChat() {
    const std::string peer = "0x04" + std::string(128, 'c');
    const Json seed = {
        {"contacts",
         {{{"id", peer}, {"displayName", "Cy"}, {"added", true}, {"hasAddedUs", true}}}},
        {"chats",
         {{{"id", peer}, {"name", ""}, {"chatType", 1}, {"active", true}, {"timestamp", 100}}}}};
    EXPECT_EQ(standin_seed_messenger(seed.dump().c_str()), 1);
    return peer;
  }
  void logIn() {
    startClient();
    logInAndWaitFor(services::general::messengerStartedSignal, true, kPassword);
    ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));
    keyUid = controller().accountsService()->loggedInAccount().keyUid;
  }
  void logInAgain() {
    restartClientLoggedIn(keyUid, global::hashPassword(kPassword));
    ASSERT_TRUE(controller().resumeLogin());
    ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));
  }
  void loadMarket() {
    runQmlStatements("stickersModule.loadStickers()");
    ASSERT_TRUE(pumpUntil([&] { return qmlValue("stickersModule.packsLoaded") == "true"; }));
  }
  // QML asks for the installed packs; once they are in, the view holds `rows` rows.
  void loadInstalled(const std::string& rows) {
    const auto& loaded = watch("loadInstalledStickerPacksDone");
    const std::size_t before = loaded.size();
    runQmlStatements("stickersModule.getInstalledStickerPacks()");
    ASSERT_TRUE(pumpUntil([&] { return loaded.size() > before; }));
    EXPECT_EQ(qmlValue("stickersModule.stickerPacks.rowCount()"), rows);
  }
  std::string recentHashes() {
    return qmlValue(
        "(function(m) { var out = []; for (var i = 0; i < m.rowCount(); ++i) "
        "out.push(m.data(m.index(i, 0), 258)); return out.join(','); })(stickersModule.recent)");
  }
  std::string sendSticker(const std::string& chat, const std::string& pack, int index) {
    const std::string hash = "e3010170" + pack + "-" + std::to_string(index);
    runQmlStatements("stickersModule.send(\"" + chat + "\", \"" + hash + "\", \"\", \"" + pack +
                     "\", \"https://stickers.invalid/" + pack + "/" + std::to_string(index) +
                     ".png?v=1&download=true\")");
    return hash;
  }

  std::string keyUid;
};

// The market lists every pack as not installed: an installed pack shows installed whichever of
// the two lists answers first, in one row, and stays in the picker.
TEST_F(StickersRoad, AnInstalledPackShowsInstalledWhicheverListAnswersFirst) {
  logIn();
  backend::callPrivateRPC("stickers_install", Json::array({1, "2"}));
  for (const bool marketFirst : {true, false}) {
    SCOPED_TRACE(marketFirst ? "the market first" : "the installed packs first");
    logInAgain();
    if (marketFirst) {
      loadMarket();
      EXPECT_EQ(packRole("2", 264), "false");
      loadInstalled("4");
    } else {
      loadInstalled("1");
      loadMarket();
      EXPECT_EQ(qmlValue("stickersModule.stickerPacks.rowCount()"), "4");
    }
    EXPECT_EQ(packRole("2", 264), "true");   // installed
    EXPECT_EQ(packRole("2", 265), "true");   // bought
    EXPECT_EQ(packRole("2", 266), "false");  // pending
    EXPECT_EQ(packRole("1", 264), "false");
    EXPECT_EQ(qmlValue("stickersModule.stickerPacks.findIndexById(\"2\", true) >= 0"), "true");
    EXPECT_EQ(qmlValue("stickersModule.numInstalledStickerPacks"), "1");
  }
}

// The stored recent list still holds an uninstalled pack's stickers: they stay out of "recent"
// after a restart, and the installed pack's stay in.
TEST_F(StickersRoad, AnUninstalledPacksStickersStayOutOfRecentAfterARestart) {
  logIn();
  const std::string peer = seedContactChat();
  loadMarket();
  for (const char* pack : {"1", "2"}) {
    runQmlStatements(std::string("stickersModule.install(\"") + pack + "\")");
    ASSERT_TRUE(pumpUntil([&] { return packRole(pack, 264) == "true"; }));
  }
  const std::string kept = sendSticker(peer, "1", 1);
  const std::string gone = sendSticker(peer, "2", 1);
  ASSERT_TRUE(pumpUntil([&] { return callCount("stickers_addRecent") == 2; }));
  EXPECT_EQ(recentHashes(), gone + "," + kept);

  runQmlStatements("stickersModule.uninstall(\"2\")");
  EXPECT_EQ(recentHashes(), kept);

  logInAgain();
  const auto& loaded = watch("loadRecentStickersDone");
  runQmlStatements("stickersModule.getRecentStickers()");
  ASSERT_TRUE(pumpUntil([&] { return !loaded.empty(); }));
  EXPECT_EQ(recentHashes(), kept);
}

TEST_F(StickersRoad, QmlLoadsInstallsSendsAndUninstallsOverTheRealBridge) {
  logIn();
  const std::string peer = seedContactChat();

  loadMarket();
  EXPECT_EQ(qmlValue("stickersModule.stickerPacks.rowCount()"), "4");
  EXPECT_EQ(packRole("1", 259), "Cats");
  EXPECT_EQ(packRole("1", 260), "10.000000000000000000");
  EXPECT_EQ(packRole("3", 260), "0.000000000000000001");
  EXPECT_EQ(packRole("3", 265), "true");  // bought

  runQmlStatements("stickersModule.install(\"2\")");
  ASSERT_TRUE(pumpUntil([&] { return packRole("2", 264) == "true"; }));
  EXPECT_EQ(qmlValue("stickersModule.numInstalledStickerPacks"), "1");

  const std::string hash = "e30101702-1";
  const std::string url = "https://stickers.invalid/2/1.png?v=1&download=true";
  runQmlStatements("stickersModule.send(\"" + peer + "\", \"" + hash + "\", \"\", \"2\", \"" + url +
                   "\")");
  EXPECT_EQ(recentHashes(), hash);
  const auto stickerMessages = [&] {
    int count = 0;
    const auto page = backend::callPrivateRPC("tevuext_chatMessages", Json::array({peer, "", 20}));
    for (const auto& message : page.result["messages"])
      if (message.value("contentType", 0) == 2) ++count;
    return count;
  };
  ASSERT_TRUE(pumpUntil([&] { return stickerMessages() == 1; }));

  logInAgain();
  runQmlStatements("stickersModule.getRecentStickers()");
  ASSERT_TRUE(pumpUntil([&] { return recentHashes() == hash; }));

  runQmlStatements("stickersModule.getInstalledStickerPacks()");
  ASSERT_TRUE(pumpUntil([&] { return packRole("2", 264) == "true"; }));
  runQmlStatements("stickersModule.uninstall(\"2\")");
  EXPECT_EQ(packRole("2", 264), "false");
  EXPECT_EQ(recentHashes(), "");
  EXPECT_EQ(qmlValue("stickersModule.numInstalledStickerPacks"), "0");
}

}  // namespace
