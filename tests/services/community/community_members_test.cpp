// Removing, banning and unbanning a member: the state the slot infers from the reply's
// pending-and-banned table and the cached record, and the stand-in's refusals.
#include <cstdlib>

#include "backend/messages.h"
#include "backend/signals/community_signals.h"
#include "community_admin_fixture.h"
#include "libmirvok.h"

namespace services::community {
namespace {

using core::json::JsonNode;
using core::types::MembershipRequestState;
using testing::kMe;

class CommunityMembersTest : public testing::CommunityAdminTest {
 protected:
  // 0xa is cached with three members and 0x04was banned.
  static JsonNode cached() {
    // Built anew on each call, so a test can alter its copy and use it as a reply without touching
    // what was seeded.
    return {{"id", "0xa"},
            {"name", "A"},
            {"joined", true},
            {"isMember", true},
            {"memberRole", 1},
            {"members",
             {{kMe, {{"roles", {1}}}},
              {"0x04m", {{"roles", JsonNode::array()}}},
              {"0x04n", {{"roles", JsonNode::array()}}}}},
            {"pendingAndBannedMembers", {{"0x04was", 0}}}};
  }
  // The same remove call serves for each expected state, bans and unbans included: the slot works
  // the state out from the reply and the cached record, not from which call was made.
  MembershipRequestState stateAfter(const JsonNode& reply, const std::string& key) {
    mark();
    scriptResult("tevuext_removeUserFromCommunity", reply);
    service->removeUserFromCommunity("0xa", key);
    deliverTaskResults();
    EXPECT_EQ(eventNames(), std::vector<std::string>{"communityMemberStatusChanged"});
    // A failed EXPECT_EQ does not stop the function, so this keeps events[0] from being read on an
    // empty vector. Pending is no row's expected state, so the caller's comparison fails as well.
    if (events.empty()) return MembershipRequestState::Pending;
    const auto& args = static_cast<const CommunityMemberStatusUpdatedArgs&>(*events[0].second);
    EXPECT_EQ(args.memberPubkey, key);
    EXPECT_EQ(args.communityId, "0xa");
    return args.state;
  }
};

TEST_F(CommunityMembersTest, TheStateComesFromTheTableThenFromTheCachedRecord) {
  // Seeded once for all rows. The 0x04was row therefore relies on the cached record still listing
  // that key as banned, after five replies whose tables name only 0x04m.
  seed({{"communities", {cached()}}});
  initAndLoad();
  struct Case {
    JsonNode pending;  // the reply's pending-and-banned table
    bool memberLeft;   // the reply has one member fewer
    const char* key;
    MembershipRequestState state;
  };
  using S = MembershipRequestState;
  // The first five rows map the table's values 0 to 4 to a state. An entry for the key wins over
  // the member count: the first row has a member fewer and is still Banned, not Kicked. With an
  // empty table the cached record decides: a key banned there is Unbanned, otherwise a smaller
  // member count means Kicked and an equal one None.
  const Case cases[] = {
      {{{"0x04m", 0}}, true, "0x04m", S::Banned},
      {{{"0x04m", 1}}, false, "0x04m", S::BannedPending},
      {{{"0x04m", 2}}, false, "0x04m", S::UnbannedPending},
      {{{"0x04m", 3}}, false, "0x04m", S::KickedPending},
      {{{"0x04m", 4}}, true, "0x04m", S::BannedWithAllMessagesDelete},
      {JsonNode::object(), false, "0x04was", S::Unbanned},
      {JsonNode::object(), true, "0x04m", S::Kicked},
      {JsonNode::object(), false, "0x04m", S::None},
  };
  for (const auto& c : cases) {
    JsonNode reply = cached();
    reply["pendingAndBannedMembers"] = c.pending;
    // The member erased is 0x04n while the call is about 0x04m. The row expecting Kicked for 0x04m
    // thus shows that the number of members is compared, here two against the cached three, and
    // not whether the key is still listed.
    if (c.memberLeft) reply["members"].erase("0x04n");
    EXPECT_EQ(stateAfter({{"communities", {reply}}}, c.key), c.state) << c.pending.dump();
  }

  // A community that is not cached, or a reply without communities: logged, nothing emitted.
  for (const JsonNode& reply :
       {JsonNode{{"communities", {{{"id", "0xother"}}}}}, JsonNode{{"other", 1}}}) {
    mark();
    // Without this the error line of the first pass would be counted again in the second, and the
    // count of one would not hold.
    clearConsole();
    scriptResult("tevuext_removeUserFromCommunity", reply);
    service->removeUserFromCommunity("0xa", "0x04m");
    deliverTaskResults();
    EXPECT_TRUE(eventNames().empty());
    EXPECT_EQ(errorLines("error while completing a member action").size(), 1u);
  }
  // The console was last cleared at the start of the second pass, so this sees only the reply
  // without communities.
  EXPECT_EQ(errorLines("there is no `communities` key in the response").size(), 1u);
}

TEST_F(CommunityMembersTest, ThroughTheStandInAPeerJoinsAndIsBanned) {
  seed({{"communities", {cached()}}});
  initAndLoad();
  char* created = standin_peer_create("Bo");
  const std::string bo = created;
  std::free(created);
  ASSERT_EQ(standin_peer_join_community(bo.c_str(), "0xa"), 1);
  ASSERT_EQ(standin_peer_join_community(bo.c_str(), "0xnone"), 0);

  mark();
  // The last argument asks for the member's messages to be deleted too. It travels as
  // deleteAllMessages, and it is why the state expected below is BannedWithAllMessagesDelete
  // rather than Banned.
  service->banUserFromCommunity("0xa", bo, true);
  deliverTaskResults();
  EXPECT_EQ(paramsOf("tevuext_banUserFromCommunity").at(0)[0],
            (JsonNode{{"communityId", "0xa"}, {"user", bo}, {"deleteAllMessages", true}}));
  ASSERT_EQ(eventNames(), std::vector<std::string>{"communityMemberStatusChanged"});
  EXPECT_EQ(static_cast<const CommunityMemberStatusUpdatedArgs&>(*events[0].second).state,
            MembershipRequestState::BannedWithAllMessagesDelete);
  // A banned peer cannot join again.
  EXPECT_EQ(standin_peer_join_community(bo.c_str(), "0xa"), 0);

  // Nobody acts on the profile itself; the refusal does not repeat the key.
  mark();
  // The refusal is looked up by its log text below, so earlier lines are dropped to make the count
  // of one belong to this call.
  clearConsole();
  service->removeUserFromCommunity("0xa", kMe);
  deliverTaskResults();
  EXPECT_TRUE(eventNames().empty());
  const auto refused = errorLines("error while completing a member action");
  // Must be an ASSERT, since the next check indexes the first line.
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].find(kMe), std::string::npos);
}

// The stand-in deletes a member's messages for the community's owner or an admin only: the one
// listed, or every one; the answer names them by chat.
TEST_F(CommunityMembersTest, ThroughTheStandInTheOwnerDeletesAMembersMessages) {
  // Two communities are seeded from one record: in 0xa the user keeps role 1, in 0xb the user is a
  // plain member. Both have the channel ch.
  JsonNode owned = cached();
  owned["chats"] = {{"ch", {{"id", "ch"}, {"name", "general"}}}};
  JsonNode joined = owned;
  joined["id"] = "0xb";
  // The user's role is stated twice, here and in the members table, so both places are changed to
  // keep the record consistent.
  joined["memberRole"] = 0;
  joined["members"][kMe]["roles"] = JsonNode::array();
  seed({{"communities", {owned, joined}}});
  initAndLoad();
  char* created = standin_peer_create("Bo");
  const std::string bo = created;
  std::free(created);
  ASSERT_EQ(standin_peer_join_community(bo.c_str(), "0xa"), 1);
  ASSERT_EQ(standin_peer_join_community(bo.c_str(), "0xb"), 1);
  // A channel is addressed by the community id followed by the channel id, so 0xa and ch give
  // 0xach. Bo ends up with two messages in 0xa and one in 0xb.
  for (const char* chat : {"0xach", "0xach", "0xbch"})
    ASSERT_EQ(standin_peer_send_channel_message(bo.c_str(), chat, "hi"), 1);

  // An empty message list stands for all of the member's messages: messages.empty() is passed as
  // the flag that asks for that. The backend is called directly, so a refusal arrives as an
  // exception and not as a log line.
  const auto deleteOf = [&](const std::string& communityId, const JsonNode& messages) {
    return backend::deleteCommunityMemberMessages(communityId, bo, messages, messages.empty())
        .result;
  };
  EXPECT_THROW(deleteOf("0xb", JsonNode::array()), core::Error);  // a plain member
  // A message that is not the member's, or of another chat, stays.
  EXPECT_EQ(deleteOf("0xa", JsonNode::array({{{"id", "nope"}, {"chat_id", "0xach"}}})),
            (JsonNode{{"deletedMessages", JsonNode::object()}}));
  // Both messages are still there to be deleted, which also proves that the two calls above
  // removed nothing.
  const JsonNode all = deleteOf("0xa", JsonNode::array());
  ASSERT_EQ(all["deletedMessages"]["0xach"].size(), 2u);
  // Deleting every message is bounded by the community: the one in 0xb is not named.
  EXPECT_FALSE(all["deletedMessages"].contains("0xbch"));
  // The same call again finds nothing left, and answers with an empty object rather than an error.
  EXPECT_EQ(deleteOf("0xa", JsonNode::array()),
            (JsonNode{{"deletedMessages", JsonNode::object()}}));
}

TEST_F(CommunityMembersTest, MetricsKeepTheLastResultPerCommunity) {
  seed({{"communities", {cached()}}});
  initAndLoad();
  // Recording has to start before the call, or the event would be missed.
  record({communityMetricsUpdated});
  mark();
  const JsonNode intervals = {{{"startTimestamp", 100}, {"endTimestamp", 200}}};
  // The reply disagrees with the request on both the community and the type. The result is stored
  // under 0xa, the id that was asked for, while the type is taken from the reply.
  JsonNode reply = {{"communityId", "0xelse"}, {"type", 7}};
  // Malformed values are read as zero instead of failing the slot: the timestamps 150 and "x"
  // become 150 and 0, the text count "2" becomes 0, and the bare 5 in place of an interval becomes
  // one whose start is 0.
  reply["intervals"] = JsonNode::array(
      {JsonNode{{"startTimestamp", 100}, {"timestamps", {150, "x"}}, {"count", "2"}}, 5});
  scriptResult("tevuext_collectCommunityMetrics", reply);
  service->collectCommunityMetrics("0xa", CommunityMetricsType::MessagesCount, intervals);
  deliverTaskResults();
  EXPECT_EQ(paramsOf("tevuext_collectCommunityMetrics").at(0)[0],
            (JsonNode{{"communityId", "0xa"}, {"type", 1}, {"intervals", intervals}}));
  ASSERT_EQ(eventNames(), std::vector<std::string>{"communityMetricsUpdated"});
  const CommunityMetricsDto& stored = service->communityMetrics().at("0xa");
  EXPECT_EQ(stored.metricsType, CommunityMetricsType::MessagesTimestamps);
  ASSERT_EQ(stored.intervals.size(), 2u);
  EXPECT_EQ(stored.intervals[0].timestamps, (std::vector<std::int64_t>{150, 0}));
  EXPECT_EQ(stored.intervals[0].count, 0);
  EXPECT_EQ(stored.intervals[1].startTimestamp, 0);

  // The stand-in's answer from the stored messages replaces it.
  mark();
  service->collectCommunityMetrics("0xa", CommunityMetricsType::MessagesCount, intervals);
  deliverTaskResults();
  EXPECT_EQ(service->communityMetrics().at("0xa").metricsType, CommunityMetricsType::MessagesCount);
  // The second result took the place of the first under the same key.
  EXPECT_EQ(service->communityMetrics().size(), 1u);

  mark();
  // A refusal is logged once and announces nothing, so listeners are not told of new metrics.
  standin_script_error("tevuext_collectCommunityMetrics", -32000, "refused");
  service->collectCommunityMetrics("0xa", CommunityMetricsType::MessagesCount, intervals);
  deliverTaskResults();
  EXPECT_TRUE(eventNames().empty());
  EXPECT_EQ(errorLines("Error collecting community metrics").size(), 1u);
}

}  // namespace
}  // namespace services::community

namespace services::community {
namespace {

TEST_F(CommunityMembersTest, DiscordRequestsAndRelays) {
  initAndLoad();
  mark();
  service->requestImportDiscordCommunity("D", "d", "i", "o", 1, "#1", "", "file:///tmp/logo.png", 1,
                                         2, 3, 4, true, false, {"/x/a.json", "/x/b.json"}, 99);
  const JsonNode request = paramsOf("tevuext_requestImportDiscordCommunity").at(0)[0];
  // The expected names are not sorted, so this fixes the order of the members in the request as
  // well as their presence.
  EXPECT_EQ(
      testing::keysOf(request),
      (std::vector<std::string>{"Membership", "name", "description", "introMessage", "outroMessage",
                                "ensOnly", "color", "tags", "image", "imageAx", "imageAy",
                                "imageBx", "imageBy", "historyArchiveSupportEnabled",
                                "pinMessageAllMembersEnabled", "from", "filesToImport"}));
  EXPECT_EQ(request["tags"], JsonNode::array());
  // The image was given as a file URL and is sent as a plain path.
  EXPECT_EQ(request["image"], "/tmp/logo.png");
  EXPECT_EQ(request["filesToImport"], JsonNode::array({"/x/a.json", "/x/b.json"}));

  // communityLeft is expected below without being listed here, because the fixture records it
  // already.
  record({discordCategoriesAndChannelsExtracted, discordCommunityImportProgress,
          discordCommunityImportFinished, discordCommunityImportCanceled,
          discordChannelImportProgress, discordChannelImportFinished,
          discordChannelImportCanceled});
  mark();
  auto extracted =
      std::make_shared<backend::signals::DiscordCategoriesAndChannelsExtractedSignal>();
  // errorsCount is not set for the first emit, so the relay counts the entries and reports 2.
  extracted->errors = {{"a", {1, "x"}}, {"b", {2, "y"}}};
  bus->emit("signal:community.discordCategoriesAndChannelsExtracted", extracted);
  // A count that is set wins over the two entries, giving 7. The same object is changed and
  // emitted again, which works only because the first emit was fully handled before this line;
  // otherwise both events would show 7.
  extracted->errorsCount = 7;
  bus->emit("signal:community.discordCategoriesAndChannelsExtracted", extracted);
  auto progress = std::make_shared<backend::signals::DiscordCommunityImportProgressSignal>();
  progress->communityId = "0xd";
  // Only one image is relayed, the first in the list.
  progress->communityImages = {"thumb", "large", "banner"};
  progress->progress = 0.5;
  bus->emit("signal:community.discordCommunityImportProgress", progress);
  // The cleaned-up signal has no event of its own: it is relayed as communityLeft, so a community
  // whose import was undone is handled like one that was left.
  auto cleaned = std::make_shared<backend::signals::DiscordCommunityImportCleanedUpSignal>();
  cleaned->communityId = "0xd";
  bus->emit("signal:community.discordCommunityImportCleanedUp", cleaned);
  auto channelDone = std::make_shared<backend::signals::DiscordChannelImportFinishedSignal>();
  channelDone->communityId = "0xd";
  channelDone->channelId = "ch";
  bus->emit("signal:community.discordChannelImportFinished", channelDone);
  auto cancelled = std::make_shared<backend::signals::DiscordCommunityImportCancelledSignal>();
  cancelled->communityId = "0xd";
  bus->emit("signal:community.discordCommunityImportCancelled", cancelled);

  EXPECT_EQ(eventNames(),
            (std::vector<std::string>{
                "discordCategoriesAndChannelsExtracted", "discordCategoriesAndChannelsExtracted",
                "discordCommunityImportProgress", "communityLeft", "discordChannelImportFinished",
                "discordCommunityImportCanceled"}));
  EXPECT_EQ(static_cast<const DiscordCategoriesAndChannelsArgs&>(*events[0].second).errorsCount, 2);
  EXPECT_EQ(static_cast<const DiscordCategoriesAndChannelsArgs&>(*events[1].second).errorsCount, 7);
  const auto& relayed = static_cast<const DiscordImportProgressArgs&>(*events[2].second);
  EXPECT_EQ(relayed.communityImage, "thumb");
  EXPECT_EQ(relayed.progress, 0.5);
  EXPECT_EQ(static_cast<const CommunityIdArgs&>(*events[3].second).communityId, "0xd");
  // The signal's channelId arrives as chatId, unchanged and without the community id put before
  // it.
  const auto& channel = static_cast<const CommunityChatArgs&>(*events[4].second);
  EXPECT_EQ(channel.chatId, "ch");
  EXPECT_EQ(channel.communityId, "0xd");
}

}  // namespace
}  // namespace services::community
