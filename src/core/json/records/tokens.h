/*
 * Pairs plain records with constexpr describeRecord overloads, whose tables tie each JSON key to
 * the member it fills. The overload is chosen by the record's RecordTag, so a struct and its table
 * have to change together: a member without a field entry takes no part in decoding. The keys in
 * the tables are the JSON format, and the C++ names can differ from them. The task results at the
 * end reuse the records above, TokenDto from wallet.h, or a JsonNode tree that is not decoded
 * further here.
 */
#pragma once

// Records the token service reads from the backend and from its tasks' results.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/json/field_table.h"
#include "core/json/records/wallet.h"

namespace core::json::records {

struct VersionDto {
  std::int64_t major = 0;
  std::int64_t minor = 0;
  std::int64_t patch = 0;
};

constexpr auto describeRecord(RecordTag<VersionDto>) {
  using R = VersionDto;
  return record<R>("VersionDto", field("major", &R::major), field("minor", &R::minor),
                   field("patch", &R::patch));
}

// The version and the tokens are nested records and go through the tables of VersionDto and
// TokenDto. Both timestamps stay text; nothing here parses or compares them.
struct TokenListDto {
  std::string id;
  std::string name;
  std::string timestamp;
  std::string fetchedTimestamp;
  std::string source;
  VersionDto version;
  std::string logoUri;
  std::vector<TokenDto> tokens;
};

constexpr auto describeRecord(RecordTag<TokenListDto>) {
  using R = TokenListDto;
  return record<R>("TokenListDto:ObjectType", field("id", &R::id), field("name", &R::name),
                   field("timestamp", &R::timestamp),
                   field("fetchedTimestamp", &R::fetchedTimestamp), field("source", &R::source),
                   field("version", &R::version), field("logoUri", &R::logoUri),
                   field("tokens", &R::tokens));
}

// Both positions are signed 64-bit integers, so the record itself does not rule out negative or
// repeated ones.
struct TokenPreferencesDto {
  std::string key;
  std::int64_t position = 0;
  std::int64_t groupPosition = 0;
  bool visible = false;
  std::string communityId;
};

constexpr auto describeRecord(RecordTag<TokenPreferencesDto>) {
  using R = TokenPreferencesDto;
  return record<R>("TokenPreferencesDto:ObjectType", field("key", &R::key),
                   field("position", &R::position), field("groupPosition", &R::groupPosition),
                   field("visible", &R::visible), field("communityId", &R::communityId));
}

// The figures are doubles that start at 0, so a value that was never filled cannot be told from a
// real 0.
struct TokenMarketValuesDto {
  double marketCap = 0;
  double highDay = 0;
  double lowDay = 0;
  double changePctHour = 0;
  double changePctDay = 0;
  double changePct24hour = 0;
  double change24hour = 0;

  // Compares the seven doubles exactly, with no tolerance: 0.1 + 0.2 differs from 0.3, and a
  // record that holds a NaN is unequal even to itself.
  bool operator==(const TokenMarketValuesDto&) const = default;
};

// The upper-case keys are the JSON spelling and stay as they are when a member is renamed.
// "CHANGEPCT24HOUR" and "CHANGE24HOUR" differ by three letters but fill separate members.
constexpr auto describeRecord(RecordTag<TokenMarketValuesDto>) {
  using R = TokenMarketValuesDto;
  return record<R>(
      "TokenMarketValuesDto", field("MKTCAP", &R::marketCap), field("HIGHDAY", &R::highDay),
      field("LOWDAY", &R::lowDay), field("CHANGEPCTHOUR", &R::changePctHour),
      field("CHANGEPCTDAY", &R::changePctDay), field("CHANGEPCT24HOUR", &R::changePct24hour),
      field("CHANGE24HOUR", &R::change24hour));
}

struct TokenDetailsDto {
  std::string description;
  std::string assetWebsiteUrl;
};

// These keys start with a capital letter, unlike the members they fill.
constexpr auto describeRecord(RecordTag<TokenDetailsDto>) {
  using R = TokenDetailsDto;
  return record<R>("TokenDetailsDto", field("Description", &R::description),
                   field("AssetWebsiteUrl", &R::assetWebsiteUrl));
}

// The results of the token service's tasks; "error" is empty on success.

struct TokensMarketValuesSlotResponse {
  // Kept as a tree, so this record does not check the shape inside; whoever uses it has to. It is
  // JSON null until filled.
  JsonNode tokenMarketValues;
  std::string error;
};

constexpr auto describeRecord(RecordTag<TokensMarketValuesSlotResponse>) {
  using R = TokensMarketValuesSlotResponse;
  // This key has no "s" after "token", while "tokensDetails" and "tokensPrices" in the next two
  // records do.
  return record<R>("TokensMarketValuesSlotResponse",
                   field("tokenMarketValues", &R::tokenMarketValues), field("error", &R::error));
}

struct TokensDetailsSlotResponse {
  JsonNode tokensDetails;
  std::string error;
};

constexpr auto describeRecord(RecordTag<TokensDetailsSlotResponse>) {
  using R = TokensDetailsSlotResponse;
  return record<R>("TokensDetailsSlotResponse", field("tokensDetails", &R::tokensDetails),
                   field("error", &R::error));
}

struct TokensPricesSlotResponse {
  JsonNode tokensPrices;
  std::string error;
};

constexpr auto describeRecord(RecordTag<TokensPricesSlotResponse>) {
  using R = TokensPricesSlotResponse;
  return record<R>("TokensPricesSlotResponse", field("tokensPrices", &R::tokensPrices),
                   field("error", &R::error));
}

// Mixes both forms: the two token lists are decoded into TokenDto records, while tokenPreferences
// stays a tree for the receiver to interpret.
struct RefreshTokensResponse {
  std::int64_t requestId = 0;
  std::vector<TokenDto> tokensOfInterest;
  JsonNode tokenPreferences;
  std::vector<TokenDto> allTokens;
  std::string error;
};

constexpr auto describeRecord(RecordTag<RefreshTokensResponse>) {
  using R = RefreshTokensResponse;
  return record<R>("RefreshTokensResponse", field("requestId", &R::requestId),
                   field("tokensOfInterest", &R::tokensOfInterest),
                   field("tokenPreferences", &R::tokenPreferences),
                   field("allTokens", &R::allTokens), field("error", &R::error));
}

struct FetchAllTokenListsResponse {
  // Test an entry before using it. A none entry still takes its place, so the list's size counts
  // it as well.
  std::vector<std::shared_ptr<TokenListDto>> allTokenLists;  // entries may be none
  std::string error;
};

constexpr auto describeRecord(RecordTag<FetchAllTokenListsResponse>) {
  using R = FetchAllTokenListsResponse;
  return record<R>("FetchAllTokenListsResponse", field("allTokenLists", &R::allTokenLists),
                   field("error", &R::error));
}

// An empty token list can mean that there are no tokens or that the task failed; error tells the
// two apart.
struct FetchAllTokenGroupsResponse {
  std::vector<TokenDto> tokens;
  std::string error;
};

constexpr auto describeRecord(RecordTag<FetchAllTokenGroupsResponse>) {
  using R = FetchAllTokenGroupsResponse;
  return record<R>("FetchAllTokenGroupsResponse", field("tokens", &R::tokens),
                   field("error", &R::error));
}

// The chainId stands beside the tokens and is not checked against the chainId that each TokenDto
// carries itself.
struct BuildGroupsForChainResponse {
  std::int64_t chainId = 0;
  std::vector<TokenDto> tokens;
  std::string error;
};

constexpr auto describeRecord(RecordTag<BuildGroupsForChainResponse>) {
  using R = BuildGroupsForChainResponse;
  return record<R>("BuildGroupsForChainResponse", field("chainId", &R::chainId),
                   field("tokens", &R::tokens), field("error", &R::error));
}

}  // namespace core::json::records
