// The token list and the holders refresh of the community tokens service.
#include <gtest/gtest.h>

#include "backend/signals/community_signals.h"
#include "community_tokens_fixture.h"
#include "libmirvok.h"

namespace services::community_tokens::testing {
namespace {

using community::DeployState;
using core::types::MemberRole;

// Drives the community tokens service through its token cache and its timed holders refresh,
// giving answers either through the task queue or straight to the handlers. A list answer replaces
// the whole cache. The tests that start the holders management cache the token first, fire the
// timer by calling onTokenHoldersTimeout, deliver an answer, then read the stored owners, the
// events and the timer interval. Time is the fixture's `now` in seconds, while timer intervals are
// in milliseconds. A fire leaves a stamp for its token, and the next start works out its wait from
// that stamp.
JsonNode allTokensAnswer(const std::vector<CommunityTokenDto>& list) {
  JsonNode result = JsonNode::array();
  for (const auto& one : list) result.push_back(tokenJson(one));
  return JsonNode{{"response", {{"jsonrpc", "2.0"}, {"id", 0}, {"result", result}}}, {"error", ""}};
}

class TokenList : public CommunityTokensTest {};

// An error and an empty list have to be told apart: the error leaves the one cached token in
// place, while a good answer with no tokens empties the cache.
TEST_F(TokenList, InitLoadsEveryTokenAndAFailedLoadKeepsTheCache) {
  const auto first = token(CommunityTokenType::ERC721, kContract);
  scriptResult("tevuext_getAllCommunityTokens", JsonNode::array({tokenJson(first)}));
  tokens->init();
  deliverTaskResults();
  ASSERT_EQ(tokens->communityTokensCache.size(), 1u);
  EXPECT_EQ(tokens->communityTokensCache[0].address, kContract);

  // This answer has an error and no response at all, so the handler must log it without reaching
  // for a result.
  tokens->onGotAllCommunityTokens(R"({"error":"backend down"})");
  EXPECT_EQ(tokens->communityTokensCache.size(), 1u);
  const auto lines = errorLines("Error getting all community tokens async");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("community-tokens-service"), std::string::npos) << lines[0];
  EXPECT_TRUE(emitted<backend::Args>("communityTokens-communityTokenDetailsLoaded").empty());

  tokens->onGotAllCommunityTokens(allTokensAnswer({}).dump());
  EXPECT_TRUE(tokens->communityTokensCache.empty());
}

// Answers are not merged, so the order of arrival decides: {a, b} followed by {b} leaves only
// 0xbbb, and 0xaaa is gone.
TEST_F(TokenList, TheLastAnswerOfOverlappingLoadsWins) {
  const auto a = token(CommunityTokenType::ERC20, "0xaaa");
  const auto b = token(CommunityTokenType::ERC20, "0xbbb");
  tokens->onGotAllCommunityTokens(allTokensAnswer({a, b}).dump());
  tokens->onGotAllCommunityTokens(allTokensAnswer({b}).dump());
  ASSERT_EQ(tokens->communityTokensCache.size(), 1u);
  EXPECT_EQ(tokens->communityTokensCache[0].address, "0xbbb");
}

// The two tokens share chain and address, and the earlier one in the cache supplies the text. The
// address has to match letter for letter: 0xabc does not find 0xAbC and gives an empty string, as
// does the right address on chain 2.
TEST_F(TokenList, TheDescriptionIsTheFirstExactMatch) {
  auto first = token(CommunityTokenType::ERC20, "0xAbC");
  auto second = first;
  second.description = "second";
  tokens->communityTokensCache = {first, second};
  struct Case {
    std::int64_t chainId;
    std::string address;
    std::string description;
  };
  for (const Case& c :
       {Case{1, "0xAbC", first.description}, Case{1, "0xabc", ""}, Case{2, "0xAbC", ""}})
    EXPECT_EQ(tokens->getCommunityTokenDescription(c.chainId, c.address), c.description)
        << c.chainId << " " << c.address;
}

TEST_F(TokenList, HandlersAreDroppedAtRelease) {
  auto burned = token(CommunityTokenType::ERC20, kContract);
  tokens->communityTokensCache = {burned};
  tokens->init();
  deliverTaskResults();
  // The load started by init may have replaced the cache when its result was delivered, so the
  // token is put back before the burn signal arrives.
  tokens->communityTokensCache = {burned};
  backend::signals::CommunityTokenActionSignal action;
  action.actionType = backend::signals::CommunityTokenActionType::Burn;
  action.communityToken = burned;
  bus->emit("signal:communityToken.communityTokenAction",
            std::make_shared<backend::signals::CommunityTokenActionSignal>(action));
  EXPECT_EQ(emitted<RemoteDestructArgs>("communityTokens-communityTokenBurnActionReceived").size(),
            1u);
  // The same signal is sent again after the release. The count below stays at 1, which shows that
  // the bus no longer reaches the service's handler.
  tokens->release();
  bus->emit("signal:communityToken.communityTokenAction",
            std::make_shared<backend::signals::CommunityTokenActionSignal>(action));
  EXPECT_EQ(emitted<RemoteDestructArgs>("communityTokens-communityTokenBurnActionReceived").size(),
            1u);
}

// Every test here begins as Owner, because an unprivileged start is refused and would set no
// timer. A test of other roles calls holdCommunity again.
class Holders : public CommunityTokensTest {
 protected:
  void SetUp() override {
    CommunityTokensTest::SetUp();
    holdCommunity(MemberRole::Owner);
  }
  // The token cached; its refresh fired at `firedAt` (a token not deployed fetches nothing).
  void firedAt(const CommunityTokenDto& t, std::int64_t when) {
    // The in-progress copy lets the timeout stamp the fire without leaving a posted fetch behind
    // for the test to collect. The real token goes back into the cache at the end, ready for a
    // start.
    auto pending = t;
    pending.deployState = DeployState::InProgress;
    tokens->communityTokensCache = {pending};
    tokens->startTokenHoldersManagement(t.chainId, t.address);
    // The clock has to be set before the timeout, since the stamp takes the value `now` has at
    // that moment.
    now = when;
    tokens->onTokenHoldersTimeout();
    tokens->stopTokenHoldersManagement();
    tokens->communityTokensCache = {t};
    // Drops the timer starts made by this preparation, so that a test counts only its own.
    fake().clearCalls();
  }
  // Builds the answer as the JSON text the handler receives. A non-empty error makes it a failure,
  // and the result may then be something other than an array.
  static std::string ownersAnswer(const CommunityTokenDto& t, const JsonNode& result,
                                  const std::string& error = "") {
    return JsonNode{{"chainId", t.chainId},
                    {"contractAddress", t.address},
                    {"communityId", t.communityId},
                    {"result", result},
                    {"error", error}}
        .dump();
  }
  // The contact id is derived from the name, so "Alice" gives "0x04Alice". An empty name leaves
  // the id empty too, which is how an owner who is not a member looks.
  static JsonNode holder(const std::string& address, const std::string& name) {
    return JsonNode{{"contactId", name.empty() ? "" : "0x04" + name},
                    {"name", name},
                    {"imageSource", ""},
                    {"collectibleOwner",
                     {{"ownerAddress", address},
                      {"tokenBalances", JsonNode::array({{{"tokenId", "1"}, {"balance", "1"}}})}}}};
  }
};

// Being the control node is enough by itself: the role None is refused without it and accepted
// with it. ManageUsers does not count as privileged, while Owner, Admin and TokenMaster do.
TEST_F(Holders, OnlyAPrivilegedUserStartsTheRefresh) {
  struct Case {
    MemberRole role;
    bool controlNode;
    bool starts;
  };
  const auto t = token(CommunityTokenType::ERC721, kContract);
  for (const Case& c :
       {Case{MemberRole::None, false, false}, Case{MemberRole::ManageUsers, false, false},
        Case{MemberRole::None, true, true}, Case{MemberRole::Owner, false, true},
        Case{MemberRole::Admin, false, true}, Case{MemberRole::TokenMaster, false, true}}) {
    holdCommunity(c.role, c.controlNode);
    tokens->communityTokensCache = {t};
    // A refresh still running from the case before would keep the started flag true whatever the
    // role, so each case stops it first.
    tokens->stopTokenHoldersManagement();
    clearConsole();
    tokens->startTokenHoldersManagement(t.chainId, t.address);
    EXPECT_EQ(tokens->tokenHoldersManagementStarted(), c.starts) << static_cast<int>(c.role);
    // A refusal is logged once as a warning, and an accepted start must not log it.
    EXPECT_EQ(linesAt("WRN", "can't get token holders - not privileged user").size(),
              c.starts ? 0u : 1u);
  }
}

// The wait is 300 seconds less the time since the last fire, and never below zero. A token with no
// stamp is fetched at once.
TEST_F(Holders, TheIntervalIsWhatIsLeftOfTheLastFiveMinutes) {
  const auto t = token(CommunityTokenType::ERC721, kContract);
  tokens->communityTokensCache = {t};
  tokens->startTokenHoldersManagement(t.chainId, t.address);
  EXPECT_EQ(timerIntervals(), (std::vector<std::int64_t>{0}));  // never fetched

  struct Case {
    std::int64_t secondsAgo;
    std::int64_t interval;
  };
  // A fire 120 seconds ago leaves 300 - 120 = 180 seconds, so 180'000 ms. After 400 seconds the
  // period has run out and the wait is 0, not negative. A fire at this very second leaves the full
  // 300'000.
  for (const Case& c : {Case{120, 180'000}, Case{400, 0}, Case{0, 300'000}}) {
    firedAt(t, 1'000'000);
    now = 1'000'000 + c.secondsAgo;
    tokens->startTokenHoldersManagement(t.chainId, t.address);
    EXPECT_EQ(timerIntervals(), (std::vector<std::int64_t>{c.interval})) << c.secondsAgo;
    EXPECT_EQ(timerStarts(), 1u);
  }
}

// The five minutes run from the fire and not from the answer, so a slow fetch does not stretch the
// period: with the answer 10 seconds late, 300 - 10 = 290 seconds remain.
TEST_F(Holders, AnAnswerTenSecondsAfterTheFireWaits290Seconds) {
  holdAccount(kAlice, "Alice");
  const auto t = token(CommunityTokenType::ERC721, kContract);
  tokens->communityTokensCache = {t};
  tokens->startTokenHoldersManagement(t.chainId, t.address);
  tokens->onTokenHoldersTimeout();
  now += 10;
  // Forgets the timer start made above, so that the one interval checked below is the one set by
  // the answer.
  fake().clearCalls();
  // The handler gets its answer directly while the fetch posted by the timeout is still waiting;
  // that one is collected at the end of the test.
  tokens->onCommunityTokenOwnersFetched(
      ownersAnswer(t, JsonNode::array({holder(kAlice, "Alice")})));
  EXPECT_EQ(timerIntervals(), (std::vector<std::int64_t>{290'000}));
  ASSERT_EQ(tokens->getCommunityTokenOwners(t.chainId, t.address).size(), 1u);
  const auto fetched =
      emitted<CommunityTokenOwnersArgs>("communityTokens-communityTokenOwnersFetched");
  ASSERT_EQ(fetched.size(), 1u);
  EXPECT_EQ(fetched[0]->owners.size(), 1u);
  EXPECT_EQ(fetched[0]->communityId, kCommunity);
  EXPECT_TRUE(fetched[0]->error.empty());
  takeResults(1);  // the fetch the fire posted
}

// A type the refresh can't handle is logged at debug level and gets no event and no new timer
// start, yet its fire still counts for the next start.
TEST_F(Holders, AnotherTokenTypeIsStampedAndFetchesNothing) {
  const auto t = token(CommunityTokenType::ERC1155, kContract);
  tokens->communityTokensCache = {t};
  tokens->startTokenHoldersManagement(t.chainId, t.address);
  fake().clearCalls();
  tokens->onTokenHoldersTimeout();
  const auto lines = linesAt("DBG", "Unable to fetch token hodlers for token type ");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("token=ERC1155"), std::string::npos) << lines[0];
  EXPECT_EQ(timerStarts(), 0u);
  EXPECT_TRUE(events.empty());
  // 100 seconds after the fire, 300 - 100 = 200 seconds are left. Without a stamp the interval
  // would be 0.
  now += 100;
  tokens->startTokenHoldersManagement(t.chainId, t.address);
  EXPECT_EQ(timerIntervals(), (std::vector<std::int64_t>{200'000}));  // the fire was stamped
}

// Three owners come from the chain and two are stored: the zero address is left out, Alice gets
// her member data, and the stranger stays with empty fields.
TEST_F(Holders, CollectibleHoldersDropTheZeroAddressAndKeepStrangersWithoutNames) {
  const auto t = token(CommunityTokenType::ERC721, kContract);
  const std::string stranger = "0x5778a06e00000000000000000000000000000003";
  scriptResult(
      "wallet_getCollectibleOwnersByContractAddress",
      {{"contractAddress", kContract},
       {"owners", JsonNode::array({
                      {{"ownerAddress", kZeroAddress},
                       {"tokenBalances", JsonNode::array({{{"tokenId", "9"}, {"balance", "1"}}})}},
                      {{"ownerAddress", kAlice},
                       {"tokenBalances", JsonNode::array({{{"tokenId", "1"}, {"balance", "1"}},
                                                          {{"tokenId", "2"}, {"balance", "1"}}})}},
                      {{"ownerAddress", stranger},
                       {"tokenBalances", JsonNode::array({{{"tokenId", "3"}, {"balance", "1"}}})}},
                  })}});
  // The key is written in upper case, even its prefix, so Alice gets her name only if addresses
  // are matched without regard to letter case.
  scriptResult("tevuext_getCommunityMembersForWalletAddresses",
               {{"0XA11CE00000000000000000000000000000000001",
                 {{"id", "0x04alice"}, {"displayName", "Alice"}}}});
  tokens->communityTokensCache = {t};
  tokens->startTokenHoldersManagement(t.chainId, t.address);
  tokens->onTokenHoldersTimeout();
  deliverTaskResults();
  const auto owners = tokens->getCommunityTokenOwners(t.chainId, t.address);
  // The order of the chain's answer is kept once the zero address is gone, which is why Alice is
  // at 0 and the stranger at 1.
  ASSERT_EQ(owners.size(), 2u);
  EXPECT_EQ(owners[0].contactId, "0x04alice");
  EXPECT_EQ(owners[0].name, "Alice");
  EXPECT_EQ(owners[0].collectibleOwner->address, kAlice);
  EXPECT_EQ(owners[0].collectibleOwner->balances.size(), 2u);
  EXPECT_EQ(owners[1].contactId, "");
  EXPECT_EQ(owners[1].name, "");
  EXPECT_EQ(owners[1].imageSource, "");
  EXPECT_EQ(owners[1].collectibleOwner->address, stranger);
  // One request is made, with the chain id before the contract address.
  EXPECT_EQ(paramsOf("wallet_getCollectibleOwnersByContractAddress"),
            (std::vector<JsonNode>{JsonNode::array({1, kContract})}));
}

// For an asset the members' addresses are fetched first and their balances after, so a holder who
// is not a member can't appear in the list.
TEST_F(Holders, AssetHoldersAreTheMembersWithABalance) {
  const auto t = token(CommunityTokenType::ERC20, kContract);
  scriptResult("tevuext_getCommunityMembersForWalletAddresses",
               {{kAlice, {{"id", "0x04alice"}, {"displayName", "Alice"}}},
                {kBob, {{"id", "0x04bob"}, {"displayName", "Bob"}}}});
  // Balances are nested by chain id, then account, then contract, and are hexadecimal text.
  // Alice's 0x0 drops her from the list; Bob's 0x05 is read as 5.
  scriptResult("wallet_getBalancesByChain",
               {{"1",
                 {{kAlice, {{kContract, "0x0"}}},
                  {"0XB0B0000000000000000000000000000000000002", {{kContract, "0x05"}}}}}});
  tokens->communityTokensCache = {t};
  tokens->startTokenHoldersManagement(t.chainId, t.address);
  tokens->onTokenHoldersTimeout();
  deliverTaskResults();
  const auto owners = tokens->getCommunityTokenOwners(t.chainId, t.address);
  ASSERT_EQ(owners.size(), 1u);
  EXPECT_EQ(owners[0].contactId, "0x04bob");
  // The stored address keeps the spelling of the balances answer, although the member was found
  // under kBob.
  EXPECT_EQ(owners[0].collectibleOwner->address, "0XB0B0000000000000000000000000000000000002");
  ASSERT_EQ(owners[0].collectibleOwner->balances.size(), 1u);
  EXPECT_EQ(owners[0].collectibleOwner->balances[0].balance, core::types::UInt256(5));
  EXPECT_EQ(
      paramsOf("wallet_getBalancesByChain"),
      (std::vector<JsonNode>{JsonNode::array(
          {JsonNode::array({1}), JsonNode::array({kAlice, kBob}), JsonNode::array({kContract})})}));
}

// A failed answer must not wipe holders that are already known. The handler is called with no
// management started, so storing an answer does not depend on one.
TEST_F(Holders, AFailureKeepsTheCachedListAndTellsWhy) {
  const auto t = token(CommunityTokenType::ERC721, kContract);
  tokens->onCommunityTokenOwnersFetched(
      ownersAnswer(t, JsonNode::array({holder(kAlice, "Alice")})));
  tokens->onCommunityTokenOwnersFetched(ownersAnswer(t, "", "no chain"));
  EXPECT_EQ(tokens->getCommunityTokenOwners(t.chainId, t.address).size(), 1u);
  const auto failed =
      emitted<CommunityTokenOwnersArgs>("communityTokens-communityTokenOwnersLoadingFailed");
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0]->error, "no chain");
  // The failure event carries no owners even though the service still has one stored; a listener
  // must not take the empty list for the current holders.
  EXPECT_TRUE(failed[0]->owners.empty());
  EXPECT_EQ(failed[0]->contractAddress, kContract);
  const auto lines = errorLines("Can't fetch community token owners");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("errorMsg=\"no chain\""), std::string::npos) << lines[0];
}

// Invalidating forgets a token's stamp. Only for the token under management does it also restart
// the timer, with no wait.
TEST_F(Holders, InvalidatingTheManagedTokenFetchesAtOnce) {
  const auto managed = token(CommunityTokenType::ERC721, kContract);
  const auto other = token(CommunityTokenType::ERC721, "0x07be5");
  firedAt(other, now);
  // The managed token goes last because firedAt leaves just its own token in the cache, and the
  // start below needs this one there.
  firedAt(managed, now);
  tokens->startTokenHoldersManagement(managed.chainId, managed.address);
  EXPECT_EQ(timerIntervals(), (std::vector<std::int64_t>{300'000}));

  fake().clearCalls();
  tokens->invalidateTokenHolders(other);
  EXPECT_EQ(timerStarts(), 0u);
  tokens->invalidateTokenHolders(managed);
  EXPECT_EQ(timerIntervals(), (std::vector<std::int64_t>{0}));

  tokens->stopTokenHoldersManagement();
  // firedAt left only the managed token cached, so the other one has to be added before it can be
  // started.
  tokens->communityTokensCache = {managed, other};
  tokens->startTokenHoldersManagement(other.chainId, other.address);
  // The first 0 belongs to the invalidated managed token, the second to this start. The clock has
  // not moved, so with its stamp intact the other token would have waited 300'000.
  EXPECT_EQ(timerIntervals(), (std::vector<std::int64_t>{0, 0}));  // its last fire was forgotten
}

// The stop falls between posting the fetch and delivering its result. The answer is still stored
// and announced, since the data is good whether or not the refresh goes on.
TEST_F(Holders, AStopDuringAFetchStoresTheAnswerWithoutRestarting) {
  const auto t = token(CommunityTokenType::ERC721, kContract);
  scriptResult(
      "wallet_getCollectibleOwnersByContractAddress",
      {{"contractAddress", kContract},
       {"owners",
        JsonNode::array({{{"ownerAddress", kAlice}, {"tokenBalances", JsonNode::array()}}})}});
  scriptResult("tevuext_getCommunityMembersForWalletAddresses", JsonNode::object());
  tokens->communityTokensCache = {t};
  tokens->startTokenHoldersManagement(t.chainId, t.address);
  tokens->onTokenHoldersTimeout();
  tokens->stopTokenHoldersManagement();
  fake().clearCalls();
  deliverTaskResults();
  EXPECT_EQ(tokens->getCommunityTokenOwners(t.chainId, t.address).size(), 1u);
  EXPECT_EQ(emitted<CommunityTokenOwnersArgs>("communityTokens-communityTokenOwnersFetched").size(),
            1u);
  // An answer normally sets the next timer. After a stop it must not, or the refresh would carry
  // on by itself.
  EXPECT_EQ(timerStarts(), 0u);
}

}  // namespace
}  // namespace services::community_tokens::testing
