#pragma once

// The client's token records: one token on one chain (`TokenItem`, known everywhere by its token
// key) and a token list as the token service keeps it (`WalletTokenListItem`). Items are made
// here and never changed once made; the token service's tables share them.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/records/tokens.h"
#include "core/json/records/wallet.h"
#include "core/types/token_type.h"

namespace services::token {

using core::json::records::CommunityDataDto;
using core::json::records::TokenDto;
using core::json::records::TokenListDto;
using core::types::TokenType;
using TokenListVersion = core::json::records::VersionDto;

inline constexpr std::string_view kZeroAddress = "0x0000000000000000000000000000000000000000";

struct TokenItem {
  // The decimal chain id, "-" and the address with its ASCII letters lower-cased.
  std::string key;
  // The cross-chain id unless blank, else the token key.
  std::string groupKey;
  std::string crossChainId;
  std::string address;  // letter case as the backend gave it
  std::string name;
  std::string symbol;
  std::int64_t decimals = 0;
  std::int64_t chainId = 0;
  std::string logoUri;  // "ipfs://" made fetchable
  bool customToken = false;
  CommunityDataDto communityData;
  TokenType type = TokenType::ERC20;
};

using TokenItemPtr = std::shared_ptr<const TokenItem>;

// The key of a token: the decimal chain id, "-" and the address as the token service keys it.
// Fails with core::ValueError "invalid token dto" for a chain id below 1 or a blank address.
std::string tokenKeyOf(std::int64_t chainId, std::string_view address);
// Fails with core::ValueError "invalid token dto" for a chain id below 1 or a blank address.
// The zero address always makes a Native item, whatever `type` says.
TokenItemPtr createTokenItem(const TokenDto& token, TokenType type = TokenType::ERC20);
// The same without failing: none for a record createTokenItem refuses. The texts of a record
// given as a temporary move into the item.
TokenItemPtr tryCreateTokenItem(TokenDto token, TokenType type = TokenType::ERC20);
// One item per record, in order; a refused record is left out with a WARN "invalid token dto"
// naming its chain id and address.
std::vector<TokenItemPtr> createTokenItems(std::vector<TokenDto> tokens);

// The chain's native coin: "bsc-native" BNB on 56 and 97, else "eth-native" ETH; 18 decimals.
TokenItemPtr createNativeTokenItem(std::int64_t chainId);
// The app token ("mirvok" VQN, or "mirvok-test-token" VQT on a test network); none on a chain
// without it.
TokenItemPtr createAppTokenItem(std::int64_t chainId);
CommunityDataDto copyCommunityDataDto(const TokenItem& item);

// A logo address with a leading "ipfs://" served through the gateway (every occurrence is
// replaced then); any other address unchanged.
std::string fetchableLogoUri(std::string_view logoUri);

struct WalletTokenListItem {
  std::string id;
  std::string name;
  std::int64_t timestamp = 0;  // seconds since 1970-01-01 UTC; 0 when absent or unreadable
  std::int64_t fetchedTimestamp = 0;
  std::string source;
  TokenListVersion version;
  std::string logoUri;
  std::vector<TokenItemPtr> tokens;
};

using WalletTokenListItemPtr = std::shared_ptr<const WalletTokenListItem>;

// Refused tokens are left out, as createTokenItems does.
WalletTokenListItemPtr createWalletTokenListItem(const TokenListDto& list);

}  // namespace services::token
