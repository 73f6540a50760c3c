/*
 * Turns token records into the shared, read-only items the client works with. An item is assembled
 * in tryCreateTokenItem: createTokenItem turns its refusal into an error, createTokenItems drops
 * and logs refused records, and the native and app token makers first compose a record with
 * coinOf. A wallet token list has its tokens built the same way, so one bad token does not cost
 * the list.
 */
#include "services/token/token.h"

#include "core/config/build_settings.h"
#include "core/error.h"
#include "core/logging/log.h"
#include "global/text_helpers.h"
#include "services/token/app_tokens.h"

namespace services::token {

namespace {

constexpr std::string_view kIpfsScheme = "ipfs://";

TokenDto coinOf(std::int64_t chainId, std::string_view crossChainId, std::string_view symbol,
                std::string_view address) {
  TokenDto token;
  token.crossChainId = std::string(crossChainId);
  token.address = std::string(address);
  token.symbol = std::string(symbol);
  token.decimals = 18;
  token.chainId = chainId;
  return token;
}

}  // namespace

std::string fetchableLogoUri(std::string_view logoUri) {
  if (!logoUri.starts_with(kIpfsScheme)) return std::string(logoUri);
  const std::string_view gateway = core::config::build::ipfsGatewayPrefix();
  std::string out;
  std::size_t from = 0;
  for (std::size_t at = logoUri.find(kIpfsScheme); at != std::string_view::npos;
       at = logoUri.find(kIpfsScheme, from)) {
    out.append(logoUri.substr(from, at - from)).append(gateway);
    from = at + kIpfsScheme.size();
  }
  return out.append(logoUri.substr(from));
}

namespace {

bool isValidToken(std::int64_t chainId, std::string_view address) {
  return chainId > 0 && !global::isBlank(address);
}

}  // namespace

std::string tokenKeyOf(std::int64_t chainId, std::string_view address) {
  if (!isValidToken(chainId, address)) throw core::ValueError("invalid token dto");
  return global::joinWithDash(chainId, address);
}

TokenItemPtr tryCreateTokenItem(TokenDto token, TokenType type) {
  if (!isValidToken(token.chainId, token.address)) return nullptr;
  auto item = std::make_shared<TokenItem>();
  // The key, the group key and the type read the address and the cross-chain id, so they must be
  // set before those two texts are moved into the item; moved earlier, they would be compared and
  // joined in an unspecified state.
  item->key = global::joinWithDash(token.chainId, token.address);
  item->groupKey = global::isBlank(token.crossChainId) ? item->key : token.crossChainId;
  item->crossChainId = std::move(token.crossChainId);
  item->type = token.address == kZeroAddress ? TokenType::Native : type;
  item->address = std::move(token.address);
  item->name = std::move(token.name);
  item->symbol = std::move(token.symbol);
  item->decimals = token.decimals;
  item->chainId = token.chainId;
  item->logoUri = token.logoUri.starts_with(kIpfsScheme) ? fetchableLogoUri(token.logoUri)
                                                         : std::move(token.logoUri);
  item->customToken = token.customToken;
  item->communityData = std::move(token.communityData);
  return item;
}

TokenItemPtr createTokenItem(const TokenDto& token, TokenType type) {
  auto item = tryCreateTokenItem(token, type);
  if (!item) throw core::ValueError("invalid token dto");
  return item;
}

std::vector<TokenItemPtr> createTokenItems(std::vector<TokenDto> tokens) {
  std::vector<TokenItemPtr> items;
  items.reserve(tokens.size());
  for (auto& token : tokens) {
    // Checked here although tryCreateTokenItem checks again: the record is moved into that call,
    // and the warning needs its address intact. It also keeps null items out of the result.
    if (token.chainId <= 0 || global::isBlank(token.address)) {
      LOG_WARN(core::logging::topics::tokenService, "invalid token dto", "chainId", token.chainId,
               "address", token.address);
      continue;
    }
    items.push_back(tryCreateTokenItem(std::move(token)));
  }
  return items;
}

TokenItemPtr createNativeTokenItem(std::int64_t chainId) {
  const bool bsc = chainId == 56 || chainId == 97;
  // The cross-chain id becomes the group key, so the coin of chain 1 and that of chain 10 have
  // different token keys but share the group "eth-native". A chain id below 1 throws, as in
  // createTokenItem.
  return createTokenItem(
      coinOf(chainId, bsc ? "bsc-native" : "eth-native", bsc ? "BNB" : "ETH", kZeroAddress),
      TokenType::Native);
}

TokenItemPtr createAppTokenItem(std::int64_t chainId) {
  const std::string_view address = appTokenAddress(chainId);
  if (address.empty()) return nullptr;
  const bool test = isTestNetwork(chainId);
  return createTokenItem(
      coinOf(chainId, test ? "mirvok-test-token" : "mirvok", test ? "VQT" : "VQN", address),
      TokenType::ERC20);
}

CommunityDataDto copyCommunityDataDto(const TokenItem& item) {
  return item.communityData;
}

WalletTokenListItemPtr createWalletTokenListItem(const TokenListDto& list) {
  auto item = std::make_shared<WalletTokenListItem>();
  item->id = list.id;
  item->name = list.name;
  item->timestamp = global::parseTimestamp(list.timestamp);
  item->fetchedTimestamp = global::parseTimestamp(list.fetchedTimestamp);
  item->source = list.source;
  item->version = list.version;
  item->logoUri = fetchableLogoUri(list.logoUri);
  item->tokens = createTokenItems(list.tokens);
  return item;
}

}  // namespace services::token
