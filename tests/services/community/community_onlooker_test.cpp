// Spectating a community over the stand-in with the chat, message and activity-center services:
// the guards that call nothing, the replies that are refused, and the channels the chat service
// lacks added under their full ids with their first page asked for.
#include <gtest/gtest.h>

#include "backend/event_emitter.h"
#include "chat_fixture.h"
#include "libmirvok.h"
#include "services/activity_center/service.h"
#include "services/community/event_args.h"
#include "services/community/service.h"

namespace services::community {
namespace {

using chat::testing::chatJson;
using core::json::JsonNode;

// Runs the community service on top of the chat fixture's real chat and message services, because
// spectating has effects in all of them.
class CommunitySpectateTest : public chat::testing::ChatTest {
 protected:
  void SetUp() override {
    declare(Service::staticClassInfo());
    declare(activity_center::Service::staticClassInfo());
    ChatTest::SetUp();
    // The activity-center service is built first, because the community service is given it.
    activityCenter = activity_center::newService(bus, pool, chatService);
    communities = newService(bus, pool, chatService, activityCenter, messageService);
    record({communityUpdated, communitySpectated});
  }
  // Released in the reverse order of building, before the base fixture takes down what both were
  // given.
  void TearDown() override {
    communities->release();
    activityCenter->release();
    ChatTest::TearDown();
  }
  void seedCommunity(const JsonNode& community) {
    const JsonNode seeded = {{"communities", {community}}};
    // In a helper a failed ASSERT returns from the helper only; the test is marked as failed but
    // goes on.
    ASSERT_EQ(standin_seed_messenger(seeded.dump().c_str()), 1);
  }
  std::shared_ptr<activity_center::Service> activityCenter;
  std::shared_ptr<Service> communities;
};

// One channel for each situation: one the test stores beforehand, one whose id already begins with
// the community id, and one that is new with a short id.
const JsonNode kWatched = {{"id", "0xw"},
                           {"name", "Watched"},
                           {"chats",
                            {{"known", {{"id", "known"}, {"name", "Known"}}},
                             {"0xwfull", {{"id", "0xwfull"}, {"name", "Full"}}},
                             {"fresh", {{"id", "fresh"}, {"name", "Fresh"}}}}}};

TEST_F(CommunitySpectateTest, ChannelsTheChatServiceLacksAreAddedAndTheirFirstPageAskedFor) {
  seedCommunity(kWatched);
  // Only this channel is known to the chat service beforehand, which leaves fresh and 0xwfull to
  // be added.
  storeChats({chatJson("0xwknown", 6, true, "0xw")});
  // An owner-token notification for the community waits in the activity center.
  const JsonNode page = {
      {"jsonrpc", "2.0"},
      {"id", 0},
      {"result",
       {{"cursor", ""},
        {"notifications", {{{"id", "n1"}, {"type", 13}, {"communityId", "0xw"}}}}}}};
  // Scripted before spectating, since the pending ownership flag of the event is read from this
  // answer.
  standin_script_reply("tevuext_activityCenterNotifications", page.dump().c_str());
  mark();
  communities->spectateCommunity("0xw");
  // The base fixture records events of its own, so only the two community events are kept, in the
  // order they came.
  std::vector<std::string> own;
  for (const auto& [name, args] : events)
    if (name == std::string_view(communityUpdated) || name == std::string_view(communitySpectated))
      own.push_back(name);
  EXPECT_EQ(own, (std::vector<std::string>{"communityUpdated", "communitySpectated"}));
  // Relies on communitySpectated being the very last event recorded, not just the last of the two
  // above.
  const auto spectated = backend::argsAs<CommunityArgs>(events.back().second);
  EXPECT_TRUE(spectated->isPendingOwnershipRequest);
  EXPECT_TRUE(spectated->fromUserAction);
  EXPECT_TRUE(communities->getCommunityById("0xw").spectated);
  // The channel ids under the community id (a channel id already beginning with it kept).
  EXPECT_EQ(chatService->findChatById("0xwfresh", false).id, "0xwfresh");
  EXPECT_EQ(chatService->findChatById("0xwfull", false).id, "0xwfull");
  // One message page is asked for per added channel, hence two results. The known channel asks for
  // none.
  deliverResults(2);
  std::vector<std::string> paged;
  for (const auto& params : paramsOf("tevuext_chatMessages")) {
    paged.push_back(params.at(0).get<std::string>());
    EXPECT_EQ(params.at(2), 20);
  }
  // The order in which the two pages are requested does not matter, so the ids are sorted before
  // comparing.
  std::sort(paged.begin(), paged.end());
  EXPECT_EQ(paged, (std::vector<std::string>{"0xwfresh", "0xwfull"}));
}

TEST_F(CommunitySpectateTest, GuardsAndRefusedRepliesCallAndAnnounceNothing) {
  JsonNode member = kWatched;
  member["id"] = "0xm";
  member["joined"] = true;
  member["isMember"] = true;
  const JsonNode seeded = {{"communities", {kWatched, member}}};
  ASSERT_EQ(standin_seed_messenger(seeded.dump().c_str()), 1);
  communities->init();
  // The load started by init() has to arrive first, or the guard for joined communities would have
  // nothing to look at.
  deliverResults(1);
  ASSERT_TRUE(communities->getCommunityById("0xm").joined);
  communities->spectateCommunity("0xw");
  ASSERT_TRUE(communities->getCommunityById("0xw").spectated);
  // Spectated already, or joined as a member: nothing is called.
  const auto spectated = countOf("tevuext_spectateCommunity");
  // The count taken just before already includes the one real call for 0xw, so an unchanged count
  // means the guard stopped this one.
  communities->spectateCommunity("0xw");
  EXPECT_EQ(countOf("tevuext_spectateCommunity"), spectated);
  communities->spectateCommunity("0xm");
  EXPECT_EQ(countOf("tevuext_spectateCommunity"), spectated);

  struct Case {
    JsonNode result;
    const char* logged;
  };
  // Each result lacks one thing that is required. An empty communities list is refused with the
  // same message as a missing one.
  const std::vector<Case> cases = {
      {nullptr, "result is nil"},
      {{{"communities", JsonNode::array()}, {"communitiesSettings", {{{"id", "0xn"}}}}},
       "no 'communities' key in response"},
      {{{"communities", {{{"id", "0xn"}}}}}, "no 'communitiesSettings' key in response"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.logged);
    mark();
    // The whole reply is scripted here, envelope included, so that the result itself can be null.
    const JsonNode reply = {{"jsonrpc", "2.0"}, {"id", 0}, {"result", c.result}};
    standin_script_reply("tevuext_spectateCommunity", reply.dump().c_str());
    // 0xn was never seeded, so neither guard applies and the call really reaches the scripted
    // reply.
    communities->spectateCommunity("0xn");
    EXPECT_TRUE(eventNames().empty());
    EXPECT_FALSE(logLines(c.logged).empty());
  }
  // An id that is not cached yields a record with an empty id, so this shows that none of the
  // refused replies was stored.
  EXPECT_EQ(communities->getCommunityById("0xn").id, "");
}

}  // namespace
}  // namespace services::community
