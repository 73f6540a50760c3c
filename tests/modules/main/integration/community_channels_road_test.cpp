// A joined community's channels across a restart, end to end over the real bridge offscreen:
// QML fetches a peer's community, signs its shared address and asks to join; the owner accepts;
// the client is restarted and logged in again, and QML finds the community's section with its
// category and every channel, as the backend's active chats give them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "backend/wallet.h"
#include "global/text_helpers.h"
#include "global/user_profile.h"
#include "libmirvok.h"
#include "modules/main/module.h"
#include "services/community/join_events.h"
#include "services/general/service.h"
#include "services/wallet_account/service.h"
#include "support/client_fixture.h"
#include "support/library_text.h"

namespace {

using Lines = std::vector<std::string>;
using Json = nlohmann::ordered_json;

constexpr const char* kPassword = "community-channels-road";

// What the communities screen tells QML while it signs and asks; kept alive by the engine.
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

std::string quoted(const std::string& text) {
  return Json(text).dump();
}

class CommunityChannelsRoad : public test_support::ClientTest {
 protected:
  test_support::QmlDocuments qmlDocuments() const override {
    return test_support::QmlDocuments::Test;
  }
  void qml(const std::string& statement) {
    runQml("import QtQml\nQtObject { Component.onCompleted: " + statement + " }");
  }
  bool roadHas(const std::string& prefix) {
    const Lines lines = consoleLinesFrom("road ");
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
  }
  // The rows of the community's section as QML reads them, after it opened the section.
  Lines sectionRows(const std::string& id) {
    Lines out;
    for (const auto& line : runQml(R"(import QtQml
QtObject { Component.onCompleted: {
  mainModule.setActiveSectionById()" + quoted(id) +
                                   R"()
  mainModule.prepareCommunitySectionModuleForCommunityId()" + quoted(id) +
                                   R"()
  const section = mainModule.getCommunitySectionModule()
  const rows = section.model
  for (let i = 0; i < rows.rowCount(); ++i) {
    const at = rows.index(i, 0)
    console.info("road row " + rows.data(at, 257) + " " + rows.data(at, 258))
  }
} })")) {
      const auto at = line.find("road row ");
      if (at != std::string::npos) out.push_back(line.substr(at + 9));
    }
    return out;
  }
};

TEST_F(CommunityChannelsRoad, QmlJoinsACommunityAndFindsItsChannelsAfterARestart) {
  startClient();
  logInAndWaitFor(services::general::messengerStartedSignal, true, kPassword);
  ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));
  const std::string own = global::userProfileInstance()->pubKey;
  const auto accounts = controller().walletAccountService()->getWalletAccounts();
  ASSERT_FALSE(accounts.empty());
  const std::string address = accounts.front()->address;

  // A peer's community: a category with one channel, and a channel outside it.
  const std::string olga = test_support::takeText(standin_peer_create("Olga"));
  const Json made = {
      {"name", "Harbour"},
      {"categories", {{"deck", {{"id", "deck"}, {"name", "Deck"}, {"position", 0}}}}},
      {"chats",
       {{"quay", {{"id", "quay"}, {"name", "Quay"}, {"position", 0}, {"categoryId", "deck"}}},
        {"bridge", {{"id", "bridge"}, {"name", "Bridge"}, {"position", 1}}}}}};
  const std::string id =
      test_support::takeText(standin_create_peer_community(olga.c_str(), made.dump().c_str()));
  ASSERT_FALSE(id.empty());

  // QML fetches it, signs the address it shares and asks to join; the owner accepts.
  const auto& imported = watch(services::community::communityDataImported);
  qml("communitiesModule.requestCommunityInfo(" + quoted(id) + ", false)");
  ASSERT_TRUE(pumpUntil([&] { return !imported.empty(); }));
  runQml(kListener);
  const std::string addresses = Json::array({address}).dump();
  qml("{ communitiesModule.prepareKeypairsForSigning(" + quoted(id) + ", \"\", " +
      quoted(addresses) + ", " + quoted(address) +
      ", false); communitiesModule.signProfileKeypairAndAllNonQuenletKeypairs() }");
  ASSERT_TRUE(pumpUntil([&] { return roadHas("road sign: "); }));
  std::string hash;
  for (const auto& line : consoleLinesFrom("road sign: "))
    hash = line.substr(11, line.find('|') - 11);
  backend::JsonNode signature;
  ASSERT_EQ(backend::signMessage(hash, address, global::hashPassword(kPassword), signature), "");
  qml("communitiesModule.onSigningResult(" + quoted(signature.get<std::string>()) + ", " +
      quoted(address) + ")");
  ASSERT_TRUE(pumpUntil([&] { return roadHas("road signed"); }));
  qml("communitiesModule.joinCommunityOrEditSharedAddresses()");
  ASSERT_TRUE(pumpUntil([&] { return roadHas("road requested: " + id); }));
  const auto& joined = watch(services::community::communityJoined);
  ASSERT_EQ(standin_peer_accept_request_to_join(id.c_str(), own.c_str()), 1);
  ASSERT_TRUE(pumpUntil([&] { return !joined.empty(); }));

  // A new run of the client and of the backend on the same folder, logged in again.
  restartClient();
  logInAndWaitFor(services::general::messengerStartedSignal, false, kPassword);
  ASSERT_TRUE(pumpUntil([&] {
    return controller().mainModule()->isLoaded() &&
           controller().mainModule()->chatSectionModules().find(id) != nullptr;
  }));
  const Lines expected = {"deck Deck", id + "quay Quay", id + "bridge Bridge"};
  ASSERT_TRUE(pumpUntil([&] {
    Lines rows = sectionRows(id);
    std::sort(rows.begin(), rows.end());
    Lines wanted = expected;
    std::sort(wanted.begin(), wanted.end());
    return rows == wanted;
  })) << testing::PrintToString(sectionRows(id));
}

}  // namespace
