#include <functional>

#include "community_fixture.h"
#include "services/chat/event_args.h"
#include "services/chat/service.h"

namespace services::community {
namespace {

using core::json::JsonNode;
using testing::kMe;

constexpr const char* kOwner = "0x04owner";

// A joined community the user is a member of, owned by another user, with one channel.
JsonNode base() {
  return {{"id", "0xc"},
          {"joined", true},
          {"isMember", true},
          {"memberRole", 0},
          {"members", {{kOwner, {{"roles", {1}}}}, {kMe, {{"roles", JsonNode::array()}}}}},
          {"chats", {{"general", {{"id", "general"}, {"name", "General"}, {"position", 0}}}}},
          {"categories", JsonNode::object()},
          {"tokenPermissions", JsonNode::object()}};
}

JsonNode permission(const std::string& contract, const std::string& amount) {
  return {{"id", "p1"},
          {"type", 2},
          {"token_criteria",
           {{{"contract_addresses", {{"1", contract}}},
             {"type", 1},
             {"symbol", "TK"},
             {"amount", amount},
             {"decimals", 18}}}}};
}

class CommunityUpdatesTest : public testing::CommunityServiceTest {
 protected:
  void SetUp() override {
    testing::CommunityServiceTest::SetUp();
    record({communityAdded,
            communityJoined,
            communitySpectated,
            communityKicked,
            communityEdited,
            communityUpdated,
            communityLeft,
            communityLostOwnership,
            communityTokensChanged,
            communityMemberStatusChanged,
            communityMembersChanged,
            communityCategoryCreated,
            communityCategoryDeleted,
            communityCategoryReordered,
            communityCategoryNameEdited,
            communityChannelCreated,
            communityChannelEdited,
            communityChannelReordered,
            communityChannelCategoryChanged,
            communityChannelDeleted,
            communityTokenMetadataAdded,
            communityTokenPermissionCreated,
            communityTokenPermissionUpdated,
            communityTokenPermissionDeleted,
            chat::chatMemberUpdated,
            chat::chatMembersChanged,
            backend::parseRawActivityCenterNotifications});
    restart();
  }
  void restart() {
    service->release();
    service = newService(bus, pool, nullptr, nullptr, nullptr);
    service->init();
    mark();
  }
  // The events' names; a status change carries its state, a channel event its chat.
  std::vector<std::string> trace() {
    std::vector<std::string> out;
    for (const auto& [name, args] : events) {
      std::string entry = name;
      if (auto status = backend::argsAs<CommunityMemberStatusUpdatedArgs>(args))
        entry += ":" + std::to_string(static_cast<int>(status->state));
      if (auto channel = backend::argsAs<CommunityChannelArgs>(args))
        entry += ":" + channel->chat.id;
      if (auto deleted = backend::argsAs<CommunityChatArgs>(args)) entry += ":" + deleted->chatId;
      if (auto member = backend::argsAs<chat::ChatMemberUpdatedArgs>(args))
        entry += ":" + member->chatId + "/" + member->id;
      out.push_back(entry);
    }
    return out;
  }
};

TEST_F(CommunityUpdatesTest, EachChangeGivesItsEventsInOrder) {
  using Edit = std::function<void(JsonNode&)>;
  struct Case {
    const char* name;
    Edit prev;  // null: the community is new
    Edit next;
    std::vector<std::string> expected;
  };
  const Edit same = [](JsonNode&) {};
  const Case cases[] = {
      {"new, joined and member", nullptr, same, {"communityAdded", "communityJoined"}},
      {"new, joined but no member",
       nullptr,
       [](JsonNode& c) { c["isMember"] = false; },
       {"communityAdded"}},
      {"new, spectated",
       nullptr,
       [](JsonNode& c) {
         c["joined"] = false;
         c["spectated"] = true;
       },
       {"communityAdded", "communitySpectated"}},
      {"unchanged", same, same, {"communityUpdated"}},
      {"known, becomes joined and member",
       [](JsonNode& c) {
         c["joined"] = false;
         c["isMember"] = false;
       },
       same,
       {"communityJoined", "communityUpdated"}},
      {"a channel replaced at the same count",
       same,
       [](JsonNode& c) {
         c["chats"] = {{"random", {{"id", "random"}, {"name", "Random"}}}};
       },
       {"communityChannelCreated:0xcrandom", "communityChannelReordered",
        "communityChannelDeleted:0xcgeneral", "communityUpdated"}},
      {"a channel's reaction flag alone",
       same,
       [](JsonNode& c) { c["chats"]["general"]["canPostReactions"] = true; },
       {"communityUpdated"}},
      {"a channel renamed and moved",
       same,
       [](JsonNode& c) {
         c["chats"]["general"]["name"] = "Lobby";
         c["chats"]["general"]["position"] = 2;
       },
       {"communityChannelReordered", "communityChannelEdited:0xcgeneral", "communityUpdated"}},
      {"a category added, one renamed",
       [](JsonNode& c) {
         c["categories"] = {{"k1", {{"category_id", "k1"}, {"name", "A"}}}};
       },
       [](JsonNode& c) {
         c["categories"] = {{"k1", {{"category_id", "k1"}, {"name", "B"}}},
                            {"k2", {{"category_id", "k2"}, {"name", "C"}}}};
       },
       {"communityCategoryCreated", "communityCategoryNameEdited", "communityUpdated"}},
      {"a new owner",
       same,
       [](JsonNode& c) {
         c["members"] = {{kOwner, {{"roles", JsonNode::array()}}},
                         {kMe, {{"roles", JsonNode::array()}}},
                         {"0x04new", {{"roles", {1}}}}};
       },
       {"chatMemberUpdated:0xcgeneral/0x04new", "communityMembersChanged", "communityUpdated"}},
      {"only a criterion's contract address",
       [](JsonNode& c) {
         c["tokenPermissions"] = {{"p1", permission("0xaa", "1")}};
       },
       [](JsonNode& c) {
         c["tokenPermissions"] = {{"p1", permission("0xbb", "1")}};
       },
       {"communityUpdated"}},
      {"a criterion's amount",
       [](JsonNode& c) {
         c["tokenPermissions"] = {{"p1", permission("0xaa", "1")}};
       },
       [](JsonNode& c) {
         c["tokenPermissions"] = {{"p1", permission("0xaa", "2")}};
       },
       {"communityTokenPermissionUpdated", "communityUpdated"}},
      {"a permission replaced",
       [](JsonNode& c) {
         c["tokenPermissions"] = {{"p1", permission("0xaa", "1")}};
       },
       [](JsonNode& c) {
         JsonNode other = permission("0xaa", "1");
         other["id"] = "p2";
         c["tokenPermissions"] = {{"p2", other}};
       },
       {"communityTokenPermissionCreated", "communityTokenPermissionDeleted", "communityUpdated"}},
      {"the user kicked",
       same,
       [](JsonNode& c) {
         c["joined"] = false;
         c["isMember"] = false;
         c["members"].erase(kMe);
       },
       {"communityMembersChanged", "communityUpdated", "communityLeft",
        "communityMemberStatusChanged:9"}},
      {"the user banned",
       same,
       [](JsonNode& c) {
         c["joined"] = false;
         c["isMember"] = false;
         c["members"].erase(kMe);
         c["pendingAndBannedMembers"] = {{kMe, 0}};
       },
       {"communityMembersChanged", "communityUpdated", "communityLeft",
        "communityMemberStatusChanged:8"}},
      {"the user kicked while spectating",
       same,
       [](JsonNode& c) {
         c["joined"] = false;
         c["isMember"] = false;
         c["spectated"] = true;
       },
       {"communitySpectated", "communityUpdated", "communityKicked"}},
      {"the user unbanned",
       [](JsonNode& c) {
         c["joined"] = false;
         c["isMember"] = false;
         c["pendingAndBannedMembers"] = {{kMe, 0}};
       },
       [](JsonNode& c) {
         c["joined"] = false;
         c["isMember"] = false;
       },
       {"communityUpdated", "communityMemberStatusChanged:13"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    if (c.prev) {
      JsonNode prev = base();
      c.prev(prev);
      update({prev});
      events.clear();
    }
    JsonNode next = base();
    c.next(next);
    update({next});
    EXPECT_EQ(trace(), c.expected);
    EXPECT_EQ(service->getCommunityById("0xc").joined, next["joined"].get<bool>());
  }
}

// A new category's event carries the records of its new channels (stored in the chat service
// first), and a channel moved to another category takes it in the chat service's table too;
// the community events keep their order.
TEST_F(CommunityUpdatesTest, NewChannelsAreStoredBeforeTheirCategoryAndMovesReachTheChatTable) {
  const auto chats = chat::newService(bus, pool, nullptr);
  service->release();
  service = newService(bus, pool, chats, nullptr, nullptr);
  service->init();
  update({base()});

  JsonNode next = base();
  next["categories"] = {{"k1", {{"category_id", "k1"}, {"name", "News"}}}};
  next["chats"]["news"] = {{"id", "news"}, {"name", "News"}, {"categoryId", "k1"}};
  events.clear();
  update({next});
  EXPECT_EQ(trace(),
            (std::vector<std::string>{"communityCategoryCreated", "communityChannelCreated:0xcnews",
                                      "communityChannelReordered", "communityUpdated"}));
  const auto created = backend::argsAs<CommunityCategoryArgs>(events.at(0).second);
  ASSERT_TRUE(created);
  ASSERT_EQ(created->chats.size(), 1u);
  EXPECT_EQ(created->chats[0].id, "0xcnews");
  EXPECT_EQ(created->chats[0].categoryId, "k1");

  next["categories"]["k2"] = {{"category_id", "k2"}, {"name", "Old news"}};
  next["chats"]["news"]["categoryId"] = "k2";
  events.clear();
  update({next});
  EXPECT_EQ(trace(),
            (std::vector<std::string>{"communityCategoryCreated", "communityChannelCategoryChanged",
                                      "communityUpdated"}));
  EXPECT_EQ(chats->getChatById("0xcnews").categoryId, "k2");
  chats->release();
}

TEST_F(CommunityUpdatesTest, LostOwnershipRegistersItsNotification) {
  JsonNode owned = base();
  owned["memberRole"] = 1;
  update({owned});
  events.clear();
  scriptResult("tevuext_registerLostOwnershipNotification",
               {{"activityCenterNotifications", {{{"id", "n1"}, {"type", 15}}}}});
  update({base()});
  EXPECT_EQ(trace(),
            (std::vector<std::string>{"communityLostOwnership",
                                      "parseRawActivityCenterNotifications", "communityUpdated"}));
  EXPECT_EQ(paramsOf("tevuext_registerLostOwnershipNotification"),
            std::vector<JsonNode>{JsonNode::array({"0xc"})});

  // A refused registration stops that community's update after the announcement.
  update({owned});
  events.clear();
  standin_script_error("tevuext_registerLostOwnershipNotification", -32000, "refused");
  update({base()});
  EXPECT_EQ(trace(), std::vector<std::string>{"communityLostOwnership"});
  EXPECT_EQ(errorLines("Error handling community updates").size(), 1u);
  EXPECT_EQ(service->getCommunityById("0xc").memberRole, MemberRole::None);
}

TEST_F(CommunityUpdatesTest, EveryCommunityOfOneSignalIsHandled) {
  JsonNode other = base();
  other["id"] = "0xd";
  update({base(), other});
  EXPECT_EQ(trace(), (std::vector<std::string>{"communityAdded", "communityJoined",
                                               "communityAdded", "communityJoined"}));
  EXPECT_EQ(cachedIds(), (std::vector<std::string>{"0xc", "0xd"}));
}

TEST_F(CommunityUpdatesTest, SettingsOfTheSignalAndOfTheUpdate) {
  backend::signals::MessageSignal first;
  first.communities.push_back(toCommunityDto(base()));
  first.communities.back().settings = {"0xc", true, {}};
  signal(first);
  events.clear();

  // An update whose settings have no id keeps the cached ones; settings for a joined community
  // announce it edited after the update's own events, those of unknown ones are ignored.
  backend::signals::MessageSignal next;
  next.communities.push_back(toCommunityDto(base()));
  next.communitiesSettings = {{"0xc", false, {}}, {"0xnone", true, {}}};
  signal(next);
  EXPECT_EQ(trace(), (std::vector<std::string>{"communityUpdated", "communityEdited"}));
  const auto updated = backend::argsAs<CommunitiesArgs>(events.at(0).second);
  EXPECT_TRUE(updated->communities.at(0).settings.historyArchiveSupportEnabled);
  EXPECT_FALSE(service->getCommunityById("0xc").settings.historyArchiveSupportEnabled);
}

TEST_F(CommunityUpdatesTest, APendingRequestWhoseSenderBecameAMemberIsAccepted) {
  update({base()});
  backend::signals::MessageSignal requests;
  for (const char* id : {"r1", "r2"})
    requests.membershipRequests.push_back(
        toCommunityMembershipRequestDto(testing::request(id, "0xc", 1)));
  signal(requests);
  events.clear();
  JsonNode next = base();
  next["members"]["0x04r1"] = {{"roles", JsonNode::array()}};
  update({next});
  EXPECT_EQ(trace(), (std::vector<std::string>{"communityMemberStatusChanged:3",
                                               "communityMembersChanged", "communityUpdated"}));
  EXPECT_EQ(testing::idsOf(service->getCommunityById("0xc").pendingRequestsToJoin),
            std::vector<std::string>{"r2"});
}

}  // namespace
}  // namespace services::community
