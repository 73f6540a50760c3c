// Tokens the user's accounts receive and the actions the backend reports on community tokens.
#include <gtest/gtest.h>

#include "community_tokens_fixture.h"
#include "services/community_tokens/received_token.h"

namespace services::community_tokens::testing {
namespace {

using backend::signals::CommunityTokenActionSignal;
using backend::signals::CommunityTokenActionType;
using backend::signals::WalletSignal;
using core::types::MemberRole;

// Builds the signal the way the backend delivers it: the payload as text, with the receiving
// accounts beside it rather than inside it. The handlers under test take the account from that
// list.
WalletSignal walletSignal(const std::string& eventType, const JsonNode& message,
                          std::vector<std::string> accounts) {
  WalletSignal signal;
  signal.eventType = eventType;
  // A JSON string goes through as its bare text, so JsonNode("not json") arrives as not json.
  // Calling dump() on it would add quotes and turn it into valid JSON, and the unreadable case
  // would be lost.
  signal.message = message.is_string() ? message.get<std::string>() : message.dump();
  signal.accounts = std::move(accounts);
  return signal;
}

// The amount stays a JsonNode so that a case can choose between the integer 5 and the float 5.0.
// The address has capital letters on purpose, because one test checks that it comes out in lower
// case.
JsonNode fungible(const JsonNode& amount, const std::string& communityId = kCommunity) {
  return JsonNode{{"address", "0xC0117AC7000000000000000000000000000000AA"},
                  {"name", "Gold"},
                  {"symbol", "GLD"},
                  {"chainId", 10},
                  {"decimals", 18},
                  {"txHash", "0xtx"},
                  {"isFirst", true},
                  {"amount", amount},
                  {"community_data", {{"id", communityId}, {"name", "Guild"}}}};
}

// The privileges level picks the path: 2 is announced as a community collectible, 1 is passed
// over, and 0 is taken as the owner token.
JsonNode collectible(int privilegesLevel, const JsonNode& extra = JsonNode::object()) {
  JsonNode out = {
      {"data_type", 3},
      {"id", {{"contractID", {{"chainID", 10}, {"address", kContract}}}, {"tokenID", "7"}}},
      {"community_data",
       {{"id", kCommunity},
        {"name", "Guild"},
        {"color", "#aa0000"},
        {"privileges_level", privilegesLevel}}}};
  // Each extra key replaces the whole top-level value of that name; nested objects are not merged.
  for (const auto& [key, value] : extra.items()) out[key] = value;
  return out;
}

class Received : public CommunityTokensTest {
 protected:
  void SetUp() override {
    CommunityTokensTest::SetUp();
    // The two accounts differ only in the watch-only mark, which the fungible and the collectible
    // handlers treat differently.
    holdAccount(kAlice, "Main");
    holdAccount(kBob, "Watched", true);
  }
  std::vector<std::shared_ptr<CommunityTokenReceivedArgs>> received() {
    return emitted<CommunityTokenReceivedArgs>("communityTokens-communityTokenReceived");
  }
  std::vector<JsonNode> registeredData() {
    std::vector<JsonNode> out;
    // The third parameter of the registration is itself JSON text. Parsing it lets the tests
    // compare fields without depending on key order.
    for (const auto& params : paramsOf("tevuext_registerReceivedCommunityTokenNotification"))
      out.push_back(JsonNode::parse(params[2].get<std::string>()));
    return out;
  }
};

TEST_F(Received, AFungibleTokenIsAnnouncedAndRegistered) {
  struct Case {
    JsonNode amount;
    std::vector<std::string> accounts;
    double expected;
    std::string text;
    bool watchOnly;
    std::string accountName;
  };
  // An integer 5 and a float 5.0 must both be registered as "5.0", since the amount is held as a
  // double before it is written. A zero amount on a watched account is still announced, and so is
  // a token with no account at all, which leaves the account name empty.
  for (const Case& c :
       {Case{5.0, {kAlice}, 5.0, "5.0", false, "Main"},
        Case{5, {kAlice}, 5.0, "5.0", false, "Main"}, Case{0, {kBob}, 0.0, "0.0", true, "Watched"},
        Case{0.25, {}, 0.25, "0.25", false, ""}}) {
    // Starts a new record for the case. Without it the second case would find two events and fail
    // the size check.
    mark();
    tokens->onWalletSignal(
        walletSignal("wallet-community-token-received", fungible(c.amount), c.accounts));
    const auto all = received();
    ASSERT_EQ(all.size(), 1u) << c.text;
    EXPECT_DOUBLE_EQ(all[0]->amount, c.expected);
    EXPECT_EQ(all[0]->address, "0xc0117ac7000000000000000000000000000000aa");
    EXPECT_EQ(all[0]->tokenType, 1);
    EXPECT_EQ(all[0]->isWatchOnlyAccount, c.watchOnly) << c.text;
    EXPECT_EQ(all[0]->accountName, c.accountName) << c.text;
    // A missing collectible id is what tells a fungible token apart, here and in the registered
    // data below.
    EXPECT_FALSE(all[0]->collectibleId);
    const auto data = registeredData();
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0]["amount"], c.text);
    EXPECT_EQ(data[0]["communityId"], kCommunity);
    EXPECT_FALSE(data[0].contains("collectibleId"));
  }
}

TEST_F(Received, NothingForAnEmptyCommunityOrAnUnreadableMessage) {
  tokens->onWalletSignal(
      walletSignal("wallet-community-token-received", fungible(1.0, ""), {kAlice}));
  // A missing id has to behave like the empty one above: no event, no backend call.
  auto withoutId = fungible(1.0);
  withoutId["community_data"].erase("id");
  tokens->onWalletSignal(walletSignal("wallet-community-token-received", withoutId, {kAlice}));
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(methods().empty());
  // Three ways to be unreadable: text that is no JSON, an array in place of an object, and an
  // object that has a community id but lacks most of the other fields. Each costs one error line
  // and no exception leaves the handler.
  for (const JsonNode& message : {JsonNode("not json"), JsonNode(JsonNode::array()),
                                  JsonNode{{"address", "0xzz"}, {"community_data", {{"id", "c"}}}}})
    tokens->onWalletSignal(walletSignal("wallet-community-token-received", message, {kAlice}));
  EXPECT_EQ(errorLines("Error registering community token received notification").size(), 3u);
  EXPECT_TRUE(events.empty());
}

TEST_F(Received, CommunityCollectibles) {
  // Of the four elements the two at level 2 are announced. The one at level 1 and the unreadable
  // one are skipped, and the unreadable one must not take the others down with it.
  const JsonNode message =
      JsonNode::array({collectible(2, {{"received_amount", 3},
                                       {"is_first", true},
                                       {"collectible_data", {{"name", "Sword"}}}}),
                       collectible(2), collectible(1), JsonNode{{"id", "unreadable"}}});
  tokens->onWalletSignal(
      walletSignal("wallet-collectibles-community-collectibles-received", message, {kAlice}));
  const auto all = received();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_DOUBLE_EQ(all[0]->amount, 3.0);
  EXPECT_EQ(all[0]->name, "Sword");
  EXPECT_TRUE(all[0]->isFirst);
  EXPECT_EQ(all[0]->tokenType, 2);
  EXPECT_EQ(all[0]->accountName, "Main");
  ASSERT_TRUE(all[0]->collectibleId);
  EXPECT_EQ(all[0]->collectibleId->contractID.address, kContract);
  // The second collectible carries no received_amount, which counts as one piece.
  EXPECT_DOUBLE_EQ(all[1]->amount, 1.0);
  const auto data = registeredData();
  ASSERT_EQ(data.size(), 2u);
  EXPECT_EQ(
      data[0]["collectibleId"],
      (JsonNode{{"contractID", {{"chainID", 10}, {"address", kContract}}}, {"tokenID", "7"}}));
  EXPECT_EQ(data[0]["amount"], "3.0");

  // The same message for a watched account gives neither event nor registration, unlike a fungible
  // token. An object in place of the list is dropped just as quietly.
  mark();
  tokens->onWalletSignal(
      walletSignal("wallet-collectibles-community-collectibles-received", message, {kBob}));
  tokens->onWalletSignal(walletSignal("wallet-collectibles-community-collectibles-received",
                                      JsonNode{{"not", "a list"}}, {kAlice}));
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(methods().empty());

  tokens->onWalletSignal(walletSignal("wallet-collectibles-community-collectibles-received",
                                      JsonNode::array({collectible(2), collectible(2)}),
                                      {"0x0000000000000000000000000000000000000bad"}));
  // Two collectibles give two lines, so an unknown account is reported per element and not once
  // per message.
  EXPECT_EQ(errorLines("getAccountByAddress result is nil").size(), 2u);
  EXPECT_TRUE(events.empty());
}

TEST_F(Received, AnOwnerTokenOpensTheHandOverUnlessTheUserOwnsTheCommunity) {
  holdCommunity(MemberRole::Owner);
  const JsonNode message = JsonNode::array({collectible(0)});
  tokens->onWalletSignal(
      walletSignal("wallet-collectibles-community-collectibles-received", message, {kAlice}));
  // A user who is already the owner has nothing to take over, so not even the registration call is
  // made.
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(methods().empty());

  holdCommunity(MemberRole::Admin);
  // The scripted reply carries a notification, so the test can see it passed on as the last of the
  // three events.
  scriptResult("tevuext_registerOwnerTokenReceivedNotification",
               {{"activityCenterNotifications", JsonNode::array({{{"id", "n13"}, {"type", 13}}})}});
  tokens->onWalletSignal(
      walletSignal("wallet-collectibles-community-collectibles-received", message, {kAlice}));
  // The order is part of the check: the hand-over is announced first, then marked as pending, and
  // the notifications from the reply follow.
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"communityTokens-ownerTokenReceived",
                                                    "communityTokens-finaliseOwnershipStatus",
                                                    "parseRawActivityCenterNotifications"}));
  const auto owner = emitted<OwnerTokenReceivedArgs>("communityTokens-ownerTokenReceived");
  EXPECT_EQ(owner[0]->communityName, "Guild");
  EXPECT_EQ(owner[0]->chainId, 10);
  EXPECT_EQ(owner[0]->contractAddress, kContract);
  EXPECT_TRUE(emitted<FinaliseOwnershipStatusArgs>("communityTokens-finaliseOwnershipStatus")[0]
                  ->isPending);
  EXPECT_EQ(paramsOf("tevuext_registerOwnerTokenReceivedNotification"),
            (std::vector<JsonNode>{JsonNode::array({kCommunity})}));
}

TEST_F(Received, TokenActions) {
  holdCommunity(MemberRole::Owner);
  const auto t = token(CommunityTokenType::ERC721, kContract);
  // The copy keeps the chain and address, by which the cached token can be found, and differs only
  // in supply.
  auto burned = t;
  burned.supply = 2;
  tokens->communityTokensCache = {t};
  CommunityTokenActionSignal action;
  action.communityToken = burned;
  action.actionType = CommunityTokenActionType::Burn;
  tokens->onCommunityTokenActionSignal(action);
  EXPECT_EQ(tokens->communityTokensCache[0].supply, burned.supply);
  EXPECT_EQ(eventNames(),
            (std::vector<std::string>{"communityTokens-communityTokenBurnActionReceived"}));

  mark();
  tokens->startTokenHoldersManagement(t.chainId, t.address);
  // Forgets the calls made by starting the holders' management, so the timer seen below comes from
  // the RemoteDestruct action alone.
  fake().clearCalls();
  action.actionType = CommunityTokenActionType::RemoteDestruct;
  tokens->onCommunityTokenActionSignal(action);
  // A destruct on the token under management starts one timer with no delay instead of emitting an
  // event.
  EXPECT_EQ(timerIntervals(), (std::vector<std::int64_t>{0}));
  EXPECT_TRUE(events.empty());

  action.actionType = CommunityTokenActionType::Unknown;
  tokens->onCommunityTokenActionSignal(action);
  const auto lines = linesAt("WRN", "Unknown token action");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("actionType=Unknown"), std::string::npos) << lines[0];
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace services::community_tokens::testing
