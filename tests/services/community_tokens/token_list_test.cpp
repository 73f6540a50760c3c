// The communities screen's token choice lists over the token, network and community tokens
// services: the fungible list rebuilt from the wallet's token groups, both lists extended with
// the communities' own tokens, and the loading flag.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "services/community/event_args.h"
#include "services/network/event_args.h"
#include "services/token/service.h"
#include "tokens_screen_fixture.h"

namespace services::community_tokens::testing {
namespace {

using community::CommunityMetadataDto;
using core::types::CommunityTokenType;
using modules::main::communities::TokenListModel;

// A token as the backend lists it; a community's when `communityId` is given.
JsonNode walletToken(std::int64_t chainId, const std::string& address,
                     const std::string& crossChainId, const std::string& symbol,
                     const std::string& communityId = "") {
  // The 6 decimals make a wallet row easy to tell from a metadata row, which shows 18 for an ERC20
  // and 0 for an ERC721.
  JsonNode token = {{"crossChainId", crossChainId},
                    {"address", address},
                    {"name", "Name " + symbol},
                    {"symbol", symbol},
                    {"decimals", 6},
                    {"chainId", chainId}};
  if (!communityId.empty()) token["communityData"] = {{"id", communityId}};
  return token;
}

// The default address map makes the row key "10-0xmeta". Tokens built with it share that key,
// which the duplicate checks below rely on.
CommunityMetadataDto metadata(const std::string& symbol, CommunityTokenType type,
                              std::map<std::int64_t, std::string> addresses = {{10, "0xmeta"}}) {
  CommunityMetadataDto out;
  out.symbol = symbol;
  out.name = "Meta " + symbol;
  out.image = "img";
  out.tokenType = type;
  out.addresses = std::move(addresses);
  return out;
}

// key|name|symbol|category|community|supply|infinite|decimals|level
Lines rowsOf(const TokenListModel& model) {
  // In the last column 0 is Owner, 1 is Master and 2 is the community level, which is also what a
  // row gets when no cached token matches.
  Lines out;
  for (const auto& r : model.items())
    out.push_back(r.key + "|" + r.name + "|" + r.symbol + "|" + std::to_string(r.category) + "|" +
                  r.communityId + "|" + r.supply + "|" + (r.infiniteSupply ? "inf" : "fin") + "|" +
                  std::to_string(r.decimals) + "|" + std::to_string(r.privilegesLevel));
  return out;
}

class TokenListTest : public TokensScreenTest {
 protected:
  void SetUp() override {
    TokensScreenTest::SetUp();
    // The chain ids are taken from the service because a group only gives rows for tokens on the
    // current networks. Two are needed to show one group spread over two chains; 999 stands for a
    // chain outside them.
    const auto chains = networkService->getCurrentNetworksChainIds();
    ASSERT_GE(chains.size(), 2u);
    first = chains[0];
    second = chains[1];
  }
  // The token service's groups are these tokens; "allTokenGroupsLoaded" follows.
  void groupsLoaded(const std::vector<JsonNode>& tokensJson) {
    // Calls the slot directly with the fetch's answer as text, so no worker is involved and the
    // rows can be read as soon as this returns.
    callSlot("onAsyncFetchAllTokenGroupsDone",
             JsonNode{{"tokens", JsonNode(tokensJson)}, {"error", ""}}.dump());
  }
  void metadataAdded(const CommunityMetadataDto& m, const std::string& id = kCommunity) {
    auto args = std::make_shared<community::CommunityTokenMetadataArgs>();
    args->communityId = id;
    args->tokenMetadata = m;
    backend::emit(*bus, community::communityTokenMetadataAdded, args);
  }
  const TokenListModel& fungible() { return communitiesModule->view().tokenListModel(); }
  const TokenListModel& collectibles() { return communitiesModule->view().collectiblesListModel(); }
  // The key of a community token's row: chain 10 and "0xmeta" give "10-0xmeta". A group without
  // community tokens is keyed by its crossChainId instead.
  std::string key(std::int64_t chain, const std::string& address) {
    return std::to_string(chain) + "-" + address;
  }

  std::int64_t first = 0;
  std::int64_t second = 0;
};

TEST_F(TokenListTest, TheListsFollowTheGroupsAndTheCommunitiesTokens) {
  struct Case {
    std::string name;
    std::function<void()> arrive;
    std::function<Lines()> fungibleRows;
    std::function<Lines()> collectibleRows;
  };
  // Its address 0xc7 is used by no wallet token below, so a row can get level 1 from it only
  // through the symbol CT.
  auto cached = token(CommunityTokenType::ERC20, "0xc7");
  cached.symbol = "CT";
  cached.privilegesLevel = community::PrivilegesLevel::Master;
  const std::vector<Case> cases = {
      {"a group only off the current networks gives no row",
       [&] { groupsLoaded({walletToken(999, "0x01", "OFF", "OFF")}); }, [] { return Lines{}; },
       [] { return Lines{}; }},
      {"a group without community tokens gives one row of the group",
       [&] {
         // Two tokens on two chains share the crossChainId USD and fold into a single row.
         groupsLoaded(
             {walletToken(first, "0x02", "USD", "USD"), walletToken(second, "0x03", "USD", "USD")});
       },
       [] { return Lines{"USD|Name USD|USD|2||1|inf|6|2"}; }, [] { return Lines{}; }},
      {"a community group gives a row per token with the cached token's level",
       [&] {
         // The cache has to be filled before the groups arrive, because the level is looked up
         // while the rows are built.
         tokens->communityTokensCache = {cached};
         groupsLoaded({walletToken(first, "0x04", "CT", "CT", kCommunity),
                       walletToken(999, "0x05", "CT", "CT", kCommunity),
                       walletToken(second, "0x06", "CT", "CT", kCommunity)});
       },
       [&] {
         // Three tokens went in and two rows come out: the one on chain 999 is left out, and the
         // other two are not folded together as USD was. Name and decimals are the wallet's, the
         // level 1 is the cached token's.
         return Lines{key(first, "0x04") + "|Name CT|CT|2|0xc0mmunity|1|inf|6|1",
                      key(second, "0x06") + "|Name CT|CT|2|0xc0mmunity|1|inf|6|1"};
       },
       [] { return Lines{}; }},
      {"a community token of no known symbol has the community level",
       [&] { groupsLoaded({walletToken(first, "0x07", "XT", "XT", kCommunity)}); },
       [&] { return Lines{key(first, "0x07") + "|Name XT|XT|2|0xc0mmunity|1|inf|6|2"}; },
       [] { return Lines{}; }},
      {"ERC1155 and Native metadata add nothing",
       [&] {
         // ERC20 metadata goes to the fungible list and ERC721 to the collectibles; these two
         // types belong to neither.
         metadataAdded(metadata("M1", CommunityTokenType::ERC1155));
         metadataAdded(metadata("M2", CommunityTokenType::Native));
       },
       [] { return Lines{}; }, [] { return Lines{}; }},
      {"metadata without addresses gives an empty key; twice gives one row",
       [&] {
         // With no address there is nothing to build a key from, so the row text starts with the
         // separator. The repeated event must find that row again even though its key is empty.
         metadataAdded(metadata("M3", CommunityTokenType::ERC20, {}));
         metadataAdded(metadata("M3", CommunityTokenType::ERC20, {}));
         metadataAdded(metadata("M4", CommunityTokenType::ERC721));
         metadataAdded(metadata("M4", CommunityTokenType::ERC721));
       },
       [] { return Lines{"|Meta M3|M3|0|0xc0mmunity|1|inf|18|2"}; },
       [] { return Lines{"10-0xmeta|Meta M4|M4|0|0xc0mmunity|1|inf|0|2"}; }},
      {"the community's own token of the symbol gives supply and level",
       [&] {
         // The community's token is matched by symbol, as its address 0xc8 is not the metadata's.
         // It supplies 500, a finite supply and level 0, while the key keeps the metadata's
         // address.
         auto own =
             token(CommunityTokenType::ERC20, "0xc8", community::DeployState::Deployed, 10, 500);
         own.symbol = "M5";
         own.privilegesLevel = community::PrivilegesLevel::Owner;
         tokens->communityTokensCache = {own};
         metadataAdded(metadata("M5", CommunityTokenType::ERC20));
       },
       [] { return Lines{"10-0xmeta|Meta M5|M5|0|0xc0mmunity|500|fin|18|0"}; },
       [] { return Lines{}; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from empty: the cache and the groups are cleared, and the previous module
    // is released before a new screen is made. Rows or handlers left from the case before could
    // otherwise show up in this one. On the first pass there is no module to release.
    tokens->communityTokensCache.clear();
    groupsLoaded({});
    if (communitiesModule) communitiesModule->release();
    communitiesScreen();
    c.arrive();
    EXPECT_EQ(rowsOf(fungible()), c.fungibleRows());
    EXPECT_EQ(rowsOf(collectibles()), c.collectibleRows());
  }
}

TEST_F(TokenListTest, ARebuildKeepsTheCommunityRowsOnceAndResetsOnce) {
  communitiesScreen();
  // The metadata comes before the groups, so the rebuild that follows has to bring this row back
  // after the wallet's own rows.
  metadataAdded(metadata("OWN", CommunityTokenType::ERC20));
  groupsLoaded({walletToken(first, "0x02", "USD", "USD")});
  const Lines once = rowsOf(fungible());
  EXPECT_EQ(once, (Lines{"USD|Name USD|USD|2||1|inf|6|2",
                         "10-0xmeta|Meta OWN|OWN|0|0xc0mmunity|1|inf|18|2"}));
  // Counted before the two events, so that the check below sees exactly one reset for each of
  // them.
  const std::size_t resets = callsFor(fungible(), "dos_qabstractitemmodel_beginResetModel");
  backend::emit(*bus, token::tokensListUpdated);
  backend::emit(*bus, network::networkEnabledUpdated);
  EXPECT_EQ(rowsOf(fungible()), once);
  EXPECT_EQ(callsFor(fungible(), "dos_qabstractitemmodel_beginResetModel"), resets + 2);
}

TEST_F(TokenListTest, CommunityRecordsAddTheirTokensInOneInsertionPerList) {
  community::CommunityDto a;
  a.id = "0xa";
  // A1 appears twice within one record and must still give one row. B3 is of a type that neither
  // list takes.
  a.communityTokensMetadata = {metadata("A1", CommunityTokenType::ERC20),
                               metadata("A2", CommunityTokenType::ERC721),
                               metadata("A1", CommunityTokenType::ERC20)};
  community::CommunityDto b;
  b.id = "0xb";
  b.communityTokensMetadata = {metadata("B1", CommunityTokenType::ERC20),
                               metadata("B2", CommunityTokenType::ERC721),
                               metadata("B3", CommunityTokenType::ERC1155)};
  communities->handleCommunityUpdates({a, b}, {});
  auto& screen = communitiesScreen();
  backend::emit(*bus, community::communityDataLoaded);
  // A1 and B1 have the same key and both stay, so a key alone does not make a duplicate.
  EXPECT_EQ(rowsOf(fungible()), (Lines{"10-0xmeta|Meta A1|A1|0|0xa|1|inf|18|2",
                                       "10-0xmeta|Meta B1|B1|0|0xb|1|inf|18|2"}));
  EXPECT_EQ(rowsOf(collectibles()), (Lines{"10-0xmeta|Meta A2|A2|0|0xa|1|inf|0|2",
                                           "10-0xmeta|Meta B2|B2|0|0xb|1|inf|0|2"}));
  // Both communities' rows go in with a single insertion, not one per community or per token.
  EXPECT_EQ(callsFor(fungible(), "dos_qabstractitemmodel_beginInsertRows"), 1u);
  EXPECT_EQ(callsFor(collectibles(), "dos_qabstractitemmodel_beginInsertRows"), 1u);

  // An imported community adds its own, and only new rows.
  community::CommunityDto c = a;
  // The copy repeats A1 and A2, which are listed already, so A3 is the only new row.
  c.communityTokensMetadata.push_back(metadata("A3", CommunityTokenType::ERC20));
  auto args = std::make_shared<community::CommunityArgs>();
  args->community = c;
  backend::emit(*bus, community::communityDataImported, args);
  EXPECT_EQ(rowsOf(fungible()).back(), "10-0xmeta|Meta A3|A3|0|0xa|1|inf|18|2");
  EXPECT_EQ(fungible().items().size(), 3u);
  EXPECT_EQ(callsFor(fungible(), "dos_qabstractitemmodel_beginInsertRows"), 2u);
  // The import brought no new collectible. An empty batch must not open an insertion, so the count
  // stays at one.
  EXPECT_EQ(callsFor(collectibles(), "dos_qabstractitemmodel_beginInsertRows"), 1u);
  (void)screen;
}

TEST_F(TokenListTest, LoadingRaisesTheFlagOnceAndTheGroupsLowerIt) {
  auto& screen = communitiesScreen();
  const auto& view = screen.view();
  clearConsole();
  mark();
  // Both calls log and fetch, but the second finds the flag already up and must not signal it
  // again.
  call(view, "loadTokenList");
  call(view, "loadTokenList");
  EXPECT_EQ(linesAt("INF", "loadTokenList - setting tokenListLoading to true and fetching").size(),
            2u);
  EXPECT_EQ(call(view, "getTokenListLoading"), test_support::FakeValue(true));
  // These events rebuild the list without being the answer to the fetch, so the flag has to stay
  // up.
  backend::emit(*bus, token::tokensListUpdated);
  backend::emit(*bus, network::networkEnabledUpdated);
  EXPECT_EQ(call(view, "getTokenListLoading"), test_support::FakeValue(true));
  // Two requests are outstanding, hence two results. The first lowers the flag and the second
  // changes nothing, though both are logged.
  deliverResults(2);
  EXPECT_EQ(call(view, "getTokenListLoading"), test_support::FakeValue(false));
  Lines flags;
  for (const auto& line : signalsOf(view))
    if (line == "tokenListLoadingChanged") flags.push_back(line);
  EXPECT_EQ(flags.size(), 2u);  // up once, down once
  EXPECT_EQ(linesAt("INF", "onAllTokenGroupsLoaded - setting tokenListLoading to false").size(),
            2u);
}

}  // namespace
}  // namespace services::community_tokens::testing
