// The channels, categories and token permissions of a community: the requests sent, the cache
// and the chat service patched from the replies, and the events.
#include <functional>

#include "community_admin_fixture.h"
#include "libmirvok.h"

namespace services::community {
namespace {

using core::json::JsonNode;
using testing::keysOf;
using testing::kMe;

class CommunityStructureTest : public testing::CommunityAdminTest {
 protected:
  void SetUp() override {
    testing::CommunityAdminTest::SetUp();
    record({communityChannelCreated, communityChannelEdited, communityChannelDeleted,
            communityChannelsReordered, communityCategoryCreated, communityCategoryEdited,
            communityCategoryDeleted, categoryMuted, categoryUnmuted,
            communityTokenPermissionCreationOrUpdateSucceeded,
            communityTokenPermissionCreationFailed, communityTokenPermissionUpdateFailed,
            communityTokenPermissionDeletionFailed});
    seed({{"communities", {abc()}}});
    initAndLoad();
    mark();
  }
  // Community abc, owned: channels c2 (position 2) and c4 (4) in category k, n0 outside every
  // category; category e is empty.
  static JsonNode abc() {
    return {{"id", "abc"},
            {"name", "ABC"},
            {"joined", true},
            {"isMember", true},
            {"memberRole", 1},
            {"members", {{kMe, {{"roles", {1}}}}}},
            {"categories",
             {{"k", {{"category_id", "k"}, {"name", "K"}, {"position", 0}}},
              {"e", {{"category_id", "e"}, {"name", "E"}, {"position", 1}}}}},
            {"chats",
             {{"c4", {{"id", "c4"}, {"name", "four"}, {"categoryId", "k"}, {"position", 4}}},
              {"n0", {{"id", "n0"}, {"name", "dup"}, {"position", 3}}},
              {"c2", {{"id", "c2"}, {"name", "dup"}, {"categoryId", "k"}, {"position", 2}}}}}};
  }
  template <class Args>
  const Args& arg(std::size_t i) {
    return static_cast<const Args&>(*events.at(i).second);
  }
  std::vector<std::string> ids(const std::vector<chat::ChatDto>& list) {
    std::vector<std::string> out;
    for (const auto& c : list) out.push_back(c.id + "@" + std::to_string(c.position));
    return out;
  }
};

TEST_F(CommunityStructureTest, ChannelListsAreByPositionWithinTheirCategory) {
  EXPECT_EQ(ids(service->getCommunityChats("abc", "k")),
            (std::vector<std::string>{"abcc2@2", "abcc4@4"}));
  EXPECT_EQ(ids(service->getCommunityChats("abc", "")), std::vector<std::string>{"abcn0@3"});
  EXPECT_EQ(ids(service->getAllCommunityChats("abc")),
            (std::vector<std::string>{"abcc2@2", "abcn0@3", "abcc4@4"}));
  EXPECT_TRUE(service->getAllCommunityChats("none").empty());
  EXPECT_EQ(errorLines("trying to get all community chats for an unexisting community id").size(),
            1u);
}

TEST_F(CommunityStructureTest, NewChannelsTakeThePositionAfterTheirCategorysHighest) {
  scriptResult(
      "tevuext_createCommunityChat",
      {{"chats", {{{"id", "x1"}, {"categoryId", "k"}}, {{"id", "x2"}, {"categoryId", "k"}}}}});
  service->createCommunityChannel("abc", "new", "d", "e", "#f", "k", true, false);
  ASSERT_EQ(eventNames(),
            (std::vector<std::string>{"communityChannelCreated", "communityChannelCreated"}));
  EXPECT_EQ(arg<CommunityChannelArgs>(0).chat.position, 5);
  EXPECT_EQ(arg<CommunityChannelArgs>(1).chat.position, 5);
  EXPECT_TRUE(chats->hasChat("abcx2"));
  const JsonNode sent = paramsOf("tevuext_createCommunityChat").at(0);
  EXPECT_EQ(keysOf(sent[1]), (std::vector<std::string>{"permissions", "identity", "category_id",
                                                       "viewers_can_post_reactions",
                                                       "hide_if_permissions_not_met"}));

  // Through the stand-in, in the empty category.
  mark();
  service->createCommunityChannel("abc", "fresh", "", "", "", "e", true, false);
  ASSERT_EQ(eventNames(), std::vector<std::string>{"communityChannelCreated"});
  EXPECT_EQ(arg<CommunityChannelArgs>(0).chat.position, 0);
  EXPECT_EQ(service->getCommunityChats("abc", "e").size(), 1u);

  // A null result: "response is invalid", then the missing chats fail the creation.
  mark();
  scriptResult("tevuext_createCommunityChat", nullptr);
  service->createCommunityChannel("abc", "n", "", "", "", "", true, false);
  EXPECT_TRUE(eventNames().empty());
  EXPECT_EQ(errorLines("response is invalid").size(), 1u);
  EXPECT_EQ(errorLines("Error creating community channel").size(), 1u);
}

TEST_F(CommunityStructureTest, EditDeleteAndReorderChannels) {
  scriptResult("tevuext_editCommunityChat", {{"chats", {{{"id", "123"}, {"name", "e"}}}}});
  service->editCommunityChannel("abc", "abc123", "e", "", "", "", "k", 1, true, false);
  EXPECT_EQ(paramsOf("tevuext_editCommunityChat").at(0)[1], "123");
  EXPECT_EQ(paramsOf("tevuext_editCommunityChat").at(0)[2]["position"], 1);
  EXPECT_EQ(eventNames(), std::vector<std::string>{"communityChannelEdited"});
  EXPECT_TRUE(chats->hasChat("abc123"));
  EXPECT_EQ(service->getAllCommunityChats("abc").size(), 3u);

  mark();
  scriptResult("tevuext_deleteCommunityChat", {{"communities", JsonNode::array()}});
  service->deleteCommunityChat("abc", "abc123");
  EXPECT_EQ(paramsOf("tevuext_deleteCommunityChat").at(0), JsonNode::array({"abc", "abc123"}));
  ASSERT_EQ(eventNames(), std::vector<std::string>{"communityChannelDeleted"});
  EXPECT_EQ(arg<CommunityChatArgs>(0).chatId, "abc123");

  // Deleting through the stand-in drops the cached channel.
  mark();
  service->deleteCommunityChat("abc", "abcn0");
  EXPECT_EQ(ids(service->getCommunityChats("abc", "")), std::vector<std::string>{});

  // A reorder whose reply changes nothing still replaces the record.
  mark();
  JsonNode same = abc();
  same["name"] = "Renamed";
  same["chats"].erase("n0");
  scriptResult("tevuext_reorderCommunityChat", {{"communities", {same}}});
  service->reorderCommunityChat("abc", "k", "abcc2", 1);
  ASSERT_EQ(eventNames(), std::vector<std::string>{"communityChannelsReordered"});
  EXPECT_TRUE(arg<CommunityChatsArgs>(0).chats.empty());
  EXPECT_EQ(service->getCommunityById("abc").name, "Renamed");

  // Through the stand-in: c4 moves before c2.
  mark();
  service->reorderCommunityChat("abc", "k", "abcc4", 0);
  ASSERT_EQ(eventNames(), std::vector<std::string>{"communityChannelsReordered"});
  EXPECT_EQ(ids(service->getCommunityChats("abc", "k")),
            (std::vector<std::string>{"abcc4@0", "abcc2@1"}));
  EXPECT_EQ(paramsOf("tevuext_reorderCommunityChat").at(0)[0]["position"], 0);
}

TEST_F(CommunityStructureTest, ACategoryCreatedWithTwoChannelsAnnouncesBothOnce) {
  JsonNode reply = {{"communityChanges",
                     {{{"community", abc()},
                       {"chatsModified",
                        {{"c2", {{"CategoryModified", "new"}, {"PositionModified", 0}}},
                         {"c4", {{"CategoryModified", "new"}, {"PositionModified", 1}}},
                         {"gone", {{"CategoryModified", "new"}, {"PositionModified", 2}}},
                         {"n0", {{"CategoryModified", ""}, {"PositionModified", 7}}}}},
                       {"categoriesAdded",
                        {{"new", {{"category_id", "new"}, {"name", "N"}, {"position", 2}}}}}}}}};
  scriptResult("tevuext_createCommunityCategory", reply);
  service->createCommunityCategory("abc", "N", {"abcc2", "abcc4"});
  EXPECT_EQ(
      paramsOf("tevuext_createCommunityCategory").at(0)[0],
      (JsonNode{{"communityId", "abc"}, {"categoryName", "N"}, {"chatIds", {"abcc2", "abcc4"}}}));
  ASSERT_EQ(eventNames(), std::vector<std::string>{"communityCategoryCreated"});
  const auto& created = arg<CommunityCategoryArgs>(0);
  EXPECT_EQ(created.category.id, "new");
  EXPECT_EQ(ids(created.chats), (std::vector<std::string>{"abcc2@0", "abcc4@1"}));
  EXPECT_EQ(created.chats[0].categoryId, "new");
  EXPECT_EQ(chats->getChatById("abcc4").categoryId, "new");
  // The empty category only updates the cache.
  EXPECT_EQ(ids(service->getCommunityChats("abc", "")), std::vector<std::string>{"abcn0@7"});
  EXPECT_FALSE(chats->hasChat("abcn0"));
  EXPECT_EQ(service->getCategoryById("abc", "new").name, "N");

  mark();
  clearConsole();
  scriptResult("tevuext_createCommunityCategory", nullptr);
  service->createCommunityCategory("abc", "M", {});
  EXPECT_TRUE(eventNames().empty());
  EXPECT_TRUE(linesAt("ERR", "").empty());
  EXPECT_EQ(service->getCommunityById("abc").categories.size(), 3u);
}

TEST_F(CommunityStructureTest, CategoriesThroughTheStandIn) {
  service->createCommunityCategory("abc", "Talk", {"abcn0"});
  ASSERT_EQ(eventNames(), std::vector<std::string>{"communityCategoryCreated"});
  const std::string talk = arg<CommunityCategoryArgs>(0).category.id;
  EXPECT_EQ(ids(arg<CommunityCategoryArgs>(0).chats), std::vector<std::string>{"abcn0@0"});

  mark();
  service->editCommunityCategory("abc", talk, "Chat", {"abcn0", "abcc2"});
  ASSERT_EQ(eventNames(), std::vector<std::string>{"communityCategoryEdited"});
  EXPECT_EQ(arg<CommunityCategoryArgs>(0).category.name, "Chat");
  EXPECT_EQ(service->getCategoryById("abc", talk).name, "Chat");

  // Moving replaces the categories only.
  mark();
  const auto channelsBefore = ids(service->getAllCommunityChats("abc"));
  service->reorderCommunityCategories("abc", talk, 0);
  EXPECT_EQ(service->getCategoryById("abc", talk).position, 0);
  EXPECT_EQ(service->getCategoryById("abc", "k").position, 1);
  EXPECT_EQ(ids(service->getAllCommunityChats("abc")), channelsBefore);

  mark();
  service->deleteCommunityCategory("abc", "k");
  ASSERT_EQ(eventNames(), std::vector<std::string>{"communityCategoryDeleted"});
  const auto& deleted = arg<CommunityCategoryArgs>(0);
  EXPECT_EQ(deleted.category.id, "k");
  EXPECT_EQ(deleted.category.name, "");
  EXPECT_EQ(deleted.chats.size(), 3u);
  EXPECT_EQ(service->getCategoryById("abc", "k").id, "");
  EXPECT_EQ(linesAt("WRN", "category not found in community").size(), 1u);

  mark();
  service->muteCategory("abc", talk, 3);
  service->unmuteCategory("abc", talk);
  EXPECT_EQ(paramsOf("tevuext_muteCommunityCategory").at(0)[0]["mutedType"], 3);
  EXPECT_EQ(paramsOf("tevuext_unmuteCommunityCategory").at(0), JsonNode::array({"abc", talk}));
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"categoryMuted", "categoryUnmuted"}));

  mark();
  standin_script_error("tevuext_muteCommunityCategory", -32000, "refused");
  service->muteCategory("abc", talk, 3);
  EXPECT_TRUE(eventNames().empty());
  EXPECT_EQ(errorLines("Error muting category").size(), 1u);
}

TEST_F(CommunityStructureTest, UnreadCountsAMutedChannelsMentionsOnly) {
  chat::ChatDto channel = chats->getChatById("abcc2", false);
  channel.id = "abcc2";
  channel.categoryId = "k";
  channel.muted = true;
  channel.unviewedMessagesCount = 3;
  chats->updateOrAddChat(channel);
  EXPECT_FALSE(service->categoryHasUnreadMessages("abc", "k"));
  channel.unviewedMentionsCount = 1;
  chats->updateOrAddChat(channel);
  EXPECT_TRUE(service->categoryHasUnreadMessages("abc", "k"));
  EXPECT_FALSE(service->categoryHasUnreadMessages("abc", ""));
  EXPECT_FALSE(service->categoryHasUnreadMessages("none", "k"));
  EXPECT_EQ(linesAt("WRN", "unknown community").size(), 1u);
}

// The category's unread mark follows the chats' unread state and the community's channels
// wherever either changes: each step changes one thing and reads both categories.
TEST_F(CommunityStructureTest, TheCategoryUnreadMarkFollowsEveryChange) {
  const auto setChat = [&](const std::string& id, bool muted, std::int64_t messages,
                           std::int64_t mentions) {
    chat::ChatDto channel = chats->getChatById(id, false);
    channel.id = id;
    channel.communityId = "abc";
    channel.muted = muted;
    channel.unviewedMessagesCount = messages;
    channel.unviewedMentionsCount = mentions;
    chats->updateOrAddChat(channel);
  };
  const auto moveChannel = [&](const std::string& id, const std::string& categoryId) {
    CommunityDto community = service->getCommunityById("abc");
    bool found = false;
    for (auto& channel : community.chats)
      if (channel.id == id) channel.categoryId = categoryId, found = true;
    if (!found) {
      auto& channel = community.chats.emplace_back();
      channel.id = id;
      channel.communityId = "abc";
      channel.categoryId = categoryId;
    }
    service->handleCommunityUpdates({community}, {});
  };
  struct Step {
    std::string what;
    std::function<void()> change;
    bool k;
    bool e;
  };
  const std::vector<Step> steps = {
      {"c2 unread", [&] { setChat("abcc2", false, 2, 0); }, true, false},
      {"c2 muted", [&] { setChat("abcc2", true, 2, 0); }, false, false},
      {"c2 mentioned while muted", [&] { setChat("abcc2", true, 2, 1); }, true, false},
      {"c2 read", [&] { setChat("abcc2", true, 0, 0); }, false, false},
      {"c4 unread", [&] { setChat("abcc4", false, 1, 0); }, true, false},
      {"c4 moved to e", [&] { moveChannel("abcc4", "e"); }, false, true},
      {"c4 moved out of every category", [&] { moveChannel("abcc4", ""); }, false, false},
      {"a new channel in k without a chat", [&] { moveChannel("abcc6", "k"); }, false, false},
      {"its chat arrives unread", [&] { setChat("abcc6", false, 5, 0); }, true, false},
      {"c4 back in k, c6 read",
       [&] {
         moveChannel("abcc4", "k");
         setChat("abcc6", false, 0, 0);
       },
       true, false},
  };
  EXPECT_FALSE(service->categoryHasUnreadMessages("abc", "k"));
  for (const auto& step : steps) {
    step.change();
    EXPECT_EQ(service->categoryHasUnreadMessages("abc", "k"), step.k) << step.what;
    EXPECT_EQ(service->categoryHasUnreadMessages("abc", "e"), step.e) << step.what;
  }
  ASSERT_NE(service->peekCommunityChannel("abc", "abcc4"), nullptr);
  EXPECT_EQ(service->peekCommunityChannel("abc", "abcc4")->categoryId, "k");
  EXPECT_EQ(service->peekCommunityChannel("abc", "abcc9"), nullptr);
  EXPECT_EQ(service->peekCommunityChannel("none", "abcc4"), nullptr);
}

TEST_F(CommunityStructureTest, CollapsingIsKeptAndAFailureIsLogged) {
  service->toggleCollapsedCommunityCategoryAsync("abc", "k", true);
  deliverTaskResults();
  EXPECT_EQ(paramsOf("tevuext_toggleCollapsedCommunityCategory").at(0)[0],
            (JsonNode{{"communityId", "abc"}, {"categoryId", "k"}, {"collapsed", true}}));
  EXPECT_TRUE(errorLines("Error toggling collapsed community category").empty());

  standin_script_error("tevuext_toggleCollapsedCommunityCategory", -32000, "refused");
  service->toggleCollapsedCommunityCategoryAsync("abc", "k", false);
  deliverTaskResults();
  EXPECT_EQ(errorLines("Error toggling collapsed community category").size(), 1u);
}

TEST_F(CommunityStructureTest, TokenPermissionRequestsAndOutcomes) {
  CommunityTokenPermissionDto permission;
  permission.type = TokenPermissionType::BecomeMember;
  TokenCriteriaDto criterion;
  criterion.contractAddresses = {{10, "0xB"}, {1, "0xA"}};
  criterion.symbol = "TK";
  criterion.amount = "1";
  permission.tokenCriteria = {criterion};
  permission.chatIds = {"abcc2"};
  service->createOrEditCommunityTokenPermission("abc", permission);
  const JsonNode created = paramsOf("tevuext_createCommunityTokenPermission").at(0)[0];
  EXPECT_EQ(keysOf(created), (std::vector<std::string>{"communityId", "type", "tokenCriteria",
                                                       "chat_ids", "isPrivate"}));
  EXPECT_EQ(keysOf(created["tokenCriteria"][0]["contract_addresses"]),
            (std::vector<std::string>{"1", "10"}));
  ASSERT_EQ(eventNames(),
            std::vector<std::string>{"communityTokenPermissionCreationOrUpdateSucceeded"});
  EXPECT_EQ(arg<CommunityTokenPermissionArgs>(0).tokenPermission.id, "");
  EXPECT_EQ(arg<CommunityTokenPermissionArgs>(0).tokenPermission.chatIds, permission.chatIds);

  // No criteria; an edit names the permission second, and the stand-in knows no "p".
  mark();
  permission.tokenCriteria.clear();
  permission.id = "p";
  service->createOrEditCommunityTokenPermission("abc", permission);
  const JsonNode edited = paramsOf("tevuext_editCommunityTokenPermission").at(0)[0];
  EXPECT_EQ(keysOf(edited).at(1), "permissionId");
  EXPECT_EQ(edited["tokenCriteria"], JsonNode::array());
  EXPECT_EQ(eventNames(), std::vector<std::string>{"communityTokenPermissionUpdateFailed"});

  mark();
  permission.id.clear();
  scriptResult("tevuext_createCommunityTokenPermission", nullptr);
  service->createOrEditCommunityTokenPermission("abc", permission);
  EXPECT_EQ(eventNames(), std::vector<std::string>{"communityTokenPermissionCreationFailed"});
  EXPECT_EQ(errorLines("No result returned from create/edit community token permission").size(),
            1u);

  // A refused deletion is announced as well as a null result.
  mark();
  service->deleteCommunityTokenPermission("abc", "unknown");
  scriptResult("tevuext_deleteCommunityTokenPermission", nullptr);
  service->deleteCommunityTokenPermission("abc", "q");
  ASSERT_EQ(eventNames(), (std::vector<std::string>{"communityTokenPermissionDeletionFailed",
                                                    "communityTokenPermissionDeletionFailed"}));
  EXPECT_EQ(arg<CommunityTokenPermissionArgs>(0).tokenPermission.id, "unknown");
  EXPECT_NE(arg<CommunityTokenPermissionArgs>(0).error, "");
  EXPECT_EQ(errorLines("Error deleting community token permission").size(), 1u);
  EXPECT_EQ(arg<CommunityTokenPermissionArgs>(1).error, "");
}

}  // namespace
}  // namespace services::community
