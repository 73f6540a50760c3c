#pragma once

// Collectible ids and owners as the wallet exchanges them with the backend.

#include <cstdint>
#include <string>
#include <vector>

#include "global/uint256.h"

namespace backend::collectibles {

struct ContractID {
  std::int64_t chainID = 0;
  std::string address;
};

struct CollectibleUniqueID {
  ContractID contractID;
  global::UInt256 tokenID;
};

struct CollectibleBalance {
  global::UInt256 tokenId;
  global::UInt256 balance;
};

struct CollectibleOwner {
  std::string address;
  std::vector<CollectibleBalance> balances;
};

}  // namespace backend::collectibles
