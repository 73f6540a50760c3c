// The personal section's unread state end to end: a profile with one-to-one chats with B and C,
// a group and a joined community (two categories, a gated channel it may not view), logged in
// again over the real bridge offscreen. QML reads the chat rows by role name, opens B's chat
// and gets its screen by the two-step slots; B writes: the row's last message and unread flag,
// the section's badge and the message notification on the global events follow; C writes in a
// muted chat: no notification. The community lists its category rows first and its gated
// channel locked and hidden (its category with it). After a restart B's chat is active again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "backend/lib_bindings.h"
#include "global/global_events.h"
#include "global/global_singleton.h"
#include "global/text_helpers.h"
#include "global/user_profile.h"
#include "libmirvok.h"
#include "modules/main/chat_section/module.h"
#include "modules/main/module.h"
#include "services/chat/event_args.h"
#include "services/chat/service.h"
#include "services/general/service.h"
#include "services/message/event_args.h"
#include "support/client_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using Json = nlohmann::ordered_json;
namespace cs = modules::main::chat_section;

constexpr const char* kPassword = "chat-section-unread-road";

class ChatSectionUnreadRoad : public test_support::ClientTest {
 protected:
  test_support::QmlDocuments qmlDocuments() const override {
    return test_support::QmlDocuments::Test;
  }

  // The lines beginning with "road " among these.
  static Lines road(const Lines& lines) {
    Lines out;
    for (const auto& line : lines) {
      const auto at = line.find("road ");
      if (at != std::string::npos) out.push_back(line.substr(at));
    }
    return out;
  }
  cs::Module* sectionOf(const std::string& id) {
    return dynamic_cast<cs::Module*>(controller().mainModule()->chatSectionModules().find(id));
  }
  void logInAgain(const std::string& keyUid) {
    restartClientLoggedIn(keyUid, global::hashPassword(kPassword));
    const auto& sectionsBuilt = watch("signalMainLoaded");
    ASSERT_TRUE(controller().resumeLogin());
    ASSERT_TRUE(
        pumpUntil([&] { return !sectionsBuilt.empty() && controller().mainModule()->isLoaded(); }));
  }
};

TEST_F(ChatSectionUnreadRoad, BWritesAndTheSectionFollows) {
  startClient();
  logInAndWaitFor(services::general::messengerStartedSignal, true, kPassword);
  ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));
  const std::string bee = backend::takeLibraryText(standin_peer_create("Bee"));
  const std::string cee = backend::takeLibraryText(standin_peer_create("Cee"));
  ASSERT_FALSE(bee.empty());
  ASSERT_FALSE(cee.empty());
  const auto& arrived = watch(services::message::newMessageReceived.name);
  ASSERT_EQ(standin_peer_send_message(bee.c_str(), "", "hello", ""), 1);
  ASSERT_EQ(standin_peer_send_message(cee.c_str(), "", "hey", ""), 1);
  ASSERT_TRUE(pumpUntil([&] { return arrived.size() >= 2; }));
  ASSERT_TRUE(controller().chatService()->createGroupChat("", "Gang", {bee}).has_value());
  const Json community = {
      {"name", "Club"},
      {"categories",
       {{"cat1", {{"id", "cat1"}, {"name", "Talk"}, {"position", 0}}},
        {"cat2", {{"id", "cat2"}, {"name", "Vault"}, {"position", 1}}}}},
      {"chats",
       {{"ch1", {{"id", "ch1"}, {"name", "general"}, {"position", 0}, {"categoryId", "cat1"}}},
        {"ch2",
         {{"id", "ch2"},
          {"name", "gold"},
          {"position", 1},
          {"categoryId", "cat2"},
          {"tokenGated", true},
          {"canView", false},
          {"canPost", false},
          {"hideIfPermissionsNotMet", true}}}}}};
  const std::string communityId =
      backend::takeLibraryText(standin_seed_community(community.dump().c_str(), "member"));
  ASSERT_FALSE(communityId.empty());
  // The channels as the chat list holds them.
  Json channels = Json::array();
  for (const auto& [id, name] : {std::pair{"ch1", "general"}, std::pair{"ch2", "gold"}})
    channels.push_back({{"id", communityId + id},
                        {"name", name},
                        {"chatType", 6},
                        {"active", true},
                        {"communityId", communityId},
                        {"timestamp", 1}});
  ASSERT_EQ(standin_seed_messenger(Json{{"chats", channels}}.dump().c_str()), 1);
  const std::string keyUid = controller().accountsService()->loggedInAccount().keyUid;
  logInAgain(keyUid);

  const std::string own = global::userProfileInstance()->getPubKey();
  cs::Module* personal = sectionOf(own);
  ASSERT_NE(personal, nullptr);
  controller().mainModule()->setActiveSectionById(own);
  const auto& incoming = watch(services::message::newMessageReceived.name);
  auto events = global::globalEventsInstance();
  auto engine = global::engineInstance();
  engine->setRootContextProperty("roadSection", personal->getModuleAsVariant());
  engine->setRootContextProperty("roadEvents", dispatch::QVariant(*events));

  // Muting C's chat, heard by the section before anyone writes.
  const auto& muted = watch(services::chat::chatMuted.name);
  personal->muteChat(cee, 1);
  ASSERT_TRUE(pumpUntil([&] { return !muted.empty(); }));

  const Lines first = road(runQml(R"(import QtQml
QtObject {
  property QtObject rows: Instantiator {
    model: roadSection.model
    delegate: QtObject {
      property string line: model.itemId + " " + model.name + " muted=" + model.muted
    }
  }
  property QtObject heard: Connections {
    target: roadEvents
    function onShowMessageNotification(title, message, sectionId, isCommunitySection,
        isSectionActive, chatId, isChatActive, messageId, notificationType, isOneToOne,
        isGroupChat) {
      console.log("road notified " + title + " chat=" + (chatId === ")" +
                                  bee + R"(" ? "B" : chatId) + " type=" + notificationType
          + " oneToOne=" + isOneToOne)
    }
  }
  Component.onCompleted: {
    console.log("road rows " + rows.count)
    roadSection.setActiveItem(")" +
                                  bee + R"(")
    roadSection.prepareChatContentModuleForChatId(")" +
                                  bee + R"(")
    const content = roadSection.getChatContentModule()
    console.log("road active " + roadSection.activeItem.id.length + " content "
        + (content.chatDetails.id === ")" +
                                  bee + R"("))
  }
})"));
  EXPECT_EQ(first, (Lines{"road rows 3", "road active 132 content true"}));
  ASSERT_EQ(personal->controller().activeItemId, bee);

  // B writes: the row, the badge and the notification follow.
  const std::size_t before = incoming.size();
  ASSERT_EQ(standin_peer_send_message(bee.c_str(), "", "news", ""), 1);
  ASSERT_EQ(standin_peer_send_message(cee.c_str(), "", "quiet", ""), 1);
  ASSERT_TRUE(pumpUntil([&] { return incoming.size() >= before + 2; }));
  const auto row = personal->view().model().getItemById(bee);
  ASSERT_NE(row, nullptr);
  EXPECT_NE(row->lastMessageText.find("news"), std::string::npos) << row->lastMessageText;
  EXPECT_TRUE(row->hasUnreadMessages);
  // The badge: C's chat is muted, B's unread message counts.
  EXPECT_TRUE(controller().mainModule()->view().model().getItemById(own).hasNotification);
  const auto notified = road(consoleLines());
  const auto fromB = std::count_if(notified.begin(), notified.end(), [](const auto& line) {
    return line.starts_with("road notified Bee chat=B type=8 oneToOne=true");
  });
  const auto fromC = std::count_if(notified.begin(), notified.end(), [](const auto& line) {
    return line.starts_with("road notified Cee");
  });
  EXPECT_EQ(fromB, 1);
  EXPECT_EQ(fromC, 0);

  // The community: its category rows first, its gated channel locked and hidden.
  controller().mainModule()->setActiveSectionById(communityId);
  cs::Module* club = sectionOf(communityId);
  ASSERT_NE(club, nullptr);
  ASSERT_TRUE(club->view().getChatsLoaded());
  engine->setRootContextProperty("roadClub", club->getModuleAsVariant());
  const Lines clubLines = runQml(R"(import QtQml
QtObject {
  property QtObject rows: Instantiator {
    model: roadClub.model
    delegate: QtObject {
      property string line: model.name + " category=" + model.isCategory + " locked="
          + model.locked + " hidden=" + model.shouldBeHiddenBecausePermissionsAreNotMet
    }
  }
  Component.onCompleted: {
    for (let i = 0; i < rows.count; ++i) console.log("road club " + rows.objectAt(i).line)
  }
})");
  const Lines clubRows = road(clubLines);
  EXPECT_EQ(clubRows, (Lines{"road club Talk category=true locked=false hidden=false",
                             "road club Vault category=true locked=false hidden=true",
                             "road club general category=false locked=false hidden=false",
                             "road club gold category=false locked=true hidden=true"}));

  // After a restart B's chat is the personal section's active one again.
  logInAgain(keyUid);
  cs::Module* again = sectionOf(own);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->controller().activeItemId, bee);
}

}  // namespace
