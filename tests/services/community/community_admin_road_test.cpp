// A community's administration end to end over the real bridge offscreen, logged in through
// the controller: the user creates a community, arranges its channels, gates it with a token,
// bans a peer who joined, edits it, exports its key and finally leaves it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "libmirvok.h"
#include "services/chat/service.h"
#include "services/community/admin_events.h"
#include "services/community/event_args.h"
#include "services/community/service.h"
#include "services/general/service.h"
#include "support/client_fixture.h"

namespace services::community {
namespace {

constexpr const char* kPassword = "community-admin-road";
constexpr const char* kBanner =
    R"({"imagePath":"file:///tmp/b.png","cropRect":{"x":0,"y":0,"width":8,"height":8}})";

class CommunityAdminRoad : public test_support::ClientTest {
 protected:
  Service& communities() { return *controller().communityService(); }
};

TEST_F(CommunityAdminRoad, CreateArrangeGateBanEditExportAndLeave) {
  startClient();
  logInAndWaitFor(general::messengerStartedSignal, true, kPassword);

  const auto& created = watch(communityCreated);
  communities().createCommunity("Guild", "about", "hi", "bye", 1, "#123456", "", "", 0, 0, 0, 0,
                                false, false, kBanner);
  ASSERT_EQ(created.size(), 1u);
  const CommunityDto guild = backend::argsAs<CommunityArgs>(created.at(0))->community;
  const std::string id = guild.id;
  ASSERT_EQ(guild.chats.size(), 1u);
  const std::string general = guild.chats[0].id;
  EXPECT_TRUE(controller().chatService()->hasChat(general));

  // A category, then a second channel moved into it.
  const auto& category = watch(communityCategoryCreated);
  communities().createCommunityCategory(id, "Talk", {});
  ASSERT_EQ(category.size(), 1u);
  const std::string talk = backend::argsAs<CommunityCategoryArgs>(category.at(0))->category.id;
  const auto& channel = watch(communityChannelCreated);
  communities().createCommunityChannel(id, "random", "", "", "", "", true, false);
  ASSERT_EQ(channel.size(), 1u);
  const std::string random = backend::argsAs<CommunityChannelArgs>(channel.at(0))->chat.id;
  const auto& moved = watch(communityChannelsReordered);
  communities().reorderCommunityChat(id, talk, random, 0);
  ASSERT_EQ(moved.size(), 1u);
  ASSERT_EQ(backend::argsAs<CommunityChatsArgs>(moved.at(0))->chats.size(), 1u);
  EXPECT_EQ(communities().getCommunityChats(id, talk).at(0).id, random);
  EXPECT_EQ(backend::argsAs<CommunityChatsArgs>(moved.at(0))->chats[0].categoryId, talk);
  EXPECT_EQ(controller().chatService()->getChatById(random).position, 0);

  // A token permission; the backend's update brings it into the cache.
  const auto& gated = watch(communityTokenPermissionCreationOrUpdateSucceeded);
  const auto& cachedPermission = watch(communityTokenPermissionCreated);
  CommunityTokenPermissionDto permission;
  permission.type = TokenPermissionType::BecomeMember;
  TokenCriteriaDto criterion;
  criterion.contractAddresses = {{1, "0xT0KEN"}};
  criterion.symbol = "TK";
  criterion.amount = "1";
  permission.tokenCriteria = {criterion};
  communities().createOrEditCommunityTokenPermission(id, permission);
  ASSERT_EQ(gated.size(), 1u);
  ASSERT_TRUE(pumpUntil([&] { return !cachedPermission.empty(); }));
  EXPECT_EQ(communities().getCommunityById(id).tokenPermissions.size(), 1u);

  // Peer B joins and is banned with all messages deleted.
  char* made = standin_peer_create("Bea");
  const std::string bea = made;
  std::free(made);
  ASSERT_EQ(standin_peer_join_community(bea.c_str(), id.c_str()), 1);
  auto isMember = [&] {
    for (const auto& member : communities().getCommunityById(id).members)
      if (member.id == bea) return true;
    return false;
  };
  ASSERT_TRUE(pumpUntil(isMember));
  const auto& status = watch(communityMemberStatusChanged);
  communities().banUserFromCommunity(id, bea, true);
  ASSERT_TRUE(pumpUntil([&] { return !status.empty(); }));
  const auto banned = backend::argsAs<CommunityMemberStatusUpdatedArgs>(status.at(0));
  EXPECT_EQ(banned->memberPubkey, bea);
  EXPECT_EQ(banned->state, core::types::MembershipRequestState::BannedWithAllMessagesDelete);

  // The user edits it.
  const auto& edited = watch(communityEdited);
  communities().editCommunity(id, "Guild of Makers", "about", "hi", "bye", 1, "#123456", "",
                              R"({"imagePath":"","cropRect":{"x":0,"y":0,"width":0,"height":0}})",
                              kBanner, false, false);
  ASSERT_EQ(edited.size(), 1u);
  EXPECT_EQ(communities().getCommunityById(id).name, "Guild of Makers");

  // The exported key gives the community's public key back; neither shows in the log.
  const std::string key = communities().exportCommunity(id);
  ASSERT_FALSE(key.empty());
  EXPECT_EQ(communities().getCommunityPublicKeyFromPrivateKey(key), id);
  const std::string log = logText();
  EXPECT_EQ(log.find(key.substr(2)), std::string::npos);

  // Finally the user leaves.
  const auto& left = watch(communityLeft);
  communities().leaveCommunity(id);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_FALSE(communities().getCommunityById(id).joined);
}

// QML drives the same road through the screens: the communities screen creates the community,
// its section edits and exports it, and the communities screen derives the public key back.
TEST_F(CommunityAdminRoad, TheScreensCreateEditAndExportFromQml) {
  startClient();
  logInAndWaitFor(general::messengerStartedSignal, true, kPassword);
  ASSERT_TRUE(pumpUntil([&] { return rootContextHas("communitiesModule"); }));

  const auto& created = watch(communityCreated);
  const std::string create = std::string(R"(import QtQml
QtObject { Component.onCompleted: {
  console.log("road dupe: " + communitiesModule.isDisplayNameDupeOfCommunityMember("Nobody"))
  communitiesModule.createCommunity("Quorum", "about", "hi", "bye", 1, "#123456", "", "",
                                    0, 0, 0, 0, false, false, ')") +
                             kBanner + R"(')
} })";
  const auto createLines = runQml(create);
  ASSERT_EQ(created.size(), 1u);
  const std::string id = backend::argsAs<CommunityArgs>(created.at(0))->community.id;
  EXPECT_NE(std::find(createLines.begin(), createLines.end(), "road dupe: false"),
            createLines.end());

  const auto& edited = watch(communityEdited);
  const std::string section = R"(import QtQml
QtObject { Component.onCompleted: {
  mainModule.prepareCommunitySectionModuleForCommunityId(")" +
                              id + R"(")
  const section = mainModule.getCommunitySectionModule()
  section.editCommunity("Quorum of Makers", "about", "hi", "bye", 1, "#123456", "",
    '{"imagePath":"","cropRect":{"x":0,"y":0,"width":0,"height":0}}', ')" +
                              kBanner + R"(', false, false)
  const key = section.exportCommunity()
  console.log("road export: " + (key.length > 2))
  console.log("road key gives id: " +
              (communitiesModule.getCommunityPublicKeyFromPrivateKey(key) === ")" +
                              id + R"("))
} })";
  const auto sectionLines = runQml(section);
  ASSERT_EQ(edited.size(), 1u);
  EXPECT_EQ(communities().getCommunityById(id).name, "Quorum of Makers");
  for (const char* line : {"road export: true", "road key gives id: true"})
    EXPECT_NE(std::find(sectionLines.begin(), sectionLines.end(), line), sectionLines.end())
        << line;

  // The export is deterministic: the key QML held is this one, and no log line shows it.
  const std::string key = communities().exportCommunity(id);
  ASSERT_FALSE(key.empty());
  EXPECT_EQ(logText().find(key.substr(2)), std::string::npos);
}

}  // namespace
}  // namespace services::community
