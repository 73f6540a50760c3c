// A collectible's life on the stand-in's chain through the router: deployed, airdropped to a
// member, partly destroyed remotely, each outcome reported back to the service.
#include <gtest/gtest.h>

#include "backend/lib_bindings.h"
#include "backend/rpc.h"
#include "community_tokens_fixture.h"
#include "global/text_helpers.h"
#include "libmirvok.h"
#include "services/transaction/event_args.h"

namespace services::community_tokens::testing {
namespace {

using backend::PendingTransactionTypeDto;
using backend::SendType;
using community::DeployState;

class Chain : public CommunityTokensTest {
 protected:
  void SetUp() override {
    CommunityTokensTest::SetUp();
    const auto accounts = backend::callPrivateRPC("accounts_getAccounts", JsonNode::array());
    // An entry without the "wallet" flag counts as not a wallet, and the last flagged account
    // wins. If none is found, the fatal assertion below makes gtest skip the test body, so no
    // transaction is attempted from an empty address.
    for (const auto& entry : accounts.result)
      if (entry.value("wallet", false)) from = entry["address"];
    ASSERT_FALSE(from.empty());
    fundNativeCoin(from, 1);
    // Whatever init() starts is finished and marked off here, so the counts in the tests cover
    // only what the test itself causes.
    tokens->init();
    deliverTaskResults();
    mark();
  }
  // The route of `uuid` transferred, signed and sent; its pending transaction.
  std::shared_ptr<backend::TransactionDto> send(const std::string& uuid,
                                                PendingTransactionTypeDto type) {
    // Signals are passed on twice: before the transfer, which needs the route already computed for
    // this uuid, and after it, before the signing request is looked up.
    passSignals();
    EXPECT_EQ(transactions->transfer(uuid), "");
    passSignals();
    const auto toSign =
        recorded<transaction::RouterTransactionsForSigningArgs>("signRouterTransactions");
    // Without a signing request or its details there is nothing to sign. The callers assert on the
    // returned pointer, so they stop there instead of reading a transaction that does not exist.
    if (toSign.empty() || !toSign.back()->data.signingDetails) return nullptr;
    backend::TransactionSignatures signatures;
    for (const auto& hash : toSign.back()->data.signingDetails->hashes) {
      const auto signed_ = transactions->signMessage(from, "0xpw", hash);
      // The signature is cut by position: characters 2 to 65 and 66 to 129 are two 32-byte halves
      // in hex, each given its own "0x", and the rest from 130 is the recovery part, left without
      // a prefix. For a text of 132 characters that rest is two characters; one shorter than 130
      // would make substr throw.
      signatures[hash] = {"0x" + signed_.signature.substr(2, 64),
                          "0x" + signed_.signature.substr(66, 64), signed_.signature.substr(130)};
    }
    EXPECT_EQ(transactions->sendRouterTransactions(uuid, signatures), "");
    // The last pending transaction of the type is taken as the one just sent, which holds as long
    // as a test has one of each type under way.
    const auto pending = transactions->getPendingTransactionsForType(type);
    return pending.empty() ? nullptr : pending.back();
  }
  std::string from;
};

TEST_F(Chain, DeployAirdropAndDestroyACollectible) {
  backend::router::DeploymentParameters params;
  params.name = "Badge";
  params.symbol = "BDG";
  params.supply = 3;
  params.communityId = kCommunity;
  params.tokenType = core::types::TokenType::ERC721;
  // The text "deploy" is the uuid that ties this fee request to the transfer in send(); both must
  // use the same one.
  tokens->computeDeployFee("deploy", 1, from, kCommunity, params);
  const auto deployment = send("deploy", PendingTransactionTypeDto::DeployCommunityToken);
  ASSERT_TRUE(deployment);
  // Storing needs the contract address and hash of the pending transaction, so it follows send().
  // It comes before the wait so that InProgress can still be seen in the cache.
  tokens->storeDeployedContract(SendType::CommunityDeployCollectibles, from, deployment->to, 1,
                                deployment->txHash, params);
  ASSERT_EQ(tokens->communityTokensCache.size(), 1u);
  EXPECT_EQ(tokens->communityTokensCache[0].deployState, DeployState::InProgress);
  standin_wait_idle();
  passSignals();
  EXPECT_EQ(tokens->communityTokensCache[0].deployState, DeployState::Deployed);
  const auto deployed =
      emitted<CommunityTokenDeployedStatusArgs>("communityTokens-communityTokenDeployStatus");
  ASSERT_EQ(deployed.size(), 1u);
  EXPECT_EQ(deployed[0]->deployState, DeployState::Deployed);
  // This is a copy, so it stays as it was when the cache changes during the later steps.
  const CommunityTokenDto token = tokens->communityTokensCache[0];

  tokens->computeAirdropFee("airdrop", {{token, 2}}, {kBob}, from);
  ASSERT_TRUE(send("airdrop", PendingTransactionTypeDto::AirdropCommunityToken));
  standin_wait_idle();
  passSignals();
  const auto airdrops = emitted<AirdropArgs>("communityTokens-airdropStatus");
  ASSERT_EQ(airdrops.size(), 1u);
  EXPECT_EQ(airdrops[0]->status, ContractTransactionStatus::Completed);

  holdCommunity(core::types::MemberRole::Owner);
  tokens->startTokenHoldersManagement(token.chainId, token.address);
  // The timeout handler is called directly, so the test does not have to wait for the holders
  // timer to run out.
  tokens->onTokenHoldersTimeout();
  deliverTaskResults();
  const auto holders = tokens->getCommunityTokenOwners(token.chainId, token.address);
  // Two of the supply of three went to one member: one holder with two balance entries, one for
  // each collectible.
  ASSERT_EQ(holders.size(), 1u);
  EXPECT_EQ(holders[0].collectibleOwner->address, kBob);
  EXPECT_EQ(holders[0].collectibleOwner->balances.size(), 2u);

  // The key is the chain id, an underscore and the address in lower case. The lookup lowers the
  // cached address but not the key, so an address in mixed case would not be found.
  const std::string key = "1_" + global::asciiLower(token.address);
  tokens->computeSelfDestructFee("destroy", {{kBob, 1}}, key, from);
  const auto destruction = send("destroy", PendingTransactionTypeDto::RemoteDestructCollectible);
  ASSERT_TRUE(destruction);
  // The address is listed while the destruction is pending and gone once it is reported, so this
  // check must run before the wait.
  EXPECT_EQ(tokens->getPendingRemoteDestructAddresses(token.chainId, token.address),
            (std::vector<std::string>{kBob}));
  standin_wait_idle();
  passSignals();
  EXPECT_EQ(
      emitted<RemoteDestructArgs>("communityTokens-communityTokenRemoteDestructStatus").size(), 1u);
  // One of the two airdropped collectibles was destroyed, so the amount is 1.
  EXPECT_EQ(tokens->getRemoteDestructedAmount(token.chainId, token.address),
            core::types::UInt256(1));
  EXPECT_TRUE(tokens->getPendingRemoteDestructAddresses(token.chainId, token.address).empty());
}

TEST_F(Chain, AFailedTransactionIsReportedWithItsError) {
  backend::router::DeploymentParameters params;
  params.name = "Coin";
  params.communityId = kCommunity;
  params.tokenType = core::types::TokenType::ERC20;
  // The failure is armed before anything is sent, because it applies to the next community
  // transaction.
  standin_fail_next_community_transaction("out of gas");
  tokens->computeDeployFee("deploy", 1, from, kCommunity, params);
  const auto deployment = send("deploy", PendingTransactionTypeDto::DeployCommunityToken);
  // Sending still succeeds and leaves a pending transaction; the failure shows up later, as the
  // outcome that is reported back.
  ASSERT_TRUE(deployment);
  tokens->storeDeployedContract(SendType::CommunityDeployAssets, from, deployment->to, 1,
                                deployment->txHash, params);
  standin_wait_idle();
  passSignals();
  const auto deployed =
      emitted<CommunityTokenDeployedStatusArgs>("communityTokens-communityTokenDeployStatus");
  ASSERT_EQ(deployed.size(), 1u);
  EXPECT_EQ(deployed[0]->deployState, DeployState::Failed);
  EXPECT_EQ(errorLines("Probably state of the token in database is broken.").size(), 1u);
}

TEST_F(Chain, OnlyTheOwnerOrATokenMasterGetsADeploymentSignature) {
  const std::string owned = backend::takeLibraryText(
      standin_seed_community(JsonNode{{"name", "Mine"}}.dump().c_str(), "owner"));
  const std::string joined = backend::takeLibraryText(
      standin_seed_community(JsonNode{{"name", "Theirs"}}.dump().c_str(), "member"));
  ASSERT_FALSE(owned.empty());
  ASSERT_FALSE(joined.empty());
  tokens->computeDeployOwnerContractsFee("mine", 1, from, owned, {}, {});
  const JsonNode asked = paramsOf("wallet_getSuggestedRoutesAsync").back()[0];
  // The expected 132 characters are "0x" and 130 hex digits, which is a signature of 65 bytes.
  EXPECT_EQ(
      asked["communityRouteInputParams"]["tokenDeploymentSignature"].get<std::string>().size(),
      132u);

  mark();
  tokens->computeDeployOwnerContractsFee("theirs", 1, from, joined, {}, {});
  // The route is still requested once for a plain member, and the refusal comes back as the answer
  // carrying the uuid of that request.
  EXPECT_EQ(countOf("wallet_getSuggestedRoutesAsync"), 1u);
  const auto answers = recorded<transaction::SuggestedRoutesArgs>("suggestedRoutesReady");
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0]->uuid, "theirs");
  EXPECT_NE(answers[0]->errDescription.find("not the community's owner or token master"),
            std::string::npos)
      << answers[0]->errDescription;
}

}  // namespace
}  // namespace services::community_tokens::testing
