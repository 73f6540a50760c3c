// Deep links end to end: a seeded profile logged in again over the real bridge offscreen; links
// reach the URL manager's slot from QML (as the OS's URL events do) and from a second instance
// over the single-instance socket; QML hears the targets, the sections switch, an unknown
// community is fetched and spectated. The card channel's state from the card stand-in reaches
// QML, and dismissing it cancels the card operation.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dispatch/dos_api.h"
#include "global/global_singleton.h"
#include "global/local_account_sensitive_settings.h"
#include "global/text_helpers.h"
#include "global/user_profile.h"
#include "libmirvok.h"
#include "mirvok_quenlet.h"
#include "modules/main/chat_section/module.h"
#include "modules/main/module.h"
#include "services/general/service.h"
#include "support/client_fixture.h"
#include "support/library_text.h"

namespace {

using Lines = std::vector<std::string>;
using Json = nlohmann::ordered_json;

constexpr const char* kPassword = "deep-links-road";

// Prints what the main view tells QML about links; kept alive by the engine.
constexpr const char* kListener = R"(import QtQml
QtObject {
  property var links: Connections {
    target: mainModule
    function onOpenActivityCenter(group) { console.info("deep link: activity center " + group) }
    function onOpenUrl(url) { console.info("deep link: open url " + url) }
    function onResolvedENS(key, address, uuid) { console.info("deep link: resolvedENS " + key) }
  }
})";

class DeepLinksRoad : public test_support::ClientTest {
 protected:
  test_support::QmlDocuments qmlDocuments() const override {
    return test_support::QmlDocuments::Test;
  }

  bool printed(const std::string& line) {
    const auto lines = consoleLines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(line) != std::string::npos; });
  }
  // The link reaches the URL manager's slot through the bridge, as the OS's URL events do.
  void sendFromQml(const std::string& link) {
    runQml("import QtQml\nQtObject { Component.onCompleted: testUrlsManager.onUrlActivated(\"" +
           link + "\") }");
  }
  std::string activeSection() { return controller().mainModule()->getActiveSectionId(); }

  static Json community(const std::string& id, bool joined) {
    return {{"id", id},           {"name", "Community " + id},
            {"joined", joined},   {"isMember", joined},
            {"spectated", false}, {"canJoin", true},
            {"color", "#abcdef"}, {"chats", {{"chan-1", {{"id", "chan-1"}, {"name", "general"}}}}}};
  }
};

TEST_F(DeepLinksRoad, LinksFromTheOsAndASecondInstanceNavigate) {
  startClient();
  logInAndWaitFor(services::general::messengerStartedSignal, true, kPassword);
  ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));
  const std::string peer = "0x04" + std::string(128, 'a');
  const Json seed = {
      {"contacts", {{{"id", peer}, {"displayName", "Ann"}, {"added", true}, {"hasAddedUs", true}}}},
      {"chats",
       {{{"id", peer}, {"name", ""}, {"chatType", 1}, {"active", true}, {"timestamp", 1}}}},
      {"communities", {community("0xjoined", true)}}};
  ASSERT_EQ(standin_seed_messenger(seed.dump().c_str()), 1);
  const std::string keyUid = controller().accountsService()->loggedInAccount().keyUid;
  restartClientLoggedIn(keyUid, global::hashPassword(kPassword));
  const std::string own = global::userProfileInstance()->pubKey;

  auto urls = foundation().urlsManager;
  global::engineInstance()->setRootContextProperty("testUrlsManager", dispatch::QVariant(*urls));
  runQml(kListener);
  // A link during the login: held, and acted on once the sections exist.
  const auto& sectionsBuilt = watch("signalMainLoaded");
  sendFromQml("mirvok-app://ac");
  if (!urls->appReady()) urls->setAppReady();
  EXPECT_FALSE(printed("deep link: activity center 0"));
  ASSERT_TRUE(pumpUntil([&] { return printed("deep link: activity center 0"); }));
  EXPECT_FALSE(sectionsBuilt.empty());
  ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));

  // A second instance hands its link over the single-instance socket.
  const auto& api = dispatch::dosApi();
  const std::string socket =
      (std::filesystem::temp_directory_path() / ("mirvok-links-" + std::to_string(::getpid())))
          .string();
  api.dos_singleinstance_set_socket_path(socket.c_str());
  const std::string key = "deep-links-road-" + std::to_string(::getpid());
  DosSingleInstance* first = api.dos_singleinstance_create(key.c_str(), "");
  ASSERT_TRUE(urls->connectUrlSources(nullptr, first));
  controller().mainModule()->setActiveSectionById(own);
  DosSingleInstance* second =
      api.dos_singleinstance_create(key.c_str(), "mirvok-app://c/data#0xjoined");
  EXPECT_FALSE(api.dos_singleinstance_isfirst(second));
  EXPECT_TRUE(pumpUntil([&] { return activeSection() == "0xjoined"; })) << activeSection();
  api.dos_singleinstance_delete(second);
  api.dos_singleinstance_delete(first);
  api.dos_singleinstance_set_socket_path("");

  // A channel link of the joined community opens the community at that channel.
  controller().mainModule()->setActiveSectionById(own);
  const auto& switches = watch("makeSectionChatActive");
  sendFromQml("https://mirvok.app/cc/chan-1#0xjoined");
  ASSERT_TRUE(pumpUntil([&] { return activeSection() == "0xjoined"; })) << activeSection();
  ASSERT_FALSE(switches.empty());
  const auto chat = backend::argsAs<backend::SectionChatArgs>(switches.back());
  EXPECT_EQ(chat->chatId, "0xjoinedchan-1");

  // A community the client has never seen: fetched, spectated, and then a section.
  ASSERT_EQ(
      standin_seed_messenger(Json{{"communities", {community("0xunknown", false)}}}.dump().c_str()),
      1);
  sendFromQml("https://mirvok.app/c/data#0xunknown");
  EXPECT_EQ(controller().mainModule()->pendingSpectateCommunityId(), "0xunknown");
  ASSERT_TRUE(pumpUntil([&] {
    return !controller().mainModule()->view().model().getItemById("0xunknown").id.empty();
  }));
  EXPECT_EQ(callCount("tevuext_fetchCommunity"), 1u);
  EXPECT_EQ(callCount("tevuext_spectateCommunity"), 1u);
  EXPECT_EQ(controller().mainModule()->pendingSpectateCommunityId(), "");

  // A user link to a mutual contact, by short key or ENS name, opens the one-to-one chat: the
  // personal section becomes active with that chat.
  auto* personal = dynamic_cast<modules::main::chat_section::Module*>(
      controller().mainModule()->chatSectionModules().find(own));
  ASSERT_NE(personal, nullptr);
  const std::string shortKey =
      controller().mainModule()->controller().getContactDetails(peer).dto.compressedPubKey;
  ASSERT_TRUE(shortKey.starts_with("zQ3sh")) << shortKey;
  standin_set_ens_name("ann.eth", peer.c_str(), "0xA44");
  for (const std::string& user : {shortKey, std::string("ann.eth")}) {
    SCOPED_TRACE(user);
    controller().mainModule()->setActiveSectionById("0xjoined");
    personal->controller().activeItemId.clear();
    sendFromQml("https://mirvok.app/u#" + user);
    EXPECT_TRUE(pumpUntil([&] {
      return activeSection() == own && personal->controller().activeItemId == peer;
    })) << activeSection();
  }
  EXPECT_FALSE(printed("deep link: resolvedENS"));

  // A web link that is no share link goes to QML as a link to open.
  sendFromQml("https://example.com/page");
  ASSERT_TRUE(pumpUntil([&] { return printed("deep link: open url https://example.com/page"); }));
}

TEST_F(DeepLinksRoad, TheCardChannelStateReachesQmlAndDismissCancels) {
  startClient();
  runQml(R"(import QtQml
QtObject {
  property var card: Connections {
    target: quenletChannelModule
    function onQuenletChannelStateChanged() {
      console.info("card channel: [" + quenletChannelModule.quenletChannelState + "]")
    }
  }
})");
  standin_card_emit_signal(
      R"({"type":"channel-state-changed","event":{"state":"waiting-for-reader"}})");
  ASSERT_TRUE(pumpUntil([&] { return printed("card channel: [waiting-for-reader]"); }));
  standin_card_record_calls(1);
  runQml(
      "import QtQml\nQtObject { Component.onCompleted: quenletChannelModule.quenletDismissed() }");
  EXPECT_TRUE(printed("card channel: []"));
  ASSERT_TRUE(pumpUntil([&] {
    for (const auto& text : test_support::takeJson(standin_card_calls()))
      if (Json::parse(text.get<std::string>())["method"] == "quenlet.CancelCurrentOperation")
        return true;
    return false;
  }));
  standin_card_record_calls(0);
}

}  // namespace
