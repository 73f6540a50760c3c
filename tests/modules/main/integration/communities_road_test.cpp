// The communities screen end to end: a seeded profile with a joined community, logged in again
// over the real bridge offscreen, and a peer's community; QML reads the screen's communities and
// tags, asks for the peer's community and reads its summary once the answer came, and opens the
// joined community's section.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "global/text_helpers.h"
#include "libmirvok.h"
#include "modules/main/communities/module.h"
#include "modules/main/module.h"
#include "services/general/service.h"
#include "support/client_fixture.h"
#include "support/library_text.h"

namespace {

using Lines = std::vector<std::string>;
using Json = nlohmann::ordered_json;

constexpr const char* kPassword = "communities-road";

// Prints what the communities screen tells QML about info requests; kept alive by the engine.
constexpr const char* kListener = R"(import QtQml
QtObject {
  property var info: Connections {
    target: communitiesModule
    function onCommunityInfoRequestCompleted(communityId, errorMsg) {
      console.info("road info: " + communityId + "|" + errorMsg + "|"
                   + communitiesModule.getCommunityDetails(communityId))
    }
  }
  Component.onCompleted: {
    console.info("road count: " + communitiesModule.model.count)
    console.info("road tags: " + communitiesModule.tags)
  }
})";

class CommunitiesRoad : public test_support::ClientTest {
 protected:
  test_support::QmlDocuments qmlDocuments() const override {
    return test_support::QmlDocuments::Test;
  }
  // The console lines that begin with "road ", from there on.
  Lines road() { return consoleLinesFrom("road "); }
};

TEST_F(CommunitiesRoad, QmlReadsTheCommunitiesFetchesAPeersCommunityAndOpensAJoinedOne) {
  startClient();
  logInAndWaitFor(services::general::messengerStartedSignal, true, kPassword);
  ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));
  const Json seed = {{"communities",
                      {{{"id", "0xjoined"},
                        {"name", "Joined"},
                        {"color", "#112233"},
                        {"joined", true},
                        {"isMember", true}}}}};
  ASSERT_EQ(standin_seed_messenger(seed.dump().c_str()), 1);
  const std::string keyUid = controller().accountsService()->loggedInAccount().keyUid;
  restartClientLoggedIn(keyUid, global::hashPassword(kPassword));
  ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));
  auto* screen = dynamic_cast<modules::main::communities::Module*>(
      controller().mainModule()->submodules().communitiesModule.get());
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(pumpUntil([&] { return screen->view().model().getCount() == 1; }));

  const std::string olga = test_support::takeText(standin_peer_create("Olga"));
  const Json made = {{"name", "Harbour"}, {"description", "boats"}, {"color", "#abcdef"}};
  const std::string peer =
      test_support::takeText(standin_create_peer_community(olga.c_str(), made.dump().c_str()));
  ASSERT_FALSE(peer.empty());

  runQml(kListener);
  runQml(
      "import QtQml\nQtObject { Component.onCompleted: "
      "communitiesModule.requestCommunityInfo(\"" +
      peer + "\", false) }");
  const std::string answered = "road info: " + peer + "||";
  ASSERT_TRUE(pumpUntil([&] {
    const auto lines = road();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.rfind(answered, 0) == 0; });
  }));
  const Lines lines = road();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "road count: 1");
  EXPECT_EQ(lines[1].rfind("road tags: {", 0), 0u) << lines[1];
  EXPECT_NE(lines[1].find("\"Art\""), std::string::npos) << lines[1];
  EXPECT_EQ(lines[2],
            answered + R"({"name":"Harbour","image":"","color":"#abcdef","isControlNode":false})");

  runQml(
      "import QtQml\nQtObject { Component.onCompleted: "
      "communitiesModule.navigateToCommunity(\"0xjoined\") }");
  EXPECT_EQ(controller().mainModule()->getActiveSectionId(), "0xjoined");
}

}  // namespace
