#include <gtest/gtest.h>

#include "core/json/records/backend.h"
#include "core/json/records/card_flows.h"
#include "core/json/records/market.h"
#include "core/json/records/profile_showcase.h"
#include "core/json/records/stickers.h"
#include "core/json/records/tokens.h"
#include "core/json/records/wallet.h"
#include "core/tasks/task_args.h"
#include "services/chat/dto/task_results.h"
#include "services/community/dto/task_results.h"
#include "support/json_round_trip.h"

namespace core::json::records {
namespace {

using test_support::roundTripCase;

// Every field table: its write order, and that what it writes it reads back.
TEST(RecordTablesTest, EveryTableRoundTrips) {
  const std::vector<test_support::RoundTripCase> cases = {
      roundTripCase<RpcError>({"$type", "code", "message"}),
      roundTripCase<RpcResponse>({"$type", "jsonrpc", "result", "id", "error"}),
      roundTripCase<RpcResponseOf<std::vector<std::shared_ptr<TokenListDto>>>>(
          {"$type", "jsonrpc", "result", "id", "error"}),
      roundTripCase<RawRpcResponse>({"$type", "jsonrpc", "result", "id", "error"}),
      roundTripCase<RawReplyResult>({"$type", "response", "error"}),
      roundTripCase<services::chat::ActiveChatsResult>({"$type", "chats", "error"}),
      roundTripCase<services::community::CommunitiesLoadResult>(
          {"$type", "tags", "communities", "settings", "nonAprrovedRequestsToJoin",
           "collapsedCommunityCategories", "error"}),
      roundTripCase<QObjectTaskArg>({"$type", "vptr", "slot"}),
      roundTripCase<RpcProviderDto>({"$type", "id", "chainId", "name", "url", "enableRpsLimiter",
                                     "type", "enabled", "authType", "authLogin", "authPassword",
                                     "authToken"}),
      roundTripCase<NetworkDto>({"$type",
                                 "chainId",
                                 "nativeCurrencyDecimals",
                                 "layer",
                                 "chainName",
                                 "rpcProviders",
                                 "blockExplorerUrl",
                                 "iconUrl",
                                 "nativeCurrencyName",
                                 "nativeCurrencySymbol",
                                 "isTest",
                                 "enabled",
                                 "chainColor",
                                 "shortName",
                                 "relatedChainID",
                                 "isActive",
                                 "isDeactivatable",
                                 "eip1559Enabled",
                                 "noBaseFee",
                                 "noPriorityFee",
                                 "communitiesSupported"}),
      roundTripCase<CommunityDataDto>({"$type", "id", "name", "color", "image"}),
      roundTripCase<TokenDto>({"$type", "crossChainId", "address", "name", "symbol", "decimals",
                               "chainId", "logoUri", "custom", "communityData"}),
      roundTripCase<VersionDto>({"$type", "major", "minor", "patch"}),
      roundTripCase<TokenListDto>({"$type", "id", "name", "timestamp", "fetchedTimestamp", "source",
                                   "version", "logoUri", "tokens"}),
      roundTripCase<TokenPreferencesDto>(
          {"$type", "key", "position", "groupPosition", "visible", "communityId"}),
      roundTripCase<TokenMarketValuesDto>({"$type", "MKTCAP", "HIGHDAY", "LOWDAY", "CHANGEPCTHOUR",
                                           "CHANGEPCTDAY", "CHANGEPCT24HOUR", "CHANGE24HOUR"}),
      roundTripCase<TokenDetailsDto>({"$type", "Description", "AssetWebsiteUrl"}),
      roundTripCase<TokensMarketValuesSlotResponse>({"$type", "tokenMarketValues", "error"}),
      roundTripCase<TokensDetailsSlotResponse>({"$type", "tokensDetails", "error"}),
      roundTripCase<TokensPricesSlotResponse>({"$type", "tokensPrices", "error"}),
      roundTripCase<RefreshTokensResponse>(
          {"$type", "requestId", "tokensOfInterest", "tokenPreferences", "allTokens", "error"}),
      roundTripCase<FetchAllTokenListsResponse>({"$type", "allTokenLists", "error"}),
      roundTripCase<FetchAllTokenGroupsResponse>({"$type", "tokens", "error"}),
      roundTripCase<BuildGroupsForChainResponse>({"$type", "chainId", "tokens", "error"}),
      roundTripCase<AccountData>(
          {"$type", "name", "colorId", "emoji", "path", "address", "publicKey"}),
      roundTripCase<StickerDto>({"$type", "hash", "packId", "url"}),
      roundTripCase<StickerPackDto>({"$type", "id", "name", "author", "price", "preview",
                                     "stickers", "thumbnail", "status", "txHash"}),
      roundTripCase<MarketItem>({"$type", "id", "symbol", "name", "image", "current_price",
                                 "market_cap", "total_volume", "price_change_percentage_24h"}),
      roundTripCase<LeaderboardPage>({"$type", "all_cryptocurrency_count", "page", "page_size",
                                      "sorting", "currency", "cryptocurrencies"}),
      roundTripCase<PriceData>({"$type", "id", "current_price", "price_change_percentage_24h"}),
      roundTripCase<LeaderboardPagePrices>(
          {"$type", "page", "page_size", "sorting", "currency", "prices"}),
      roundTripCase<ProfileShowcaseCommunityPreference>(
          {"$type", "communityId", "showcaseVisibility", "order"}),
      roundTripCase<ProfileShowcaseAccountPreference>(
          {"$type", "address", "showcaseVisibility", "order"}),
      roundTripCase<ProfileShowcaseCollectiblePreference>(
          {"$type", "contractAddress", "chainId", "tokenId", "showcaseVisibility", "order"}),
      roundTripCase<ProfileShowcaseVerifiedTokenPreference>(
          {"$type", "symbol", "showcaseVisibility", "order"}),
      roundTripCase<ProfileShowcaseUnverifiedTokenPreference>(
          {"$type", "contractAddress", "chainId", "showcaseVisibility", "order"}),
      roundTripCase<ProfileShowcaseSocialLinkPreference>(
          {"$type", "url", "text", "showcaseVisibility", "order"}),
      roundTripCase<ProfileShowcasePreferencesDto>({"$type", "communities", "accounts",
                                                    "collectibles", "verifiedTokens",
                                                    "unverifiedTokens", "socialLinks"}),
      roundTripCase<SaveProfileShowcasePreferencesTaskArg>(
          {"$type", "preferences", "vptr", "slot"}),
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.check();
  }
}

// The positional records have no "$type" to skip: their strict decode reads members by place.
TEST(RecordTablesTest, PositionalRecordsRoundTripWithoutType) {
  int seed = 0;
  const auto packs = test_support::sampleValue<StickerPacksResponse>(seed);
  const std::string text = encode(packs, false);
  EXPECT_EQ(test_support::topLevelKeys(text), (std::vector<std::string>{"packs", "error"}));
  EXPECT_EQ(encode(decodeStickerPacksResponse(text), false), text);

  const auto installed = test_support::sampleValue<StickerPackInstalledResponse>(seed);
  const std::string installedText = encode(installed, false);
  EXPECT_EQ(test_support::topLevelKeys(installedText),
            (std::vector<std::string>{"packId", "installed"}));
  EXPECT_EQ(encode(decodeStickerPackInstalledResponse(installedText), false), installedText);
}

}  // namespace
}  // namespace core::json::records
