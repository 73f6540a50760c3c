// The personal section and an owned community end to end, over the real bridge offscreen with
// the stand-in: QML makes a group with B and C and sees it active; B's contact request arrives
// as a request row and a notification, and QML's accept opens B's chat; in the community QML
// saves a view permission and hears it saved, a peer's joining reaches the member list, B's
// messages are loaded and deleted, and a channel renamed from QML is renamed in the chat list.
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
#include "modules/main/chat_section/chat_content/module.h"
#include "modules/main/chat_section/module.h"
#include "modules/main/module.h"
#include "services/community/service.h"
#include "services/general/service.h"
#include "support/client_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using Json = nlohmann::ordered_json;
namespace cs = modules::main::chat_section;

constexpr const char* kPassword = "chat-section-members-road";
constexpr const char* kCommunity = "0xowned";

class ChatSectionMembersRoad : public test_support::ClientTest {
 protected:
  test_support::QmlDocuments qmlDocuments() const override {
    return test_support::QmlDocuments::Test;
  }

  // The console lines that begin with "road ", from the first one on.
  Lines road() { return consoleLinesFrom("road "); }
  bool heard(const std::string& line) {
    const auto lines = road();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  cs::Module& section(const std::string& id) {
    auto* found =
        dynamic_cast<cs::Module*>(controller().mainModule()->chatSectionModules().find(id));
    EXPECT_NE(found, nullptr) << id;
    return *found;
  }
};

TEST_F(ChatSectionMembersRoad, QmlMakesAGroupAcceptsAContactAndKeepsACommunitysMembers) {
  startClient();
  logInAndWaitFor(services::general::messengerStartedSignal, true, kPassword);
  ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));
  const std::string bee = backend::takeLibraryText(standin_peer_create("Bee"));
  const std::string cee = backend::takeLibraryText(standin_peer_create("Cee"));
  ASSERT_FALSE(bee.empty());
  const Json community = {{"id", kCommunity},
                          {"name", "Owned"},
                          {"members", {{bee, {{"roles", Json::array()}}}}},
                          {"chats",
                           {{"ch1", {{"id", "ch1"}, {"name", "general"}, {"position", 0}}},
                            {"ch2", {{"id", "ch2"}, {"name", "random"}, {"position", 1}}}}}};
  ASSERT_FALSE(
      backend::takeLibraryText(standin_seed_community(community.dump().c_str(), "owner")).empty());
  const std::string keyUid = controller().accountsService()->loggedInAccount().keyUid;
  restartClientLoggedIn(keyUid, global::hashPassword(kPassword));
  const auto& sectionsBuilt = watch("signalMainLoaded");
  ASSERT_TRUE(controller().resumeLogin());
  ASSERT_TRUE(
      pumpUntil([&] { return !sectionsBuilt.empty() && controller().mainModule()->isLoaded(); }));
  const std::string own = global::userProfileInstance()->pubKey;
  auto* main = controller().mainModule();
  main->setActiveSectionById(own);
  cs::Module& personal = section(own);
  auto* engine = global::engineInstance().get();
  engine->setRootContextProperty("roadPersonal", personal.getModuleAsVariant());
  engine->setRootContextProperty("roadEvents", dispatch::QVariant(*global::globalEventsInstance()));

  // QML makes the group: its row is there, once, and active.
  const Lines made = runQml(R"(import QtQml
QtObject {
  property Connections notified: Connections {
    target: roadEvents
    function onShowNewContactRequestNotification(title, message, sectionId) {
      console.log("road notified " + title)
    }
  }
  Component.onCompleted: {
    roadPersonal.createGroupChat("", "Gang", JSON.stringify([")" +
                            bee + R"(", ")" + cee + R"("]))
    console.log("road active " + roadPersonal.activeItem.name)
  }
})");
  EXPECT_TRUE(heard("road active Gang")) << ::testing::PrintToString(made);
  int groups = 0;
  std::string groupId;
  for (const auto& row : personal.view().model().items())
    if (row->name == "Gang") {
      ++groups;
      groupId = row->id;
    }
  EXPECT_EQ(groups, 1);
  EXPECT_EQ(personal.controller().activeItemId, groupId);
  // Its member list: the profile, B and C.
  auto* groupScreen =
      dynamic_cast<cs::chat_content::Module*>(personal.chatContentModules().find(groupId));
  ASSERT_NE(groupScreen, nullptr);
  ASSERT_TRUE(groupScreen->isLoaded());
  auto& groupMembers = groupScreen->usersModule().model();
  EXPECT_EQ(groupMembers.getCount(), 3);
  EXPECT_TRUE(groupMembers.hasMember(bee) && groupMembers.hasMember(cee) &&
              groupMembers.hasMember(own));

  // B asks to be a contact: a request row and the notification.
  ASSERT_EQ(standin_peer_send_contact_request(bee.c_str(), "hello"), 1);
  auto& requests = personal.view().contactRequestsModel();
  ASSERT_TRUE(pumpUntil([&] { return requests.hasUser(bee); }));
  ASSERT_TRUE(pumpUntil([&] { return heard("road notified New Contact Request"); }));

  // QML accepts: the row goes, B's chat opens.
  runQml(R"(import QtQml
QtObject { Component.onCompleted: roadPersonal.acceptContactRequest(")" +
         bee + R"(", "") })");
  ASSERT_TRUE(pumpUntil([&] {
    return !requests.hasUser(bee) && personal.communityContainsChat(bee) &&
           personal.controller().activeItemId == bee;
  }));

  // The community: B writes in both channels before its section opens, so that the chat
  // service holds them.
  const std::string ch1 = std::string(kCommunity) + "ch1";
  const std::string ch2 = std::string(kCommunity) + "ch2";
  const auto& arrived = watch("newMessageReceived");
  ASSERT_EQ(standin_peer_send_channel_message(bee.c_str(), ch1.c_str(), "hi"), 1);
  ASSERT_EQ(standin_peer_send_channel_message(bee.c_str(), ch2.c_str(), "hey"), 1);
  ASSERT_TRUE(pumpUntil([&] { return arrived.size() == 2; }));
  main->setActiveSectionById(kCommunity);
  cs::Module& owned = section(kCommunity);
  ASSERT_TRUE(owned.view().getChatsLoaded());
  engine->setRootContextProperty("roadSection", owned.getModuleAsVariant());

  // QML saves a view permission on both channels with a community token of its own.
  runQml(R"(import QtQml
QtObject {
  property Connections saving: Connections {
    target: roadSection
    function onPermissionSaveInProgressChanged() {
      console.log("road saving " + roadSection.permissionSaveInProgress)
    }
    function onPermissionSavedSuccessfully() { console.log("road saved") }
  }
  Component.onCompleted: roadSection.createOrEditCommunityTokenPermission("", 3,
      JSON.stringify([{key: "0010-0xAbC", type: 2, amount: "1", symbol: "APP"}]),
      ")" +
         ch1 + "," + ch2 + R"(", false)
})");
  auto& permissions = owned.view().tokenPermissionsModel();
  ASSERT_TRUE(pumpUntil([&] { return permissions.getCount() == 1 && heard("road saved"); }));
  const Lines saved = road();
  const auto savingAt = std::find(saved.begin(), saved.end(), "road saving true");
  ASSERT_NE(savingAt, saved.end());
  EXPECT_LT(savingAt - saved.begin(),
            std::find(saved.begin(), saved.end(), "road saved") - saved.begin());
  runQml(R"(import QtQml
QtObject { Component.onCompleted: {
  const permissions = roadSection.permissionsModel
  const at = permissions.index(0, 0)
  console.log("road permission holdings=" + permissions.data(at, 260).count + " channels="
      + permissions.data(at, 261).count)
} })");
  EXPECT_TRUE(heard("road permission holdings=1 channels=2"));

  // A peer joins: the member list gains its row.
  auto* members = owned.membersListModule();
  ASSERT_NE(members, nullptr);
  ASSERT_EQ(standin_peer_join_community(cee.c_str(), kCommunity), 1);
  ASSERT_TRUE(pumpUntil([&] { return members->model().hasMember(cee); }));
  runQml(R"(import QtQml
QtObject { Component.onCompleted: console.log("road members " + roadSection.membersModel.count) })");
  EXPECT_TRUE(heard("road members " + std::to_string(members->model().getCount())));

  // B's messages are loaded, then deleted.
  auto& memberMessages = owned.view().memberMessagesModel();
  runQml(R"(import QtQml
QtObject { Component.onCompleted: roadSection.loadCommunityMemberMessages(")" +
         std::string(kCommunity) + R"(", ")" + bee + R"(") })");
  ASSERT_TRUE(pumpUntil([&] { return memberMessages.rowCount() == 2; }));
  runQml(R"(import QtQml
QtObject { Component.onCompleted: roadSection.deleteCommunityMemberMessages(")" +
         bee + R"(", "", "") })");
  ASSERT_TRUE(pumpUntil([&] { return memberMessages.rowCount() == 0; }));

  // QML renames a channel: its row follows.
  runQml(R"(import QtQml
QtObject { Component.onCompleted: roadSection.editCommunityChannel(")" +
         ch2 + R"(", "news", "", "", "", "", 1, true, false) })");
  ASSERT_TRUE(pumpUntil([&] {
    const auto row = owned.view().model().getItemById(ch2);
    return row && row->name == "news";
  }));
}

}  // namespace
