#pragma once

// The token criteria of a community permission.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/json/writer.h"
#include "core/types/token_type.h"

namespace services::community {

struct TokenCriteriaDto {
  std::map<std::int64_t, std::string> contractAddresses;  // chain id -> contract address
  core::types::TokenType type = core::types::TokenType::Native;
  std::string symbol;
  std::string name;
  std::string amount;
  std::int64_t decimals = 0;
  std::vector<std::string> tokenIds;
  std::string ensPattern;
  std::string amountInWei;
};

// An array of criteria objects: "contract_addresses" (chain ids in decimal as
// member names), "type" as its ordinal, then the texts and numbers; "$type"
// "TokenCriteriaDto" first in each object when the writer writes annotations.
void writeTokenCriteriaDtos(core::json::JsonWriter& w,
                            const std::vector<TokenCriteriaDto>& criteria);

}  // namespace services::community
