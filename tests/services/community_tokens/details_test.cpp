// The details of a community's tokens and the holder of an owner token.
#include <gtest/gtest.h>

#include "community_tokens_fixture.h"

namespace services::community_tokens::testing {
namespace {

using community::DeployState;

class Details : public CommunityTokensTest {
 protected:
  // Exactly one event is expected since the last mark. With none the result is null, and the
  // caller's assertion ends the test before the pointer is used.
  std::shared_ptr<CommunityTokensDetailsArgs> loaded() {
    const auto all =
        emitted<CommunityTokensDetailsArgs>("communityTokens-communityTokenDetailsLoaded");
    EXPECT_EQ(all.size(), 1u);
    return all.empty() ? nullptr : all.back();
  }
};

TEST_F(Details, EachTokenGetsItsRemoteState) {
  // The address is in mixed case on purpose: the pending transactions below spell it in other
  // ways, and must still be matched to this token.
  auto infinite = token(CommunityTokenType::ERC721, "0xAaAa00000000000000000000000000000000000a");
  infinite.infiniteSupply = true;
  const auto pending = token(CommunityTokenType::ERC20, "0xbbbb", DeployState::InProgress);
  const auto refused = token(CommunityTokenType::ERC20, "0xcccc");
  const auto asset = token(CommunityTokenType::ERC20, "0xdddd");
  scriptResult("tevuext_getCommunityTokens",
               JsonNode::array({tokenJson(infinite), tokenJson(pending), tokenJson(refused),
                                tokenJson(asset)}));
  // The burn names the contract in capitals, the remote destruction in lower case.
  const JsonNode pendingTransactions =
      JsonNode::array({{{"type", "BurnCommunityToken"},
                        {"value", "0"},
                        {"network_id", 1},
                        {"to", "0xAAAA00000000000000000000000000000000000A"}},
                       {{"type", "RemoteDestructCollectible"},
                        {"value", "0"},
                        {"network_id", 1},
                        {"to", infinite.address},
                        {"additionalData",
                         JsonNode{{"chainId", 1},
                                  {"contractAddress", "0xaaaa00000000000000000000000000000000000a"},
                                  {"addresses", JsonNode::array({kAlice, kBob})}}
                             .dump()}}});
  // Replies to one method are used up in the order they were scripted. The first two lookups see
  // both pending transactions, the two after them see none.
  for (int i = 0; i < 2; ++i) scriptResult("wallet_getPendingTransactions", pendingTransactions);
  scriptResult("communitytokens_remoteDestructedAmount", "2");
  // The error and the "7" further down are also taken in order. Neither the infinite token nor the
  // one in progress asks for its remaining supply, so the error goes to 0xcccc and the 7 to
  // 0xdddd.
  scriptError("communitytokens_remainingSupply", "chain unreachable");
  for (int i = 0; i < 2; ++i) scriptResult("wallet_getPendingTransactions", JsonNode::array());
  scriptResult("communitytokens_remainingSupply", "7");

  // The request runs as a task, and the event appears once its result has been delivered; checking
  // earlier would find nothing.
  tokens->getCommunityTokensDetailsAsync(kCommunity);
  deliverTaskResults();
  const auto args = loaded();
  ASSERT_TRUE(args);
  EXPECT_EQ(args->communityId, kCommunity);
  ASSERT_EQ(args->communityTokens.size(), 4u);
  // The infinite token reports "0" remaining, and its pending burn shows as state 1 where the
  // others have 2. The token in progress and the one whose request failed both fall back to their
  // full supply of 10. The failure leaves "error" empty, so it can be seen in the log alone.
  const JsonNode expected = JsonNode::array({
      {{"address", infinite.address},
       {"remainingSupply", "0"},
       {"burnState", 1},
       {"remoteDestructedAddresses", JsonNode::array({kAlice, kBob})},
       {"destructedAmount", "2"},
       {"error", ""}},
      {{"address", "0xbbbb"},
       {"remainingSupply", "10"},
       {"burnState", 2},
       {"remoteDestructedAddresses", JsonNode::array()},
       {"destructedAmount", "0"},
       {"error", ""}},
      {{"address", "0xcccc"},
       {"remainingSupply", "10"},
       {"burnState", 2},
       {"remoteDestructedAddresses", JsonNode::array()},
       {"destructedAmount", "0"},
       {"error", ""}},
      {{"address", "0xdddd"},
       {"remainingSupply", "7"},
       {"burnState", 2},
       {"remoteDestructedAddresses", JsonNode::array()},
       {"destructedAmount", "0"},
       {"error", ""}},
  });
  EXPECT_EQ(args->communityTokenJsonItems, expected);
  // The list has to match exactly, which also proves that no request was made for the other two
  // tokens.
  EXPECT_EQ(
      paramsOf("communitytokens_remainingSupply"),
      (std::vector<JsonNode>{JsonNode::array({1, "0xcccc"}), JsonNode::array({1, "0xdddd"})}));
  // The destroyed amount is asked for once, for the collectible; the three ERC20 tokens report "0"
  // without a request.
  EXPECT_EQ(countOf("communitytokens_remoteDestructedAmount"), 1u);
  EXPECT_EQ(errorLines("Remote token state retrieval error").size(), 1u);
  EXPECT_TRUE(tokens->communityTokensCache.empty());  // the details leave the cache alone
}

TEST_F(Details, ACommunityWithoutTokensAndAFailedRequest) {
  scriptResult("tevuext_getCommunityTokens", JsonNode::array());
  tokens->getCommunityTokensDetailsAsync(kCommunity);
  deliverTaskResults();
  const auto args = loaded();
  ASSERT_TRUE(args);
  EXPECT_TRUE(args->communityTokens.empty());
  EXPECT_EQ(args->communityTokenJsonItems, JsonNode::array());

  // Marking again drops the successful event above, which would otherwise break the check that a
  // failure announces nothing.
  mark();
  scriptError("tevuext_getCommunityTokens", "no such community");
  tokens->getCommunityTokensDetailsAsync(kCommunity);
  deliverTaskResults();
  // A failed request for the whole list is logged but sends no event, unlike the failed owner
  // lookup in the next test.
  EXPECT_TRUE(
      emitted<CommunityTokensDetailsArgs>("communityTokens-communityTokenDetailsLoaded").empty());
  EXPECT_EQ(errorLines("Error getting community tokens details").size(), 1u);
}

TEST_F(Details, TheOwnerTokenHolderIsAlwaysAnnounced) {
  holdAccount(kAlice, "Main account");
  struct Case {
    bool fails;
    std::string address;
    std::string expectedAddress;
    std::string expectedName;
    std::string log;
  };
  // The three cases are an address with an account in the wallet, an address without one, and a
  // request that fails. The second still gives its address but no name; the third gives both
  // empty.
  for (const Case& c : {Case{false, kAlice, kAlice, "Main account", ""},
                        Case{false, kBob, kBob, "", "getAccountByAddress result is nil"},
                        Case{true, "", "", "", "can't get owner token owner address"}}) {
    mark();
    // The console is cleared for each case, so a line logged by an earlier one is not counted
    // again.
    clearConsole();
    if (c.fails)
      scriptError("communitytokens_ownerTokenOwnerAddress", "not deployed");
    else
      scriptResult("communitytokens_ownerTokenOwnerAddress", c.address);
    tokens->getOwnerTokenOwnerAddressAsync(10, kContract);
    deliverTaskResults();
    const auto all = emitted<OwnerTokenOwnerAddressArgs>("communityTokens-ownerTokenOwnerAddress");
    ASSERT_EQ(all.size(), 1u) << c.address;
    // The chain and contract come back as they were asked for, even when the request failed, so a
    // listener can tell which token the answer is about.
    EXPECT_EQ(all[0]->chainId, 10);
    EXPECT_EQ(all[0]->contractAddress, kContract);
    EXPECT_EQ(all[0]->address, c.expectedAddress);
    EXPECT_EQ(all[0]->addressName, c.expectedName);
    // An empty log text means nothing is checked for that case; it does not claim that nothing was
    // logged.
    if (!c.log.empty()) {
      EXPECT_EQ(errorLines(c.log).size(), 1u) << c.log;
    }
  }
}

}  // namespace
}  // namespace services::community_tokens::testing
