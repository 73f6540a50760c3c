#pragma once

// The token permissions of a community: what each grants and the criteria it asks for.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/json/json_node.h"
#include "services/community/dto/token_criteria.h"

namespace core::json {
struct JsonReader;
}

namespace services::community {

enum class TokenPermissionType : int {
  Unknown = 0,
  BecomeAdmin = 1,
  BecomeMember = 2,
  View = 3,
  ViewAndPost = 4,
  BecomeTokenMaster = 5,
  BecomeTokenOwner = 6,
};

enum class TokenPermissionState : int {
  Approved = 0,
  AdditionPending = 1,
  UpdatePending = 2,
  RemovalPending = 3,
};

struct CommunityTokenPermissionDto {
  std::string id;
  TokenPermissionType type = TokenPermissionType::Unknown;
  std::vector<TokenCriteriaDto> tokenCriteria;
  std::vector<std::string> chatIds;
  bool isPrivate = false;
  TokenPermissionState state = TokenPermissionState::Approved;
};

// A node that is no object keeps the defaults; a "contract_addresses" member name that is not
// a decimal number fails the read.
TokenCriteriaDto toTokenCriteriaDto(const core::json::JsonNode& json);
void readTokenCriteriaDto(core::json::JsonReader& r, TokenCriteriaDto& criteria);
// A "token_criteria" of another kind than array gives no criteria.
CommunityTokenPermissionDto toCommunityTokenPermissionDto(const core::json::JsonNode& json);
void readCommunityTokenPermissionDto(core::json::JsonReader& r,
                                     CommunityTokenPermissionDto& permission);

// Chain id -> contract address (lower case) of a "contract_addresses" object; anything else
// gives none.
std::map<std::int64_t, std::string> toContractAddresses(const core::json::JsonNode& json);
void readContractAddresses(core::json::JsonReader& r,
                           std::map<std::int64_t, std::string>& addresses);

}  // namespace services::community
