// The community service end to end over the real bridge offscreen, logged in through the
// controller: communities seeded in the profile's store are loaded after login, and what their
// other users do (an owner's new channel and category, a removal, requests to join) reaches the
// service as the backend's signals.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "global/text_helpers.h"
#include "global/user_profile.h"
#include "libmirvok.h"
#include "services/chat/service.h"
#include "services/community/event_args.h"
#include "services/community/service.h"
#include "services/general/service.h"
#include "support/client_fixture.h"

namespace services::community {
namespace {

using Json = nlohmann::ordered_json;

// The first login takes this text as it is and the restarted client takes its hash, so both must
// come from one constant or the second login would not match the account.
constexpr const char* kPassword = "community-road";

std::string taken(char* text) {
  std::string out = text == nullptr ? "" : text;
  std::free(text);
  return out;
}

class CommunityRoad : public test_support::ClientTest {
 protected:
  Service& communities() { return *controller().communityService(); }

  // Looks the community up afresh on each call, so the answer reflects what the service holds at
  // that moment, not at an earlier wait.
  bool hasMember(std::string_view communityId, std::string_view key) {
    for (const auto& member : communities().getCommunityById(communityId).members)
      if (member.id == key) return true;
    return false;
  }
};

// One long scenario whose steps build on each other: seed, restart, channel update, kick, two
// requests to join, archives. Each step starts its watch before the action that raises the signal,
// then pumps until the recorded list fills. The references returned by watch are read again after
// every pump, so they must stay references and not become copies.
TEST_F(CommunityRoad, LoadsSeededCommunitiesAndFollowsTheirOtherUsers) {
  startClient();
  logInAndWaitFor(general::messengerStartedSignal, true, kPassword);
  // Kept for the kick further down, where the removed member has to be this very user.
  const std::string own = global::userProfileInstance()->pubKey;
  const std::string olga = taken(standin_peer_create("Olga"));
  const std::string rhea = taken(standin_peer_create("Rhea"));
  const std::string sam = taken(standin_peer_create("Sam"));
  ASSERT_FALSE(olga.empty());

  // The user is seeded as a plain member here and Olga is listed with a role, so the later channel
  // and kick come from someone else. The JSON carries no id; the seed call returns it.
  const Json garden = {{"name", "Garden"},
                       {"members", {{olga, {{"roles", {1}}}}}},
                       {"chats", {{"general", {{"id", "general"}, {"name", "General"}}}}}};
  const std::string gardenId = taken(standin_seed_community(garden.dump().c_str(), "member"));
  // The user owns this one, which lets the test accept requests. Its permission asks for an amount
  // of 1 with 0 decimals, so Rhea's balance of 5 meets it and Sam, who is given no balance, falls
  // short.
  const Json orchard = {{"name", "Orchard"},
                        {"tokenPermissions",
                         {{"p1",
                           {{"id", "p1"},
                            {"type", 2},
                            {"token_criteria",
                             {{{"type", 1},
                               {"contract_addresses", {{"1", "0xT0KEN"}}},
                               {"symbol", "TK"},
                               {"amount", "1"},
                               {"decimals", 0}}}}}}}}};
  const std::string orchardId = taken(standin_seed_community(orchard.dump().c_str(), "owner"));
  ASSERT_TRUE(gardenId.starts_with("0x02")) << gardenId;

  // A new run loads them.
  const std::string keyUid = controller().accountsService()->loggedInAccount().keyUid;
  // The communities were seeded after the first login, so a second run is what picks them up at
  // load. The key uid is read before the restart, while the first run's account is still logged
  // in.
  restartClientLoggedIn(keyUid, global::hashPassword(kPassword));
  // Watched before the login resumes, otherwise a load that finishes early could be missed and the
  // wait would time out.
  const auto& loaded = watch(communityDataLoaded);
  ASSERT_TRUE(controller().resumeLogin());
  ASSERT_TRUE(pumpUntil([&] { return !loaded.empty(); }));
  EXPECT_TRUE(communities().getCommunityById(gardenId).joined);
  EXPECT_EQ(communities().getCommunityById(orchardId).memberRole, MemberRole::Owner);

  // The owner adds a channel in a new category; the chat service holds the channel.
  const auto& created = watch(communityChannelCreated);
  const auto& category = watch(communityCategoryCreated);
  // The channel names its category by the same "k1" that the patch defines, so both arrive in one
  // update and neither refers to something absent.
  const Json patch = {
      {"chats", {{"news", {{"id", "news"}, {"name", "News"}, {"categoryId", "k1"}}}}},
      {"categories", {{"k1", {{"category_id", "k1"}, {"name", "Updates"}}}}}};
  ASSERT_EQ(standin_community_update(gardenId.c_str(), patch.dump().c_str()), 1);
  // Waits for both signals, so the test does not depend on which of them comes first.
  ASSERT_TRUE(pumpUntil([&] { return !created.empty() && !category.empty(); }));
  // A channel's full id is the community id followed by its short id: the patch's "news" becomes
  // gardenId + "news".
  EXPECT_EQ(backend::argsAs<CommunityChannelArgs>(created.at(0))->chat.id, gardenId + "news");
  EXPECT_TRUE(controller().chatService()->hasChat(gardenId + "news"));
  EXPECT_EQ(backend::argsAs<CommunityCategoryArgs>(category.at(0))->category.name, "Updates");

  // The owner removes the user.
  const auto& left = watch(communityLeft);
  const auto& status = watch(communityMemberStatusChanged);
  ASSERT_EQ(standin_peer_kick(gardenId.c_str(), own.c_str(), -1), 1);
  // The departure and the status change are separate signals; both must be in before either is
  // inspected.
  ASSERT_TRUE(pumpUntil([&] { return !left.empty() && !status.empty(); }));
  const auto kicked = backend::argsAs<CommunityMemberStatusUpdatedArgs>(status.at(0));
  EXPECT_EQ(kicked->memberPubkey, own);
  EXPECT_EQ(kicked->state, core::types::MembershipRequestState::Kicked);
  EXPECT_FALSE(communities().getCommunityById(gardenId).joined);

  // A peer holding the token asks to join the owned community and is accepted.
  standin_set_token_balance("0xrhea", 1, "0xt0ken", "5");
  const auto& requested = watch(newRequestToJoinCommunity);
  // The address is spelled "0xRHEA" here and "0xrhea" where the balance was set, so the acceptance
  // below also relies on addresses matching whatever their case.
  ASSERT_EQ(standin_peer_request_to_join(rhea.c_str(), orchardId.c_str(), "[\"0xRHEA\"]"), 1);
  ASSERT_TRUE(pumpUntil([&] { return !requested.empty(); }));
  const auto request = backend::argsAs<CommunityRequestArgs>(requested.at(0))->communityRequest;
  EXPECT_EQ(request.publicKey, rhea);
  const auto& approved = watch(communityMemberApproved);
  // The call returns before the outcome is known, so the member list is checked after the approval
  // signal has been pumped.
  communities().asyncAcceptRequestToJoinCommunity(orchardId, request.id);
  ASSERT_TRUE(pumpUntil([&] { return !approved.empty(); }));
  EXPECT_EQ(backend::argsAs<CommunityMemberArgs>(approved.at(0))->pubKey, rhea);
  EXPECT_TRUE(hasMember(orchardId, rhea));
  EXPECT_TRUE(communities().getCommunityById(orchardId).pendingRequestsToJoin.empty());

  // One without it is refused.
  ASSERT_EQ(standin_peer_request_to_join(sam.c_str(), orchardId.c_str(), "[\"0xsam\"]"), 1);
  // The list still holds Rhea's request at index 0, hence the wait for two entries and the use of
  // index 1 for Sam.
  ASSERT_TRUE(pumpUntil([&] { return requested.size() == 2; }));
  const auto& refused = watch(acceptRequestToJoinFailedNoPermission);
  communities().asyncAcceptRequestToJoinCommunity(
      orchardId, backend::argsAs<CommunityRequestArgs>(requested.at(1))->communityRequest.id);
  ASSERT_TRUE(pumpUntil([&] { return !refused.empty(); }));
  EXPECT_EQ(backend::argsAs<CommunityMemberArgs>(refused.at(0))->pubKey, sam);
  EXPECT_FALSE(hasMember(orchardId, sam));
  // A refusal for lack of permission leaves the request pending; it is neither dropped nor turned
  // into a membership.
  EXPECT_EQ(communities().getCommunityById(orchardId).pendingRequestsToJoin.size(), 1u);

  // The history archives and a re-evaluation of the members are relayed.
  const auto& started = watch(communityHistoryArchivesDownloadStarted);
  const auto& finished = watch(communityHistoryArchivesDownloadFinished);
  const auto& reevaluation = watch(communityMemberReevaluationStatus);
  ASSERT_EQ(standin_community_archive(orchardId.c_str()), 1);
  ASSERT_EQ(standin_community_reevaluate(orchardId.c_str()), 1);
  // The re-evaluation reports twice and the second report is the one that says Done, so waiting
  // for a single signal would read the status too early.
  ASSERT_TRUE(pumpUntil([&] { return !finished.empty() && reevaluation.size() == 2; }));
  EXPECT_EQ(started.size(), 1u);
  EXPECT_EQ(backend::argsAs<CommunityIdArgs>(finished.at(0))->communityId, orchardId);
  EXPECT_EQ(backend::argsAs<CommunityMemberReevaluationStatusArgs>(reevaluation.at(1))->status,
            MemberReevaluationStatus::Done);
}

}  // namespace
}  // namespace services::community
