#pragma once

// The wallet activity filter that the filter sessions send to the backend.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/json/json_node.h"
#include "core/types/token_type.h"

namespace backend::activity {

enum class ActivityType : std::uint8_t {
  Send,
  Receive,
  Buy,
  Swap,
  Bridge,
  ContractDeployment,
  Mint,
  Approve,
  ContractInteraction,
  Unknown,
};

enum class ActivityStatus : std::uint8_t {
  Failed,
  Pending,
  Complete,
  Finalized,
};

using Address = std::array<std::uint8_t, 20>;

struct ActivityToken {
  core::types::TokenType tokenType = core::types::TokenType::Native;
  std::int64_t chainId = 0;
  std::optional<Address> address;
  std::optional<std::string> tokenId;  // "0x" and hexadecimal digits
};

// Seconds since the Unix epoch.
struct Period {
  std::int64_t startTimestamp = 0;
  std::int64_t endTimestamp = 0;
};

struct ActivityFilter {
  Period period;
  std::vector<ActivityType> types;
  std::vector<ActivityStatus> statuses;
  std::vector<std::string> counterpartyAddresses;
  std::vector<ActivityToken> assets;
  std::vector<ActivityToken> collectibles;
  bool filterOutAssets = false;
  bool filterOutCollectibles = false;
};

// "0x" followed by two lower-case hexadecimal digits per byte: 42 characters.
std::string addressToHex(const Address& address);

// The filter as the backend reads it: enumerations as ordinals.
core::json::JsonNode activityFilterToJson(const ActivityFilter& filter);
core::json::JsonNode activityTokensToJson(const std::vector<ActivityToken>& tokens);

}  // namespace backend::activity
