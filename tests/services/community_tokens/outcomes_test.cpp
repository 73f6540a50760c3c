// Finished community token transactions and declining a community's ownership.
#include <gtest/gtest.h>

#include "community_tokens_fixture.h"
#include "libmirvok.h"

namespace services::community_tokens::testing {
namespace {

using backend::SendType;
using backend::signals::CommunityTokenTransactionStatusChangedSignal;
using community::DeployState;
using core::types::MemberRole;

// Feeds finished transaction signals to the service and checks the events, cache changes, log
// lines and notification calls that follow. The send type picks the branch, and the success flag
// decides the status that is reported. The cache does not always follow that status: a failed
// asset deployment still stores the signal's token, while a failed burn leaves the cached one
// alone. The ownership tests need an unread notification seeded beforehand, because a failed
// set-signer marks it read and a decline deletes it.
CommunityTokenTransactionStatusChangedSignal finished(SendType type, bool success,
                                                      const CommunityTokenDto& t) {
  CommunityTokenTransactionStatusChangedSignal signal;
  signal.sendType = static_cast<std::int64_t>(type);
  signal.success = success;
  signal.hash = "0xhash";
  signal.communityToken = t;
  return signal;
}

class Outcomes : public CommunityTokensTest {};

TEST_F(Outcomes, EachSendTypeHasItsEvent) {
  const auto t = token(CommunityTokenType::ERC721, kContract);
  struct Case {
    std::int64_t sendType;
    std::string event;
  };
  // Both 10 and 11 end in the deploy status event, while 0 and 16 lie outside the handled range
  // and raise nothing. 265 is 256 + 9: cut down to eight bits it would pass for the burn type 9,
  // so the number has to be compared at its full width.
  for (const Case& c : {Case{9, "communityTokens-communityTokenBurnStatus"},
                        Case{10, "communityTokens-communityTokenDeployStatus"},
                        Case{11, "communityTokens-communityTokenDeployStatus"},
                        Case{12, "communityTokens-ownerTokenDeployStatus"},
                        Case{13, "communityTokens-airdropStatus"},
                        Case{14, "communityTokens-communityTokenRemoteDestructStatus"}, Case{0, ""},
                        Case{16, ""}, Case{265, ""}}) {
    // Starts the event list afresh, so that each case sees only the events of its own signal.
    mark();
    // Transfer is only a filler here. The raw number replaces it on the next line, because some
    // cases are not values the handler knows.
    auto signal = finished(SendType::Transfer, true, t);
    signal.sendType = c.sendType;
    tokens->handleTransactionFinished(signal);
    EXPECT_EQ(eventNames(),
              c.event.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.event})
        << c.sendType;
  }
}

// A Transfer signal raises no event of its own, so the empty list shows that the error string is
// logged and nothing more is announced.
TEST_F(Outcomes, ASystemErrorIsLoggedAndTheSignalStillHandled) {
  auto signal = finished(SendType::Transfer, false, {});
  signal.errorString = "db broken";
  tokens->handleTransactionFinished(signal);
  const auto lines = errorLines("Probably state of the token in database is broken.");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("errorString=\"db broken\""), std::string::npos) << lines[0];
  EXPECT_TRUE(events.empty());
}

TEST_F(Outcomes, AFailedDeploymentStoresTheSignalsToken) {
  const auto pending = token(CommunityTokenType::ERC20, kContract, DeployState::InProgress);
  auto signalled = pending;
  // The changed name tells the two copies apart, so the check below proves that the signal's token
  // replaced the cached one.
  signalled.name = "as the chain says";
  tokens->communityTokensCache = {pending};
  tokens->handleTransactionFinished(finished(SendType::CommunityDeployAssets, false, signalled));
  EXPECT_EQ(tokens->communityTokensCache[0].name, "as the chain says");
  // The cached record keeps the deploy state that came with the signal's token, InProgress, while
  // the event reports Failed. The failure is not written into the cache.
  EXPECT_EQ(tokens->communityTokensCache[0].deployState, DeployState::InProgress);
  const auto lines = errorLines("Community contract not deployed");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("chainId=1"), std::string::npos) << lines[0];
  const auto status =
      emitted<CommunityTokenDeployedStatusArgs>("communityTokens-communityTokenDeployStatus");
  ASSERT_EQ(status.size(), 1u);
  EXPECT_EQ(status[0]->deployState, DeployState::Failed);
  EXPECT_EQ(status[0]->transactionHash, "0xhash");
  EXPECT_EQ(status[0]->contractAddress, kContract);
}

TEST_F(Outcomes, OwnerTokensReplaceTheirPendingRecordsOnly) {
  // While the deployment is pending, the two records are stored under the transaction hash with
  // "-owner" and "-master" added. The signal's hash is 0xhash, which is how the handler finds
  // both.
  auto pendingOwner = token(CommunityTokenType::ERC721, "0xhash-owner", DeployState::InProgress);
  auto pendingMaster = token(CommunityTokenType::ERC721, "0xhash-master", DeployState::InProgress);
  tokens->communityTokensCache = {pendingOwner, pendingMaster};
  // An owner deployment brings two tokens in fields of their own, so the single community token is
  // left empty.
  auto signal = finished(SendType::CommunityDeployOwnerToken, true, {});
  signal.ownerToken = token(CommunityTokenType::ERC721, "0x0w7e4");
  signal.masterToken = token(CommunityTokenType::ERC721, "0x3a57e4");
  tokens->handleTransactionFinished(signal);
  ASSERT_EQ(tokens->communityTokensCache.size(), 2u);
  // Each token takes the place of its own pending record, so the order in the cache stays owner,
  // then master.
  EXPECT_EQ(tokens->communityTokensCache[0].address, "0x0w7e4");
  EXPECT_EQ(tokens->communityTokensCache[1].address, "0x3a57e4");
  const auto status =
      emitted<OwnerTokenDeployedStatusArgs>("communityTokens-ownerTokenDeployStatus");
  ASSERT_EQ(status.size(), 1u);
  EXPECT_EQ(status[0]->ownerContractAddress, "0x0w7e4");
  EXPECT_EQ(status[0]->masterContractAddress, "0x3a57e4");
  EXPECT_EQ(status[0]->deployState, DeployState::Deployed);

  mark();
  // With no pending records there is nothing to replace: the tokens are not added to the cache,
  // but the status event still goes out.
  tokens->communityTokensCache.clear();
  tokens->handleTransactionFinished(signal);
  EXPECT_TRUE(tokens->communityTokensCache.empty());
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"communityTokens-ownerTokenDeployStatus"}));
}

TEST_F(Outcomes, AFailedBurnLeavesTheCacheAndASuccessfulAirdropRefreshesHolders) {
  holdCommunity(MemberRole::Owner);
  const auto t = token(CommunityTokenType::ERC721, kContract);
  auto burned = t;
  // The signal's token differs from the cached one only in its supply, so the supply shows whether
  // the cache was updated.
  burned.supply = 1;
  tokens->communityTokensCache = {t};
  tokens->handleTransactionFinished(finished(SendType::CommunityBurn, false, burned));
  EXPECT_EQ(tokens->communityTokensCache[0].supply, t.supply);
  const auto burns = emitted<RemoteDestructArgs>("communityTokens-communityTokenBurnStatus");
  ASSERT_EQ(burns.size(), 1u);
  EXPECT_EQ(burns[0]->status, ContractTransactionStatus::Failed);
  // The same token with success set does reach the cache, and the supply becomes 1.
  tokens->handleTransactionFinished(finished(SendType::CommunityBurn, true, burned));
  EXPECT_EQ(tokens->communityTokensCache[0].supply, burned.supply);

  // The refresh has to be running for this token and have fired once. Its stamp would otherwise
  // ask for a wait, so the 0 below can only come from the airdrop.
  tokens->startTokenHoldersManagement(t.chainId, t.address);
  tokens->onTokenHoldersTimeout();
  // Takes the posted fetch out of the queue and leaves it undelivered; its answer would set a
  // timer of its own.
  takeResults(1);
  fake().clearCalls();
  tokens->handleTransactionFinished(finished(SendType::CommunityMintTokens, true, t));
  EXPECT_EQ(timerIntervals(), (std::vector<std::int64_t>{0}));
  const auto airdrops = emitted<AirdropArgs>("communityTokens-airdropStatus");
  ASSERT_EQ(airdrops.size(), 1u);
  EXPECT_EQ(airdrops[0]->status, ContractTransactionStatus::Completed);
}

class Ownership : public CommunityTokensTest {
 protected:
  void SetUp() override {
    CommunityTokensTest::SetUp();
    // Seeds one unread notification for the community. Its id, own-1, is what the tests expect in
    // the later read and delete calls.
    ASSERT_EQ(
        standin_seed_messenger(JsonNode{
            {"notifications",
             JsonNode::array(
                 {{{"id", "own-1"}, {"type", 13}, {"communityId", kCommunity}, {"read", false}}})}}
                                   .dump()
                                   .c_str()),
        1);
    // The mark comes last so that nothing caused by the seeding is counted in a test.
    mark();
  }
};

// A failure leaves the ownership flow open, so no finalise event is sent. It registers a failure
// notification and marks the earlier one read.
TEST_F(Ownership, AFailedSetSignerRegistersTheFailureAndMarksTheNotificationRead) {
  auto t = token(CommunityTokenType::ERC721, kContract);
  // The notification n2 in this answer is handed on, which gives the single
  // parseRawActivityCenterNotifications event checked at the end.
  scriptResult("tevuext_registerSetSignerFailedNotification",
               {{"activityCenterNotifications", JsonNode::array({{{"id", "n2"}}})}});
  tokens->handleTransactionFinished(finished(SendType::CommunitySetSignerPubKey, false, t));
  EXPECT_TRUE(
      emitted<FinaliseOwnershipStatusArgs>("communityTokens-finaliseOwnershipStatus").empty());
  EXPECT_EQ(errorLines("Signer not set").size(), 1u);
  EXPECT_EQ(paramsOf("tevuext_registerSetSignerFailedNotification"),
            (std::vector<JsonNode>{JsonNode::array({kCommunity})}));
  // The id marked read is the seeded own-1 and not the new n2, which has to stay unread for the
  // user.
  EXPECT_EQ(paramsOf("tevuext_markActivityCenterNotificationsRead"),
            (std::vector<JsonNode>{JsonNode::array({JsonNode::array({"own-1"})})}));
  EXPECT_EQ(emitted<backend::Args>("parseRawActivityCenterNotifications").size(), 1u);
}

// Both ways out of the flow send the finalise event with isPending false, the first after a
// success and the second after a decline.
TEST_F(Ownership, ASetSignerEndsTheFlowAndDecliningDoesSoEvenWhenTheBackendFails) {
  auto t = token(CommunityTokenType::ERC721, kContract);
  tokens->handleTransactionFinished(finished(SendType::CommunitySetSignerPubKey, true, t));
  auto finals = emitted<FinaliseOwnershipStatusArgs>("communityTokens-finaliseOwnershipStatus");
  ASSERT_EQ(finals.size(), 1u);
  EXPECT_FALSE(finals[0]->isPending);
  EXPECT_EQ(finals[0]->communityId, kCommunity);
  EXPECT_EQ(countOf("tevuext_registerReceivedOwnershipNotification"), 1u);

  // Without this mark the finalise event of the first half would be counted again below, giving 2
  // in place of 1.
  mark();
  scriptError("tevuext_registerSetSignerDeclinedNotification", "offline");
  tokens->declineOwnership(kCommunity);
  // A decline deletes the seeded notification, whereas a failed set-signer only marks it read.
  EXPECT_EQ(paramsOf("tevuext_deleteActivityCenterNotifications"),
            (std::vector<JsonNode>{JsonNode::array({JsonNode::array({"own-1"})})}));
  EXPECT_EQ(errorLines("Error registering decline set signer notification").size(), 1u);
  finals = emitted<FinaliseOwnershipStatusArgs>("communityTokens-finaliseOwnershipStatus");
  // The failed registration is logged and does not stop the event, so a backend error can't leave
  // the flow pending.
  ASSERT_EQ(finals.size(), 1u);
  EXPECT_FALSE(finals[0]->isPending);
}

}  // namespace
}  // namespace services::community_tokens::testing
