#pragma once

// What a join check answers: whether the user's addresses satisfy the permissions that govern
// joining a community, and on which chains each address does.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/json/json_node.h"
#include "services/chat/dto/channel_permissions.h"
#include "services/community/dto/community.h"

namespace services::community {

struct AccountChainIDsCombinationDto {
  std::string address;
  std::vector<std::int64_t> chainIds;
};

struct CheckPermissionsToJoinResponseDto {
  bool satisfied = false;
  std::map<std::string, chat::CheckPermissionsResultDto> permissions;  // by permission id
  std::vector<AccountChainIDsCombinationDto> validCombinations;
};

// Any input reads: what is not of the expected kind gives defaults (a combination that is no
// object gives an empty one).
CheckPermissionsToJoinResponseDto toCheckPermissionsToJoinResponseDto(
    const core::json::JsonNode& json);

// The community tokens module's token list and airdrop recipients; no reader builds them.
struct CommunityTokenAndAmount {
  CommunityTokenDto communityToken;
  core::types::UInt256 amount;
};

struct WalletAndAmount {
  std::string walletAddress;
  std::int64_t amount = 0;
};

}  // namespace services::community
