/*
 * Declares the wallet's records together with the tables that map them to JSON, and the functions
 * that decode them from text. Each describeRecord overload pairs JSON keys with members, and each
 * describeEnum overload pairs enumerators with their texts. Decoding a network runs through these
 * tables from the outside in: NetworkDto hands "rpcProviders" to readRpcProviders, which decodes
 * the elements it keeps as RpcProviderDto. TokenDto nests CommunityDataDto in the same way, but
 * without a reader of its own.
 */
#pragma once

// Network, RPC provider and token records of the wallet's backend replies.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/field_table.h"

namespace core::json::records {

// JSON carries the text and not the number, so reordering the enumerators leaves the format
// unchanged.
enum class RpcProviderType : std::uint8_t { EmbeddedEthRpcProxy, EmbeddedDirect, User };

// These texts also decide which providers a network keeps, since readRpcProviders tests "type"
// against this same table. A member added here is let through there without further change.
constexpr auto describeEnum(EnumTag<RpcProviderType>) {
  return enumTexts<RpcProviderType>(
      "RpcProviderType", {{RpcProviderType::EmbeddedEthRpcProxy, "embedded-eth-rpc-proxy"},
                          {RpcProviderType::EmbeddedDirect, "embedded-direct"},
                          {RpcProviderType::User, "user"}});
}

// Unlike an unknown provider type, which only drops its element, an unknown text here raises an
// error, because parseStringEnum finds no member for it.
enum class RpcProviderAuthType : std::uint8_t { NoAuth, BasicAuth, TokenAuth, PuzzleAuth };

constexpr auto describeEnum(EnumTag<RpcProviderAuthType>) {
  return enumTexts<RpcProviderAuthType>("RpcProviderAuthType",
                                        {{RpcProviderAuthType::NoAuth, "no-auth"},
                                         {RpcProviderAuthType::BasicAuth, "basic-auth"},
                                         {RpcProviderAuthType::TokenAuth, "token-auth"},
                                         {RpcProviderAuthType::PuzzleAuth, "puzzle-auth"}});
}

// Nothing here ties the three credential members to authType: each is filled from its own key,
// whatever the authentication type says. Code that uses them has to look at authType first.
struct RpcProviderDto {
  std::int64_t id = 0;
  std::int64_t chainId = 0;
  std::string name;
  std::string url;
  bool isRpsLimiterEnabled = false;
  RpcProviderType providerType = RpcProviderType::EmbeddedEthRpcProxy;
  bool isEnabled = false;
  RpcProviderAuthType authType = RpcProviderAuthType::NoAuth;
  std::string authLogin;
  std::string authPassword;
  std::string authToken;
};

constexpr auto describeRecord(RecordTag<RpcProviderDto>) {
  using R = RpcProviderDto;
  // Three keys differ from their members: "enableRpsLimiter" fills isRpsLimiterEnabled, "type"
  // fills providerType and "enabled" fills isEnabled. The same table serves encodeRpcProviderDto,
  // so changing a key changes what is written as well as what is read.
  return record<R>("RpcProviderDto", field("id", &R::id), field("chainId", &R::chainId),
                   field("name", &R::name), field("url", &R::url),
                   field("enableRpsLimiter", &R::isRpsLimiterEnabled),
                   field("type", &R::providerType), field("enabled", &R::isEnabled),
                   field("authType", &R::authType), field("authLogin", &R::authLogin),
                   field("authPassword", &R::authPassword), field("authToken", &R::authToken));
}

// "rpcProviders" of a network: it must be an array; an element whose "type" is
// missing or none of the three texts exactly is passed over, the others are
// decoded as RpcProviderDto (where an unknown "authType" fails the whole read).
void readRpcProviders(JsonReader& r, std::vector<RpcProviderDto>& list);

// The provider list may be shorter than the array in the JSON, or empty, because elements of
// unknown type are left out. Code must not use a provider's index as its position in the reply.
struct NetworkDto {
  std::int64_t chainId = 0;
  std::int64_t nativeCurrencyDecimals = 0;
  std::int64_t layer = 0;
  std::string chainName;
  std::vector<RpcProviderDto> rpcProviders;
  std::string blockExplorerUrl;
  std::string iconUrl;
  std::string nativeCurrencyName;
  std::string nativeCurrencySymbol;
  bool isTest = false;
  bool isEnabled = false;
  std::string chainColor;
  std::string shortName;
  std::int64_t relatedChainID = 0;
  bool isActive = false;
  bool isDeactivatable = false;
  bool eip1559Enabled = false;
  bool noBaseFee = false;
  bool noPriorityFee = false;
  bool communitiesSupported = false;
};

constexpr auto describeRecord(RecordTag<NetworkDto>) {
  using R = NetworkDto;
  // The third argument for "rpcProviders" puts readRpcProviders in place of the usual list
  // reading; without it, one provider of unknown type would fail the whole network. Note also that
  // isEnabled is read from "enabled", while "isTest", "isActive" and "isDeactivatable" keep their
  // prefix.
  return record<R>(
      "NetworkDto", field("chainId", &R::chainId),
      field("nativeCurrencyDecimals", &R::nativeCurrencyDecimals), field("layer", &R::layer),
      field("chainName", &R::chainName), field("rpcProviders", &R::rpcProviders, &readRpcProviders),
      field("blockExplorerUrl", &R::blockExplorerUrl), field("iconUrl", &R::iconUrl),
      field("nativeCurrencyName", &R::nativeCurrencyName),
      field("nativeCurrencySymbol", &R::nativeCurrencySymbol), field("isTest", &R::isTest),
      field("enabled", &R::isEnabled), field("chainColor", &R::chainColor),
      field("shortName", &R::shortName), field("relatedChainID", &R::relatedChainID),
      field("isActive", &R::isActive), field("isDeactivatable", &R::isDeactivatable),
      field("eip1559Enabled", &R::eip1559Enabled), field("noBaseFee", &R::noBaseFee),
      field("noPriorityFee", &R::noPriorityFee),
      field("communitiesSupported", &R::communitiesSupported));
}

struct CommunityDataDto {
  std::string id;
  std::string name;
  std::string color;
  std::string image;
};

constexpr auto describeRecord(RecordTag<CommunityDataDto>) {
  using R = CommunityDataDto;
  return record<R>("CommunityDataDto", field("id", &R::id), field("name", &R::name),
                   field("color", &R::color), field("image", &R::image));
}

// communityData is held by value, so it is there for each token; one without a community is seen
// by its empty members, not by a null.
struct TokenDto {
  std::string crossChainId;
  std::string address;
  std::string name;
  std::string symbol;
  std::int64_t decimals = 0;
  std::int64_t chainId = 0;
  std::string logoUri;
  bool customToken = false;
  CommunityDataDto communityData;
};

constexpr auto describeRecord(RecordTag<TokenDto>) {
  using R = TokenDto;
  // The key for customToken is "custom"; the other keys match their members.
  return record<R>("TokenDto", field("crossChainId", &R::crossChainId),
                   field("address", &R::address), field("name", &R::name),
                   field("symbol", &R::symbol), field("decimals", &R::decimals),
                   field("chainId", &R::chainId), field("logoUri", &R::logoUri),
                   field("custom", &R::customToken), field("communityData", &R::communityData));
}

// One record from its text, lenient.
RpcProviderDto decodeRpcProviderDto(std::string_view text);
NetworkDto decodeNetworkDto(std::string_view text);
// A JSON array of networks; anything else fails with "'[' expected".
std::vector<NetworkDto> decodeNetworkDtos(std::string_view text);
TokenDto decodeTokenDto(std::string_view text);
// Reads a JSON array of tokens. No element is filtered out by its content, as a network's
// providers are.
std::vector<TokenDto> decodeTokenDtoList(std::string_view text);

}  // namespace core::json::records
