#pragma once

// What the all-tokens models read their rows through: records of operations bound to the
// module, which answer from the services' current caches at every call. The models keep no
// copy of the rows (a lazily loaded window excepted), so a change shows at the next request.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/records/tokens.h"
#include "services/currency/currency_format.h"
#include "services/token/token.h"
#include "services/token/token_group.h"

namespace modules::main::wallet_section::all_tokens {

using core::json::records::TokenDetailsDto;
using core::json::records::TokenMarketValuesDto;
using core::json::records::TokenPreferencesDto;
using services::currency::CurrencyFormatDto;
using services::token::TokenGroupItemPtr;
using services::token::TokenItemPtr;
using services::token::WalletTokenListItemPtr;

struct TokensModelDataSource {
  std::function<const std::vector<TokenItemPtr>&()> getTokens;
};

struct TokenListsModelDataSource {
  std::function<const std::vector<WalletTokenListItemPtr>&()> getTokenLists;
};

struct TokenGroupsModelDataSource {
  std::function<const std::vector<TokenGroupItemPtr>&()> getTokenGroups;
  // The entry as the service holds it now; both texts empty for a key without one.
  std::function<const TokenDetailsDto&(std::string_view tokenKey)> getTokenDetails;
  // The entry as the service holds it now; for a key without one, a record of that key with the
  // defaults, good until the next call.
  std::function<const TokenPreferencesDto&(std::string_view groupKey)> getTokenPreferences;
  std::function<std::string(std::int64_t chainId, std::string_view address)>
      getCommunityTokenDescription;
  std::function<bool()> getTokensDetailsLoading;
  std::function<bool()> getTokensMarketValuesLoading;
};

struct TokenMarketValuesDataSource {
  // The entry as the service holds it now; all figures 0 for a key without one.
  std::function<const TokenMarketValuesDto&(std::string_view tokenKey)> getTokenMarketValues;
  std::function<double(std::string_view tokenKey)> getTokenPrice;
  std::function<CurrencyFormatDto()> getCurrentCurrencyFormat;
  std::function<bool()> getTokensMarketValuesLoading;
};

}  // namespace modules::main::wallet_section::all_tokens
