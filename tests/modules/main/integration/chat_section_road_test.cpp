// A community section and a group chat end to end: a profile that owns a seeded community (a
// category, two channels, peer B a member) and has a group with B, logged in again over the
// real bridge offscreen. QML calls the section view's slots (a category from a JSON list, its
// muting and collapse, deleting B's message, adding a member to the group and renaming it); the
// stand-in's records change and the services' events arrive. The chat list is filled from the
// community's chats; QML reads its rows by role name, opens a category through the model's
// slot, and reads the active chat and the permissions with their nested counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/lib_bindings.h"
#include "global/global_singleton.h"
#include "global/text_helpers.h"
#include "global/user_profile.h"
#include "libmirvok.h"
#include "modules/main/chat_section/module.h"
#include "modules/main/module.h"
#include "modules/shared/token_permissions/permissions_model.h"
#include "services/chat/event_args.h"
#include "services/chat/service.h"
#include "services/community/event_args.h"
#include "services/community/service.h"
#include "services/general/service.h"
#include "services/message/event_args.h"
#include "support/client_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using Json = nlohmann::ordered_json;
namespace cs = modules::main::chat_section;

constexpr const char* kPassword = "chat-section-road";
constexpr const char* kCommunity = "0xowned";

class ChatSectionRoad : public test_support::ClientTest {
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

  static Json channel(const std::string& id, const std::string& name, int position,
                      const std::string& categoryId) {
    return {{"id", id}, {"name", name}, {"position", position}, {"categoryId", categoryId}};
  }
};

TEST_F(ChatSectionRoad, QmlDrivesAnOwnedCommunitySectionAndAGroup) {
  startClient();
  logInAndWaitFor(services::general::messengerStartedSignal, true, kPassword);
  ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));
  const std::string bee = backend::takeLibraryText(standin_peer_create("Bee"));
  const std::string cee = backend::takeLibraryText(standin_peer_create("Cee"));
  ASSERT_FALSE(bee.empty());
  const Json criterion = {{"type", 1},
                          {"symbol", "TK"},
                          {"amount", "1"},
                          {"amountInWei", "1000"},
                          {"contract_addresses", {{"10", "0xabc"}}}};
  const Json community = {
      {"id", kCommunity},
      {"name", "Owned"},
      {"members", {{bee, {{"roles", Json::array()}}}}},
      {"categories", {{"cat1", {{"id", "cat1"}, {"name", "Talk"}, {"position", 0}}}}},
      {"chats",
       {{"ch1", channel("ch1", "general", 0, "cat1")},
        {"ch2", channel("ch2", "random", 1, "cat1")}}},
      {"tokenPermissions",
       {{"p1",
         {{"id", "p1"},
          {"type", 3},
          {"token_criteria", {criterion}},
          {"chat_ids", {std::string(kCommunity) + "ch1"}}}}}}};
  ASSERT_FALSE(
      backend::takeLibraryText(standin_seed_community(community.dump().c_str(), "owner")).empty());
  const std::string keyUid = controller().accountsService()->loggedInAccount().keyUid;
  restartClientLoggedIn(keyUid, global::hashPassword(kPassword));
  const auto& sectionsBuilt = watch("signalMainLoaded");
  ASSERT_TRUE(controller().resumeLogin());
  ASSERT_TRUE(
      pumpUntil([&] { return !sectionsBuilt.empty() && controller().mainModule()->isLoaded(); }));

  // The group: the profile makes it with B, so it administers it.
  const auto group = controller().chatService()->createGroupChat("", "Gang", {bee});
  ASSERT_TRUE(group.has_value());
  const std::string groupId = group->id;

  // B writes in the first channel; the message's id comes with it.
  const auto& arrived = watch(services::message::newMessageReceived.name);
  ASSERT_EQ(standin_peer_send_channel_message(bee.c_str(),
                                              (std::string(kCommunity) + "ch1").c_str(), "hi"),
            1);
  ASSERT_TRUE(pumpUntil([&] { return !arrived.empty(); }));
  const auto& message = static_cast<const services::message::MessagesArgs&>(*arrived.back());
  ASSERT_EQ(message.messages.size(), 1u);
  const std::string messageId = message.messages[0].id;

  // The community's section, its chats loaded by its first activation.
  controller().mainModule()->setActiveSectionById(kCommunity);
  auto* section =
      dynamic_cast<cs::Module*>(controller().mainModule()->chatSectionModules().find(kCommunity));
  ASSERT_NE(section, nullptr);
  ASSERT_TRUE(section->view().getChatsLoaded());

  // The chat list from the community's chats, filled by the section itself: its category row,
  // then its channels, which the backend's active chats hold.
  const auto dto = controller().communityService()->getCommunityById(kCommunity);
  ASSERT_EQ(dto.chats.size(), 2u);
  ASSERT_TRUE(pumpUntil([&] { return section->view().model().getCount() == 3; }));
  std::vector<modules::shared::token_permissions::TokenPermissionItem> permissions;
  for (const auto& [id, permission] : dto.tokenPermissions) {
    std::vector<services::chat::ChatDto> named;
    for (const auto& chatId : permission.chatIds)
      for (const auto& chat : dto.chats)
        if (chat.id == chatId) named.push_back(chat);
    permissions.push_back(
        modules::shared::token_permissions::buildTokenPermissionItem(permission, named));
  }
  section->view().tokenPermissionsModel().setItems(permissions);
  global::engineInstance()->setRootContextProperty("roadSection", section->getModuleAsVariant());

  const auto& created = watch(services::community::communityCategoryCreated.name);
  const auto& memberAdded = watch(services::chat::chatMemberAdded.name);
  const auto& renamed = watch(services::chat::chatRenamed.name);
  const auto& deleted = watch(services::message::messagesDeleted.name);
  const std::string ch1 = std::string(kCommunity) + "ch1";
  const std::string ch2 = std::string(kCommunity) + "ch2";
  const Lines first = road(R"(import QtQml
QtObject {
  property QtObject rows: Instantiator {
    model: roadSection.model
    delegate: QtObject {
      property string line: model.itemId + " " + model.name + " category=" + model.isCategory
          + " opened=" + model.categoryOpened
    }
  }
  Component.onCompleted: {
    for (let i = 0; i < rows.count; ++i) console.log("road row " + rows.objectAt(i).line)
    roadSection.model.changeCategoryOpened("cat1", false)
    console.log("road closed " + rows.objectAt(0).line)
    roadSection.setActiveItem(")" +
                           ch2 + R"(")
    console.log("road active " + roadSection.activeItem.id + " " + roadSection.activeItem.name)
    const permissions = roadSection.permissionsModel
    const at = permissions.index(0, 0)
    console.log("road permission " + permissions.data(at, 257) + " holdings="
        + permissions.data(at, 260).count + " channels=" + permissions.data(at, 261).count)
    roadSection.createCommunityCategory("News", JSON.stringify([")" +
                           ch2 + R"("]))
    roadSection.muteCategory("cat1", 2)
    roadSection.toggleCollapsedCommunityCategory("cat1", true)
    roadSection.deleteCommunityMemberMessages(")" +
                           bee + R"(", ")" + messageId + R"(", ")" + ch1 + R"(")
    roadSection.addGroupMembers(")" +
                           groupId + R"(", JSON.stringify([")" + cee + R"("]))
    roadSection.renameGroupChat(")" +
                           groupId + R"(", "Crew")
  }
})");
  EXPECT_EQ(first,
            (Lines{"road row cat1 Talk category=true opened=true",
                   "road row " + ch1 + " general category=false opened=true",
                   "road row " + ch2 + " random category=false opened=true",
                   "road closed cat1 Talk category=true opened=false",
                   "road active " + ch2 + " random", "road permission p1 holdings=1 channels=1"}));

  ASSERT_TRUE(pumpUntil([&] {
    return !created.empty() && !memberAdded.empty() && !renamed.empty() && !deleted.empty() &&
           callCount("tevuext_toggleCollapsedCommunityCategory") == 1;
  }));
  // The stand-in's records changed.
  const auto after = controller().communityService()->getCommunityById(kCommunity);
  EXPECT_EQ(after.categories.size(), 2u);
  const auto& removed = static_cast<const services::message::MessagesDeletedArgs&>(*deleted[0]);
  EXPECT_EQ(removed.communityId, kCommunity);
  ASSERT_EQ(removed.deletedMessages.size(), 1u);
  EXPECT_EQ(removed.deletedMessages[0].first, ch1);
  EXPECT_EQ(removed.deletedMessages[0].second, Lines{messageId});
  const auto groupNow = controller().chatService()->getChatById(groupId);
  EXPECT_EQ(groupNow.name, "Crew");
  EXPECT_EQ(groupNow.members.size(), 3u);
  EXPECT_EQ(callCount("tevuext_muteCommunityCategory"), 1u);
  EXPECT_FALSE(section->view().model().getItemById("cat1")->categoryOpened);
}

}  // namespace
