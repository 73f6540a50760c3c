// Fees of community token transactions, the stores of deployed contracts and removal.
#include <gtest/gtest.h>

#include "community_tokens_fixture.h"
#include "global/text_helpers.h"
#include "libmirvok.h"
#include "services/transaction/event_args.h"

namespace services::community_tokens::testing {
namespace {

using backend::SendType;
using community::DeployState;
using transaction::SuggestedRoutesArgs;

constexpr const char* kFrom = "0x00000000000000000000000000000000000000a1";

// A holder of the given token ids, one of each.
CommunityCollectibleOwner holder(const std::string& address, std::vector<std::uint64_t> ids) {
  CommunityCollectibleOwner owner;
  owner.collectibleOwner = std::make_shared<backend::collectibles::CollectibleOwner>();
  owner.collectibleOwner->address = address;
  // Each id is given a balance of 1, so the length of the id list is also the number of tokens the
  // address holds.
  for (auto id : ids) owner.collectibleOwner->balances.push_back({id, 1});
  return owner;
}

class Fees : public CommunityTokensTest {
 protected:
  // Gives the first parameter of the latest route request, or a null node if there was none; the
  // caller checks that it is an object before reading members.
  JsonNode lastRoute() {
    const auto params = paramsOf("wallet_getSuggestedRoutesAsync");
    return params.empty() ? JsonNode() : params.back()[0];
  }
  // The answer is read without delivering task results first, so it must have been sent during the
  // call itself. More than one answer since the mark is an error too.
  std::shared_ptr<SuggestedRoutesArgs> onlyAnswer() {
    const auto answers = recorded<SuggestedRoutesArgs>("suggestedRoutesReady");
    EXPECT_EQ(answers.size(), 1u);
    return answers.empty() ? nullptr : answers.back();
  }
  static backend::router::DeploymentParameters params(core::types::TokenType type) {
    backend::router::DeploymentParameters out;
    out.name = "Badge";
    out.symbol = "BDG";
    out.supply = core::types::UInt256(3);
    out.communityId = kCommunity;
    out.tokenType = type;
    return out;
  }
  // The collectible cached with its holders: alice holds ids 1 and 2, bob id 3.
  CommunityTokenDto cachedWithHolders() {
    const auto t = token(CommunityTokenType::ERC721, kContract);
    tokens->communityTokensCache = {t};
    // The holders are stored under the chain id and the address as the token spells it, not under
    // the lowered unique key. Three tokens are held in all, which sets the limits for the
    // destruction cases.
    tokens->tokenOwnersCache[{t.chainId, t.address}] = {holder(kAlice, {1, 2}), holder(kBob, {3})};
    return t;
  }
};

TEST_F(Fees, EachOperationAsksTheRouterWithItsParameters) {
  const auto t = cachedWithHolders();
  const std::string key = "1_" + global::asciiLower(kContract);
  // The value 255 is chosen to show the hex form of amounts: it is sent as "0xff", and the zero
  // amount beside it as "0x0" rather than an empty number.
  core::types::UInt256 big(255);
  struct Case {
    std::string name;
    std::function<void(Service&)> ask;
    SendType sendType;
    std::int64_t chainId;
    JsonNode community;  // the members of the community parameters that matter
  };
  // The send type follows from the token type when deploying: ERC721 goes out as collectibles,
  // while ERC1155 takes the assets route like a currency would. The chain is the one passed in for
  // deployments and for the signer, but for the other operations it is the chain of the cached
  // token, 1 here.
  const std::vector<Case> cases = {
      {"deploy a collectible",
       [&](Service& s) {
         s.computeDeployFee("u", 10, kFrom, kCommunity, params(core::types::TokenType::ERC721));
       },
       SendType::CommunityDeployCollectibles,
       10,
       {{"communityID", kCommunity}, {"signerPubKey", ""}, {"ownerTokenParameters", nullptr}}},
      {"deploy an ERC1155 as assets",
       [&](Service& s) {
         s.computeDeployFee("u", 10, kFrom, kCommunity, params(core::types::TokenType::ERC1155));
       },
       SendType::CommunityDeployAssets,
       10,
       {{"communityID", kCommunity}}},
      {"airdrop",
       [&](Service& s) {
         s.computeAirdropFee("u", {{t, core::types::UInt256()}, {t, big}}, {kAlice, kBob}, kFrom);
       },
       SendType::CommunityMintTokens,
       1,
       {{"walletAddresses", JsonNode::array({kAlice, kBob})},
        {"transferDetails",
         JsonNode::array({{{"tokenContractAddress", kContract}, {"amount", "0x0"}},
                          {{"tokenContractAddress", kContract}, {"amount", "0xff"}}})},
        {"deploymentParameters", nullptr}}},
      {"remote destruction",
       [&](Service& s) {
         // Amounts per address are turned into token ids: two from alice give 1 and 2, one from
         // bob gives 3. The transfer detail then carries their total, 0x3.
         s.computeSelfDestructFee("u", {{kAlice, 2}, {kBob, 1}}, key, kFrom);
       },
       SendType::CommunityRemoteBurn,
       1,
       {{"tokenIds", JsonNode::array({"0x1", "0x2", "0x3"})},
        {"walletAddresses", JsonNode::array({kAlice, kBob})},
        {"transferDetails",
         JsonNode::array({{{"tokenContractAddress", kContract}, {"amount", "0x3"}}})}}},
      {"burn",
       [&](Service& s) { s.computeBurnFee("u", key, "16", kFrom); },
       SendType::CommunityBurn,
       1,
       {{"transferDetails",
         JsonNode::array({{{"tokenContractAddress", kContract}, {"amount", "0x10"}}})}}},
      {"set signer",
       [&](Service& s) { s.computeSetSignerFee("u", kCommunity, 10, kContract, kFrom); },
       SendType::CommunitySetSignerPubKey,
       10,
       {{"signerPubKey", "0x04me"},
        {"transferDetails", JsonNode::array({{{"tokenContractAddress", kContract}}})}}},
  };
  // Each case starts from a new mark, so a case that sends no request fails on the object check
  // instead of reading the route of the case before it.
  for (const auto& c : cases) {
    mark();
    c.ask(*tokens);
    const JsonNode route = lastRoute();
    ASSERT_TRUE(route.is_object()) << c.name;
    EXPECT_EQ(route["sendType"], static_cast<int>(c.sendType)) << c.name;
    EXPECT_EQ(route["fromChainID"], c.chainId) << c.name;
    EXPECT_EQ(route["addrFrom"], kFrom) << c.name;
    // Only the members a case lists are compared, but each of those must match completely. The
    // burn's decimal text "16" has to arrive as "0x10", and the signer's transfer detail must have
    // an address and no amount.
    for (const auto& [member, value] : c.community.items())
      EXPECT_EQ(route["communityRouteInputParams"][member], value) << c.name << " " << member;
    EXPECT_EQ(transactions->lastRequestForSuggestedRoutes().second, c.sendType) << c.name;
  }
}

TEST_F(Fees, TheOwnerTokensAskForTheDeploymentSignatureFirst) {
  // The reply is scripted before the fee is asked for, because the signature is fetched within
  // that call and put into the route request.
  scriptResult("tevuext_createCommunityTokenDeploymentSignature", "0xs1gned");
  tokens->computeDeployOwnerContractsFee("u", 10, kFrom, kCommunity,
                                         params(core::types::TokenType::ERC721),
                                         params(core::types::TokenType::ERC721));
  // The parameters are the chain id, the sending address and the community id, in this order.
  EXPECT_EQ(paramsOf("tevuext_createCommunityTokenDeploymentSignature"),
            (std::vector<JsonNode>{JsonNode::array({10, kFrom, kCommunity})}));
  // The owner token travels in a member of its own, so the general deployment parameters stay
  // null. The signer is the user's own public key from the profile.
  const JsonNode community = lastRoute()["communityRouteInputParams"];
  EXPECT_EQ(community["tokenDeploymentSignature"], "0xs1gned");
  EXPECT_EQ(community["signerPubKey"], "0x04me");
  EXPECT_EQ(community["ownerTokenParameters"]["name"], "Badge");
  EXPECT_TRUE(community["deploymentParameters"].is_null());
}

TEST_F(Fees, AFailedCheckIsTheErrorAnswerOfItsRequest) {
  // Alice holds two tokens and bob one, so the amounts in the cases below can be just too low or
  // too high.
  cachedWithHolders();
  const std::string key = "1_" + global::asciiLower(kContract);
  struct Case {
    std::function<void(Service&)> ask;
    SendType sendType;
    std::string log;
    std::string error;
  };
  const std::vector<Case> cases = {
      {[](Service& s) { s.computeAirdropFee("e1", {}, {kAlice}, kFrom); },
       SendType::CommunityMintTokens, "Error loading deploy owner fees",
       "no collectibles to airdrop"},
      {[&](Service& s) { s.computeSelfDestructFee("e2", {}, key, kFrom); },
       SendType::CommunityRemoteBurn, "Error loading self destruct fees",
       "no amounts to burn for addresses"},
      {[](Service& s) {
         // No cached token has this key, so the lookup fails before any token ids are chosen.
         s.computeSelfDestructFee("e3", {{kAlice, 1}}, "1_0xnothing", kFrom);
       },
       SendType::CommunityRemoteBurn, "Error loading self destruct fees", "Contract not found"},
      {[&](Service& s) {
         // The list of amounts is not empty, so it passes the check that stops "e2". A zero amount
         // selects no ids, though, and that empty selection is refused in turn.
         s.computeSelfDestructFee("e4", {{kAlice, 0}}, key, kFrom);
       },
       SendType::CommunityRemoteBurn, "Error loading self destruct fees",
       "cannot resolve token ids to burn"},
      {[&](Service& s) {
         // Alice's part could be met, but bob holds one token and two are asked for. The whole
         // request fails; nothing is sent for alice alone.
         s.computeSelfDestructFee("e5", {{kAlice, 1}, {kBob, 2}}, key, kFrom);
       },
       SendType::CommunityRemoteBurn, "Error loading self destruct fees",
       "amount to burn is higher than the number of tokens"},
      {[](Service& s) { s.computeBurnFee("e6", "1_0xABC", "1", kFrom); }, SendType::CommunityBurn,
       "Error loading burn fees", "Contract not found"},
      {[&](Service& s) { s.computeBurnFee("e7", key, "12abc", kFrom); }, SendType::CommunityBurn,
       "Error loading burn fees", "invalid amount: 12abc"},
      {[](Service& s) {
         // The error is scripted inside the case, right before the call that uses it, so it cannot
         // be consumed by a case that runs earlier.
         standin_script_error("tevuext_createCommunityTokenDeploymentSignature", -32000,
                              "not a token master");
         // Empty parameters are enough here, since the failed signature ends the request before a
         // route is asked for.
         s.computeDeployOwnerContractsFee("e8", 10, kFrom, kCommunity, {}, {});
       },
       SendType::CommunityDeployOwnerToken, "Error loading deploy owner fees",
       "createCommunityTokenDeploymentSignature failed "},
  };
  for (const auto& c : cases) {
    mark();
    clearConsole();
    c.ask(*tokens);
    // The checks come before the router is asked, so a bad request costs no call. The user still
    // gets an answer under the same event as a route, with code "-1" and no routes.
    EXPECT_EQ(countOf("wallet_getSuggestedRoutesAsync"), 0u) << c.error;
    const auto answer = onlyAnswer();
    ASSERT_TRUE(answer) << c.error;
    EXPECT_EQ(answer->sendType, c.sendType) << c.error;
    EXPECT_EQ(answer->errCode, "-1") << c.error;
    // The signature's failure ends with the backend's own text.
    EXPECT_EQ(answer->errDescription.substr(0, c.error.size()), c.error);
    // The other errors are compared with the start of the description, which would miss the
    // backend's reason at its end, so it is looked for separately.
    if (c.sendType == SendType::CommunityDeployOwnerToken) {
      EXPECT_NE(answer->errDescription.find("not a token master"), std::string::npos);
    }
    EXPECT_TRUE(answer->routes.empty());
    EXPECT_EQ(errorLines(c.log).size(), 1u) << c.error;
  }
}

TEST_F(Fees, TheUniqueKeyLowersTheCachedAddressOnly) {
  auto t = token(CommunityTokenType::ERC721, "0xABC", DeployState::Deployed, 137);
  tokens->communityTokensCache = {t};
  // The lookup builds "137_0xabc" from the cached "0xABC" and compares it with the key as given.
  // The token comes back with its address spelled as cached, while a key that already holds
  // capitals matches nothing and throws.
  EXPECT_EQ(tokens->findContractByUniqueId("137_0xabc").address, "0xABC");
  EXPECT_THROW(tokens->findContractByUniqueId("137_0xABC"), core::ValueError);
}

TEST_F(Fees, ChoosingTokenIdsToBurn) {
  const std::vector<CommunityCollectibleOwner> holders = {holder(kAlice, {4, 5, 6}),
                                                          holder(kBob, {7})};
  using Ids = std::vector<core::types::UInt256>;
  // Ids are taken from the front of each holder's list: 4 and 5 from alice, leaving 6, then 7 from
  // bob.
  EXPECT_EQ(selectTokenIdsToBurn({{kAlice, 2}, {kBob, 1}}, holders), (Ids{4, 5, 7}));
  // An amount of zero asks for nothing, so even an address that holds no tokens passes without an
  // error.
  EXPECT_EQ(selectTokenIdsToBurn({{kAlice, 0}, {"0xnobody", 0}}, holders), Ids{});
  // With no holders at all the result is empty, although one token was asked for. Callers have to
  // treat an empty result as a failure themselves, as the "cannot resolve token ids to burn" case
  // above does.
  EXPECT_EQ(selectTokenIdsToBurn({{kAlice, 1}}, {}), Ids{});
  clearConsole();
  // Once there are holders, an address missing from them counts as a balance of 0, and asking it
  // for one token throws. Alice's amount could be met but no partial result is returned, and the
  // log names the address at fault.
  EXPECT_THROW(selectTokenIdsToBurn({{kAlice, 1}, {"0xnobody", 1}}, holders), core::ValueError);
  const auto lines = errorLines("amount to burn is higher than the number of tokens");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("owner=0xnobody"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("balance=0"), std::string::npos) << lines[0];
}

TEST_F(Fees, StoringADeployedContract) {
  const auto stored = token(CommunityTokenType::ERC721, kContract, DeployState::InProgress);
  // The backend answers with the stored token under "communityToken"; that token is what enters
  // the cache, still in progress.
  scriptResult("communitytokens_storeDeployedCollectibles",
               {{"communityToken", tokenJson(stored)}});
  tokens->storeDeployedContract(SendType::CommunityDeployCollectibles, kFrom, kContract, 10,
                                "0xhash", params(core::types::TokenType::ERC721));
  ASSERT_EQ(tokens->communityTokensCache.size(), 1u);
  EXPECT_EQ(tokens->communityTokensCache[0].deployState, DeployState::InProgress);
  const auto sent = paramsOf("communitytokens_storeDeployedCollectibles");
  ASSERT_EQ(sent.size(), 1u);
  // Positions 2 to 4 hold the chain id, the transaction hash and the parameters. The token type is
  // sent by name there, "ERC721", while a token in a reply has it as a number.
  EXPECT_EQ(sent[0][2], 10);
  EXPECT_EQ(sent[0][3], "0xhash");
  EXPECT_EQ(sent[0][4]["tokenType"], "ERC721");

  mark();
  // Transfer is not a way to deploy, so the call is refused before the backend is asked. The
  // refusal is announced with the event used for a stored deployment, carrying the hash and an
  // empty token, and the cache keeps its one entry.
  tokens->storeDeployedContract(SendType::Transfer, kFrom, kContract, 10, "0xother",
                                params(core::types::TokenType::ERC721));
  EXPECT_TRUE(methods().empty());
  const auto stores =
      emitted<CommunityTokenDeployedArgs>("communityTokens-communityTokenDeploymentStored");
  ASSERT_EQ(stores.size(), 1u);
  EXPECT_EQ(stores[0]->error, "unexpected send type Transfer");
  EXPECT_EQ(stores[0]->transactionHash, "0xother");
  EXPECT_TRUE(stores[0]->communityToken.address.empty());
  EXPECT_EQ(tokens->communityTokensCache.size(), 1u);
  EXPECT_EQ(errorLines("Error storing deployed contract").size(), 1u);
}

TEST_F(Fees, AFailedOwnerStoreKeepsItsPrefilledNames) {
  // The reply has an owner token but no master token, which makes the store fail even though the
  // backend itself reported no error.
  scriptResult("communitytokens_storeDeployedOwnerToken",
               {{"ownerToken", tokenJson(token(CommunityTokenType::ERC721, "0xo"))}});
  auto owner = params(core::types::TokenType::ERC721);
  owner.name = "Owner";
  auto master = params(core::types::TokenType::ERC721);
  master.name = "Master";
  tokens->storeDeployedOwnerContract(kFrom, 10, "0xhash", owner, master);
  const auto stores =
      emitted<OwnerTokenDeploymentArgs>("communityTokens-ownerTokenDeploymentStored");
  ASSERT_EQ(stores.size(), 1u);
  // The names come from the parameters passed in and not from the reply, whose owner token would
  // be called "Token 0xo". A listener can thus still say which deployment failed.
  EXPECT_FALSE(stores[0]->error.empty());
  EXPECT_EQ(stores[0]->ownerToken.name, "Owner");
  EXPECT_EQ(stores[0]->masterToken.name, "Master");
  EXPECT_EQ(stores[0]->masterToken.communityId, kCommunity);
  EXPECT_EQ(stores[0]->masterToken.tokenType, CommunityTokenType::ERC721);
  // Neither token is cached, although the owner's half of the reply was complete: both are kept or
  // none.
  EXPECT_TRUE(tokens->communityTokensCache.empty());
  EXPECT_EQ(errorLines("Error storing deployed owner contract").size(), 1u);
}

TEST_F(Fees, RemovalDropsEveryExactMatchAndAFailureNone) {
  const auto a = token(CommunityTokenType::ERC20, "0xabc");
  const auto upper = token(CommunityTokenType::ERC20, "0xABC");
  // The cache holds the same token twice, with one between them that differs only in the case of
  // its address. This shows both that duplicates all go and that the match is exact.
  tokens->communityTokensCache = {a, upper, a};
  scriptError("tevuext_removeCommunityToken", "locked");
  tokens->removeCommunityToken(kCommunity, 1, "0xabc");
  EXPECT_EQ(tokens->communityTokensCache.size(), 3u);
  // The complete list of events is compared, so a failure must not announce a removal as well.
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"communityTokens-removeCommunityTokenFailed"}));
  EXPECT_EQ(errorLines("Error removing community token").size(), 1u);

  mark();
  // A null result without an error counts as success.
  scriptResult("tevuext_removeCommunityToken", nullptr);
  tokens->removeCommunityToken(kCommunity, 1, "0xabc");
  // Both copies of "0xabc" are gone and "0xABC" stays. The removal compares addresses as written,
  // unlike the unique key, which lowers the cached one.
  ASSERT_EQ(tokens->communityTokensCache.size(), 1u);
  EXPECT_EQ(tokens->communityTokensCache[0].address, "0xABC");
  const auto removed = emitted<CommunityTokenRemovedArgs>("communityTokens-communityTokenRemoved");
  // One event is sent for the call, not one for each entry dropped.
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed[0]->chainId, 1);
  EXPECT_EQ(removed[0]->contractAddress, "0xabc");
}

}  // namespace
}  // namespace services::community_tokens::testing
