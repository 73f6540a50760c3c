// The questions the screens ask about one token.
#include <gtest/gtest.h>

#include "community_tokens_fixture.h"
#include "global/text_helpers.h"

namespace services::community_tokens::testing {
namespace {

using community::DeployState;

// Checks the answers the service gives from its cache, from chain calls and from the list of
// pending transactions. The cached type and deploy state decide whether the chain is asked at all,
// and a failed call falls back to the cached supply or to zero. Pending burns and remote
// destructions are found by transaction type and contract address.
class Queries : public CommunityTokensTest {
 protected:
  // Builds one pending entry on network 1, the chain id the queries use. The additional data is
  // text, with any JSON already dumped into it.
  static JsonNode pending(const std::string& type, const std::string& to,
                          const std::string& additionalData = "") {
    return JsonNode{{"type", type},
                    {"value", "0"},
                    {"network_id", 1},
                    {"to", to},
                    {"additionalData", additionalData}};
  }
};

TEST_F(Queries, SupplyAndDestroyedAmount) {
  const auto inProgress = token(CommunityTokenType::ERC721, "0xaaaa", DeployState::InProgress);
  const auto deployed = token(CommunityTokenType::ERC721, "0xbbbb");
  const auto asset = token(CommunityTokenType::ERC20, "0xcccc");
  tokens->communityTokensCache = {inProgress, deployed, asset};
  EXPECT_EQ(tokens->getRemainingSupply(1, "0xaaaa"), inProgress.supply);
  EXPECT_EQ(tokens->getRemainingSupply(1, "0xnone"), core::types::UInt256());
  EXPECT_EQ(tokens->getRemoteDestructedAmount(1, "0xcccc"), core::types::UInt256());
  // None of the three questions above reached the backend: the first token is not deployed yet,
  // the second is unknown, and the third is an asset, for which no destroyed amount is asked.
  EXPECT_TRUE(methods().empty());

  scriptError("communitytokens_remainingSupply", "chain unreachable");
  EXPECT_EQ(tokens->getRemainingSupply(1, "0xbbbb"), deployed.supply);
  EXPECT_EQ(errorLines("Error getting remaining supply").size(), 1u);
  scriptResult("communitytokens_remainingSupply", "4");
  EXPECT_EQ(tokens->getRemainingSupply(1, "0xbbbb"), core::types::UInt256(4));
  scriptResult("communitytokens_remoteDestructedAmount", "2");
  EXPECT_EQ(tokens->getRemoteDestructedAmount(1, "0xbbbb"), core::types::UInt256(2));
  // The 2 read just before is not remembered: a failure gives zero here, while the remaining
  // supply falls back to the cached supply.
  scriptError("communitytokens_remoteDestructedAmount", "chain unreachable");
  EXPECT_EQ(tokens->getRemoteDestructedAmount(1, "0xbbbb"), core::types::UInt256());
  EXPECT_EQ(errorLines("Error getting remote destructed amount").size(), 1u);
}

TEST_F(Queries, PendingBurnsAndRemoteDestructions) {
  const std::string address = "0xAbCd00000000000000000000000000000000ef01";
  struct Case {
    JsonNode pendingList;
    ContractTransactionStatus burnState;
    std::vector<std::string> addresses;
    bool logged;
  };
  // The query uses a mixed-case address and some entries a lower-case one, so matching must ignore
  // case. The destroyed addresses come either as a bare array or under "addresses" in an object.
  // Completed means that no burn is pending, so a remote destruction alone also gives it.
  const std::vector<Case> cases = {
      {JsonNode::array(), ContractTransactionStatus::Completed, {}, false},
      {JsonNode::array({pending("BurnCommunityToken", global::asciiLower(address))}),
       ContractTransactionStatus::InProgress,
       {},
       false},
      {JsonNode::array({pending("RemoteDestructCollectible", global::asciiLower(address),
                                JsonNode::array({kAlice, kBob}).dump())}),
       ContractTransactionStatus::Completed,
       {kAlice, kBob},
       false},
      {JsonNode::array({pending(
           "RemoteDestructCollectible", address,
           JsonNode{
               {"chainId", 1}, {"contractAddress", address}, {"addresses", JsonNode::array({kBob})}}
               .dump())}),
       ContractTransactionStatus::Completed,
       {kBob},
       false},
      {JsonNode::array({pending("RemoteDestructCollectible", address, "not json")}),
       ContractTransactionStatus::Completed,
       {},
       true},
  };
  for (const auto& c : cases) {
    clearConsole();
    scriptResult("wallet_getPendingTransactions", c.pendingList);
    EXPECT_EQ(tokens->hasPendingBurnTransaction(1, address), c.burnState) << c.pendingList;
    // The second question fetches the list again, so the answer is scripted once more.
    scriptResult("wallet_getPendingTransactions", c.pendingList);
    EXPECT_EQ(tokens->getPendingRemoteDestructAddresses(1, address), c.addresses) << c.pendingList;
    // Only the text that is not JSON logs an error; it gives an empty list and does not throw.
    EXPECT_EQ(errorLines("Error getting contract owner").size(), c.logged ? 1u : 0u);
  }
}

// The filter keeps the cache order and skips the token of the other community. An address with no
// account gives an empty name and one error line, while the known account logs none.
TEST_F(Queries, TokensOfACommunityAndOwnerNames) {
  auto other = token(CommunityTokenType::ERC20, "0xother");
  other.communityId = "0xelsewhere";
  tokens->communityTokensCache = {token(CommunityTokenType::ERC20, "0x1"), other,
                                  token(CommunityTokenType::ERC721, "0x2")};
  const auto mine = tokens->getCommunityTokens(kCommunity);
  ASSERT_EQ(mine.size(), 2u);
  EXPECT_EQ(mine[0].address, "0x1");
  EXPECT_EQ(mine[1].address, "0x2");
  EXPECT_TRUE(tokens->getCommunityTokens("0xnobody").empty());

  holdAccount(kAlice, "Deployer");
  EXPECT_EQ(tokens->contractOwnerName(kAlice), "Deployer");
  EXPECT_EQ(tokens->contractOwnerName(kBob), "");
  EXPECT_EQ(errorLines("getAccountByAddress result is nil").size(), 1u);
}

}  // namespace
}  // namespace services::community_tokens::testing
