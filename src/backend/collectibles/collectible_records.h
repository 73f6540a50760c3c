#pragma once

// Collectible ids and owners as the wallet exchanges them with the backend.

#include <cstdint>
#include <string>
#include <vector>

#include "core/json/json_node.h"
#include "core/types/uint256.h"

namespace backend::collectibles {

struct ContractID {
  std::int64_t chainID = 0;
  std::string address;
};

struct CollectibleUniqueID {
  ContractID contractID;
  core::types::UInt256 tokenID;
};

struct CollectibleBalance {
  core::types::UInt256 tokenId;
  core::types::UInt256 balance;
};

struct CollectibleOwner {
  std::string address;
  std::vector<CollectibleBalance> balances;
};

// Token ids as decimal text.
core::json::JsonNode collectibleUniqueIdToJson(const std::vector<CollectibleUniqueID>& ids);

}  // namespace backend::collectibles
