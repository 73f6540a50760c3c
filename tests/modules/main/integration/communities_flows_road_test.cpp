// The communities screen's flows end to end over the real bridge offscreen, logged in through
// the controller: QML shows and checks a peer's token-gated community, signs the shared address
// with the stand-in's wallet signature of each asked hash and joins, opens the portal's curated
// directory, and imports a Discord export.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "backend/wallet.h"
#include "global/text_helpers.h"
#include "libmirvok.h"
#include "modules/main/communities/module.h"
#include "modules/main/module.h"
#include "services/community/join_events.h"
#include "services/general/service.h"
#include "services/wallet_account/service.h"
#include "support/client_fixture.h"
#include "support/library_text.h"

namespace {

using Lines = std::vector<std::string>;
using Json = nlohmann::ordered_json;

// One password serves the whole test: it creates the account at login and, hashed, unlocks the key
// for the wallet signature later on.
constexpr const char* kPassword = "communities-flows-road";

// What the screen tells QML while it signs and joins; kept alive by the engine.
constexpr const char* kListener = R"(import QtQml
QtObject {
  property var flows: Connections {
    target: communitiesModule
    function onSigningRequested(keyUid, txHash, path, address) {
      console.info("road sign: " + txHash + "|" + address)
    }
    function onAllSharedAddressesSigned() { console.info("road signed") }
    function onCommunityAccessRequested(communityId) {
      console.info("road requested: " + communityId)
    }
  }
})";

// Turns text into a double-quoted, escaped literal that can be pasted into QML source. An address
// list goes through JSON twice: first into ["0x1"], then here into "[\"0x1\"]", so QML passes one
// string that holds JSON and not a JavaScript array.
std::string quoted(const std::string& text) {
  return Json(text).dump();
}

class CommunitiesFlowsRoad : public test_support::ClientTest {
 protected:
  void SetUp() override {
    test_support::ClientTest::SetUp();
    std::string pattern = (std::filesystem::temp_directory_path() / "flows-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so the pattern has to be a writable string, and the
    // directory's real name is known only after the call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    exports = pattern;
  }
  void TearDown() override {
    std::filesystem::remove_all(exports);
    test_support::ClientTest::TearDown();
  }
  test_support::QmlDocuments qmlDocuments() const override {
    return test_support::QmlDocuments::Test;
  }
  // Runs one statement of QML against the screen.
  void qml(const std::string& statement) {
    // The statement becomes the body of the handler, so several statements have to come wrapped in
    // braces as one block.
    runQml("import QtQml\nQtObject { Component.onCompleted: " + statement + " }");
  }
  // The console lines that begin with "road ", from there on.
  Lines road() { return consoleLinesFrom("road "); }
  // True when some line starts with the prefix; rfind from position 0 can match only there.
  // Prefixes need care: the colon in "road sign: " is what keeps it from matching "road signed".
  bool roadHas(const std::string& prefix) {
    const Lines lines = road();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
  }
  // Stays false while the model is empty, which makes it usable as a polling condition and keeps
  // rows[0] within bounds.
  bool permissionMet(modules::main::communities::Module& screen) {
    const auto& rows = screen.view().spectatedCommunityPermissionModel().items();
    return rows.size() == 1 && rows[0].tokenCriteriaMet;
  }

  std::filesystem::path exports;
};

TEST_F(CommunitiesFlowsRoad, QmlChecksSignsJoinsBrowsesTheDirectoryAndImportsFromDiscord) {
  startClient();
  logInAndWaitFor(services::general::messengerStartedSignal, true, kPassword);
  ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));
  auto* screen = dynamic_cast<modules::main::communities::Module*>(
      controller().mainModule()->submodules().communitiesModule.get());
  ASSERT_NE(screen, nullptr);
  const auto accounts = controller().walletAccountService()->getWalletAccounts();
  ASSERT_FALSE(accounts.empty());
  // This one address holds the token balance, is shared with the community and signs the request,
  // so the three steps below have to agree on it.
  const std::string address = accounts.front()->address;

  // A peer's community gated on ten of a token, fetched into the cache.
  const std::string olga = test_support::takeText(standin_peer_create("Olga"));
  // The JSON library reads a braced list of string-led pairs as an object; the extra braces around
  // the criteria make them an array with one object.
  const Json made = {{"name", "Harbour"},
                     {"description", "boats"},
                     {"tokenPermissions",
                      {{"p1",
                        {{"id", "p1"},
                         {"type", 2},
                         {"token_criteria",
                          {{{"type", 1},
                            {"contract_addresses", {{"1", "0xB0AT"}}},
                            {"symbol", "BT"},
                            {"amount", "10"},
                            {"decimals", 0}}}}}}}}};
  const std::string id =
      test_support::takeText(standin_create_peer_community(olga.c_str(), made.dump().c_str()));
  ASSERT_FALSE(id.empty());
  // The watch is set up before the request, so an answer that comes quickly is still recorded.
  const auto& imported = watch(services::community::communityDataImported);
  screen->requestCommunityInfo(id, false);
  ASSERT_TRUE(pumpUntil([&] { return !imported.empty(); }));

  auto& view = screen->view();
  qml("communitiesModule.prepareTokenModelForCommunity(" + quoted(id) + ")");
  ASSERT_TRUE(pumpUntil([&] { return view.getJoinPermissionsCheckCompletedWithoutErrors(); }));
  ASSERT_TRUE(pumpUntil([&] { return !view.getCheckingPermissionsInProgress(); }));
  ASSERT_EQ(view.spectatedCommunityPermissionModel().getCount(), 1);
  // The account has no balance of the token yet, so the check has finished with the one permission
  // unmet.
  EXPECT_FALSE(permissionMet(*screen));

  // The balance is on the same chain and contract as the criterion, and 10 meets the required 10
  // exactly. It is set before the check is asked for again, and only that second check is expected
  // to turn the row to met.
  standin_set_token_balance(address.c_str(), 1, "0xB0AT", "10");
  const std::string addresses = Json::array({address}).dump();
  qml("communitiesModule.checkPermissions(" + quoted(id) + ", " + quoted(addresses) + ")");
  ASSERT_TRUE(pumpUntil([&] { return permissionMet(*screen); }));

  // Signing: each asked hash is signed as the signing popup would, then the join is sent.
  runQml(kListener);
  // The listener is already loaded here, since it prints the hash that the signing call asks for.
  // The keypairs are prepared before signing starts.
  qml("{ communitiesModule.prepareKeypairsForSigning(" + quoted(id) + ", \"\", " +
      quoted(addresses) + ", " + quoted(address) +
      ", false); communitiesModule.signProfileKeypairAndAllNonQuenletKeypairs() }");
  ASSERT_TRUE(pumpUntil([&] { return roadHas("road sign: "); }));
  Lines asked;
  // The prefix "road sign: " is 11 characters long, so what is kept is "hash|address".
  for (const auto& line : road())
    if (line.rfind("road sign: ", 0) == 0) asked.push_back(line.substr(11));
  ASSERT_EQ(asked.size(), 1u);
  // Splits at the bar: "0xabc|0xdef" gives the hash "0xabc", and the part after the bar has to be
  // the shared address.
  const std::string hash = asked[0].substr(0, asked[0].find('|'));
  EXPECT_EQ(asked[0].substr(asked[0].find('|') + 1), address);
  backend::JsonNode out;
  // An empty return string means success; the signature itself comes back through the last
  // argument.
  ASSERT_EQ(backend::signMessage(hash, address, global::hashPassword(kPassword), out), "");
  ASSERT_TRUE(out.is_string());
  const std::string signature = out.get<std::string>();
  // Only one address is shared, so this single signature completes the set and the join can
  // follow.
  qml("communitiesModule.onSigningResult(" + quoted(signature) + ", " + quoted(address) + ")");
  ASSERT_TRUE(pumpUntil([&] { return roadHas("road signed"); }));
  qml("communitiesModule.joinCommunityOrEditSharedAddresses()");
  ASSERT_TRUE(pumpUntil([&] { return roadHas("road requested: " + id); }));

  // The portal's directory, loaded when the portal opens.
  const Json directory = {
      {"communities", {{"0xcur", {{"id", "0xcur"}, {"name", "Curated"}, {"description", "d"}}}}}};
  // The directory has to be in place before the section opens, because opening the portal is what
  // loads it.
  ASSERT_EQ(standin_set_curated(directory.dump().c_str()), 1);
  qml("mainModule.setActiveSectionById(\"communitiesPortal\")");
  ASSERT_TRUE(pumpUntil([&] { return view.curatedCommunitiesModel().getCount() == 1; }));
  EXPECT_EQ(view.curatedCommunitiesModel().items()[0].name, "Curated");
  EXPECT_TRUE(view.curatedCommunitiesModel().items()[0].available);

  // A Discord export chosen, scanned and imported as a community.
  const std::string file = (exports / "general.json").string();
  // The stream is a temporary, destroyed at the end of this statement, so the file is flushed and
  // closed before QML asks for it to be scanned.
  std::ofstream(file) << Json{{"server", {{"id", "g1"}, {"name", "Guild"}}},
                              {"category", {{"id", "k1"}, {"name", "Talk"}}},
                              {"channel", {{"id", "c1"}, {"name", "general"}, {"topic", "t"}}},
                              {"messages",
                               {{{"id", "m1"},
                                 {"timestamp", 1700000000},
                                 {"author", {{"id", "a1"}, {"name", "Ann"}}},
                                 {"content", "hello"}}}}}
                             .dump();
  qml("{ communitiesModule.setFileListItems(" + quoted(file) +
      "); communitiesModule.requestExtractDiscordChannelsAndCategories() }");
  ASSERT_TRUE(pumpUntil([&] { return view.discordChannelsModel().getCount() == 1; }));
  EXPECT_FALSE(view.getDiscordDataExtractionInProgress());
  // The export holds a single message, so its timestamp is also the oldest.
  EXPECT_EQ(view.getDiscordOldestMessageTimestamp(), 1700000000);
  qml("communitiesModule.requestImportDiscordCommunity(\"Imported\", \"from Discord\", \"\", "
      "\"\", 1, \"#123456\", \"\", \"\", 0, 0, 0, 0, false, false, 0)");
  ASSERT_TRUE(pumpUntil([&] { return view.getDiscordImportProgress() == 100; }));
  // Full progress and the cleared flag are waited for separately, so the test does not rely on
  // both changing at the same moment.
  ASSERT_TRUE(pumpUntil([&] { return !view.getDiscordImportInProgress(); }));
  EXPECT_EQ(view.getDiscordImportCommunityName(), "Imported");
}

}  // namespace
