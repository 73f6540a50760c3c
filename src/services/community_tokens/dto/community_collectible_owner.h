#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend/collectibles/collectible_records.h"
#include "core/json/json_node.h"

namespace services::community_tokens {

// One holder of a community asset or collectible.
struct CommunityCollectibleOwner {
  std::string contactId;    // the member's public key; empty for an address of no member
  std::string name;         // the member's display name
  std::string imageSource;  // the member's thumbnail URL
  std::shared_ptr<backend::collectibles::CollectibleOwner> collectibleOwner;
};

// Balances as decimal text; a holder without its owner record has null there.
core::json::JsonNode collectibleOwnersToJson(const std::vector<CommunityCollectibleOwner>& owners);

}  // namespace services::community_tokens
