// Token items, token lists and token groups: keys, kinds, logos, times, the coins known
// without the backend, and grouping.
#include <gtest/gtest.h>

#include "core/error.h"
#include "core/logging/log_fixture.h"
#include "services/token/app_tokens.h"
#include "services/token/token.h"
#include "services/token/token_group.h"

namespace services::token {
namespace {

// Fills in a fixed symbol and 6 decimals and checks nothing, so tests can also build records that
// must be refused, such as one with chain 0.
TokenDto dto(std::int64_t chainId, std::string address, std::string crossChainId = "",
             std::string name = "") {
  TokenDto token;
  token.chainId = chainId;
  token.address = std::move(address);
  token.crossChainId = std::move(crossChainId);
  token.name = std::move(name);
  token.symbol = "SYM";
  token.decimals = 6;
  return token;
}

class TokenItems : public logtest::LogTest {
 protected:
  void SetUp() override {
    LogTest::SetUp();
    // Opened down to TRACE so that the warnings a test looks for in consoleText() are not filtered
    // out.
    core::logging::setMinLevels(core::logging::LogLevel::TRACE, core::logging::LogLevel::NONE);
  }
};

TEST_F(TokenItems, KeysGroupKeysAndKinds) {
  // A cross-chain id of nothing but white space counts as missing, so the group key falls back to
  // the token's own key: chain id, dash, address in lower case. The address member keeps the case
  // it was given.
  const auto item = createTokenItem(dto(1, "0xAbC", " \t\r\n"));
  EXPECT_EQ(item->key, "1-0xabc");
  EXPECT_EQ(item->groupKey, "1-0xabc");
  EXPECT_EQ(item->address, "0xAbC");
  EXPECT_EQ(item->type, TokenType::ERC20);
  EXPECT_EQ(createTokenItem(dto(10, "0xAbC", "usd-stable"))->groupKey, "usd-stable");

  // The zero address is the chain's coin whatever kind the caller gives.
  for (TokenType given : {TokenType::ERC20, TokenType::ERC721, TokenType::Unknown})
    EXPECT_EQ(createTokenItem(dto(1, std::string(kZeroAddress)), given)->type, TokenType::Native);
  // The zero address is compared exactly. With an upper-case X it does not match, so the token
  // keeps the default kind, ERC20.
  EXPECT_EQ(createTokenItem(dto(1, "0X0000000000000000000000000000000000000000"))->type,
            TokenType::ERC20);
  EXPECT_EQ(createTokenItem(dto(1, "0xabc"), TokenType::ERC721)->type, TokenType::ERC721);

  // A chain id must be above zero and an address must hold more than white space. One function
  // reports a refusal by returning nothing, the other by throwing, and both must agree on what
  // they refuse.
  for (const TokenDto& refused : {dto(0, "0xabc"), dto(-5, "0xabc"), dto(1, ""), dto(1, " \t")}) {
    EXPECT_FALSE(tryCreateTokenItem(refused));
    try {
      createTokenItem(refused);
      ADD_FAILURE() << "accepted chain " << refused.chainId << " address " << refused.address;
    } catch (const core::ValueError& error) {
      EXPECT_STREQ(error.what(), "invalid token dto");
    }
  }
}

TEST_F(TokenItems, CoinsKnownWithoutTheBackend) {
  const struct {
    std::int64_t chainId;
    const char* nativeGroup;
    const char* nativeSymbol;
    const char* appGroup;  // none: no app token on the chain
    const char* appSymbol;
  } cases[] = {
      {1, "eth-native", "ETH", "mirvok", "VQN"},
      {56, "bsc-native", "BNB", nullptr, nullptr},
      {11155111, "eth-native", "ETH", "mirvok-test-token", "VQT"},
      {97, "bsc-native", "BNB", nullptr, nullptr},
  };
  // Each chain here has a native coin, but 56 and 97 have no app token; for those the result must
  // be empty, not a token with blank members.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chainId);
    const auto native = createNativeTokenItem(c.chainId);
    EXPECT_EQ(native->key, std::to_string(c.chainId) + "-" + std::string(kZeroAddress));
    EXPECT_EQ(native->groupKey, c.nativeGroup);
    EXPECT_EQ(native->symbol, c.nativeSymbol);
    EXPECT_EQ(native->decimals, 18);
    EXPECT_EQ(native->name, "");
    EXPECT_EQ(native->type, TokenType::Native);
    const auto app = createAppTokenItem(c.chainId);
    if (c.appGroup == nullptr) {
      EXPECT_FALSE(app);
      continue;
    }
    ASSERT_TRUE(app);
    EXPECT_EQ(app->groupKey, c.appGroup);
    EXPECT_EQ(app->symbol, c.appSymbol);
    EXPECT_EQ(app->address, appTokenAddress(c.chainId));
    EXPECT_EQ(app->decimals, 18);
    EXPECT_EQ(app->type, TokenType::ERC20);
  }
  // The table's test chains are the test networks among its seven.
  int test = 0;
  // Each true adds 1, so adding or removing a test chain in the table means changing the count
  // below.
  for (const auto& contract : kAppTokenContracts) test += isTestNetwork(contract.chainId);
  EXPECT_EQ(test, 3);
}

TEST_F(TokenItems, OnlyALeadingIpfsSchemeIsServedThroughTheGateway) {
  EXPECT_EQ(fetchableLogoUri("ipfs://bafyabc"), "https://ipfs.io/ipfs/bafyabc");
  // Once the text starts with the scheme, later occurrences are replaced as well. Without it at
  // the very start, as in the next two checks, even a scheme further on is left alone.
  EXPECT_EQ(fetchableLogoUri("ipfs://a/ipfs://b"), "https://ipfs.io/ipfs/a/https://ipfs.io/ipfs/b");
  EXPECT_EQ(fetchableLogoUri("https://x.invalid/ipfs://cid"), "https://x.invalid/ipfs://cid");
  EXPECT_EQ(fetchableLogoUri(" ipfs://cid"), " ipfs://cid");
  EXPECT_EQ(fetchableLogoUri(""), "");
  TokenDto token = dto(1, "0xabc");
  token.logoUri = "ipfs://cid";
  EXPECT_EQ(createTokenItem(token)->logoUri, "https://ipfs.io/ipfs/cid");
}

TEST_F(TokenItems, ATokenListKeepsItsOrderAndLeavesOutRefusedTokens) {
  TokenListDto list;
  list.id = "l1";
  list.timestamp = "2024-05-01T10:00:00Z";
  list.fetchedTimestamp = "";
  list.logoUri = "ipfs://list";
  list.version = {1, 2, 3};
  list.tokens = {dto(1, std::string(kZeroAddress)), dto(0, "0xbad"), dto(10, "0xDef")};
  const auto item = createWalletTokenListItem(list);
  // Times become Unix seconds: midnight UTC on that day is 1714521600, and ten hours add 36000. An
  // empty time gives 0.
  EXPECT_EQ(item->timestamp, 1714557600);
  EXPECT_EQ(item->fetchedTimestamp, 0);
  EXPECT_EQ(item->logoUri, "https://ipfs.io/ipfs/list");
  EXPECT_EQ(item->version.minor, 2);
  // Three tokens go in and the one on chain 0 is dropped, so the token on chain 10 moves up to
  // index 1. The refusal does not fail the list; it leaves a warning with the chain and address.
  ASSERT_EQ(item->tokens.size(), 2u);
  EXPECT_EQ(item->tokens[0]->type, TokenType::Native);
  EXPECT_EQ(item->tokens[1]->key, "10-0xdef");
  EXPECT_EQ(item->tokens[1]->type, TokenType::ERC20);
  const std::string log = consoleText();
  EXPECT_NE(log.find("WRN"), std::string::npos) << log;
  EXPECT_NE(log.find("invalid token dto"), std::string::npos) << log;
  EXPECT_NE(log.find("chainId=0"), std::string::npos) << log;
  EXPECT_NE(log.find("address=0xbad"), std::string::npos) << log;
}

TEST_F(TokenItems, GroupsTakeTheirLooksFromTheFirstTokenOfTheirKey) {
  TokenGroupTable table;
  addTokensToGroups({createTokenItem(dto(1, "0xA", "usd", "USD on 1")),
                     createTokenItem(dto(5, "0xB", "", "Alone")),
                     createTokenItem(dto(10, "0xC", "usd", "USD on 10")),
                     createTokenItem(dto(1, "0xa", "usd", "same key again"))},
                    table);
  // The first and third tokens share the group "usd". The fourth has the key 1-0xa, already held
  // by the first, so it adds nothing. "Alone" has no cross-chain id and forms a group under its
  // own key, 5-0xb.
  ASSERT_EQ(table.size(), 2u);
  const auto usd = table.find("usd");
  ASSERT_TRUE(usd);
  EXPECT_EQ(usd->name, "USD on 1");
  ASSERT_EQ(usd->tokens.size(), 2u);
  EXPECT_EQ(usd->tokens[0]->chainId, 1);
  EXPECT_EQ(usd->tokens[1]->chainId, 10);
  // Groups are listed in the order their first token arrived.
  EXPECT_EQ(table.groups()[1]->key, "5-0xb");

  auto group = newTokenGroupItem(*createTokenItem(dto(1, "0xA", "usd")));
  // Both refusals happen in addToken itself, so a caller adding tokens directly cannot mix groups.
  for (const auto& [token, message] :
       {std::pair{TokenItemPtr{}, "token is nil"},
        std::pair{createTokenItem(dto(1, "0xA", "other")), "token group key does not match"}}) {
    try {
      addToken(*group, token);
      ADD_FAILURE() << message;
    } catch (const core::ValueError& error) {
      EXPECT_STREQ(error.what(), message);
    }
  }
}

TEST_F(TokenItems, AKeyAlreadyInAGroupIsLeftOutWhateverTheGroupsSize) {
  // The token only lends the group its key and looks and is not put into its list, which is why 40
  // additions below give a size of exactly 40.
  auto group = newTokenGroupItem(*createTokenItem(dto(1, "0x0", "big")));
  for (int i = 0; i < 40; ++i) {
    const std::string address = "0xaB" + std::to_string(i);
    addToken(*group, createTokenItem(dto(1, address, "big")));
    // A key of another letter case is the same key, before and after the group grew.
    auto again = std::make_shared<TokenItem>(*createTokenItem(dto(1, address, "big")));
    // Set by hand because createTokenItem writes keys in lower case; this way the comparison
    // inside addToken has to ignore case by itself. The repeat is tried at every size from 1 to
    // 40.
    again->key = "1-0XAB" + std::to_string(i);
    addToken(*group, again);
  }
  EXPECT_EQ(group->tokens.size(), 40u);
  EXPECT_EQ(group->tokens.back()->address, "0xaB39");
}

TEST_F(TokenItems, GroupsSortByTheirNamesByteByByte) {
  std::vector<TokenGroupItemPtr> groups;
  for (const char* name : {"Zed", "abc", "Abc", "Zed"}) {
    auto group = std::make_shared<TokenGroupItem>();
    group->name = name;
    // The key records the position before sorting, from 0 to 3, so the two groups named "Zed" can
    // be told apart afterwards.
    group->key = std::to_string(groups.size());
    groups.push_back(group);
  }
  sortByName(groups);
  std::vector<std::string> order;
  for (const auto& group : groups) order.push_back(group->name + "/" + group->key);
  // Upper-case letters have lower byte values than lower-case ones, so "Zed" comes before "abc".
  // Equal names keep their earlier order: Zed/0 stays ahead of Zed/3.
  EXPECT_EQ(order, (std::vector<std::string>{"Abc/2", "Zed/0", "Zed/3", "abc/1"}));
}

}  // namespace
}  // namespace services::token
