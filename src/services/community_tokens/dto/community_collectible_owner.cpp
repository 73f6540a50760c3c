/*
 * Turns holder records into a JSON array with one object per holder, in the order given, so that a
 * worker task can put them into its answer.
 */
#include "services/community_tokens/dto/community_collectible_owner.h"

namespace services::community_tokens {

using core::json::JsonNode;

JsonNode collectibleOwnersToJson(const std::vector<CommunityCollectibleOwner>& owners) {
  JsonNode out = JsonNode::array();
  for (const auto& owner : owners) {
    JsonNode entry = JsonNode::object();
    entry["contactId"] = owner.contactId;
    entry["name"] = owner.name;
    entry["imageSource"] = owner.imageSource;
    if (owner.collectibleOwner) {
      JsonNode holder = JsonNode::object();
      holder["ownerAddress"] = owner.collectibleOwner->address;
      JsonNode balances = JsonNode::array();
      for (const auto& balance : owner.collectibleOwner->balances) {
        JsonNode item = JsonNode::object();
        // Token ids and balances are 256 bits wide, more than many JSON readers keep exactly as a
        // number, hence the text.
        item["tokenId"] = core::types::toDecimal(balance.tokenId);
        item["balance"] = core::types::toDecimal(balance.balance);
        balances.push_back(std::move(item));
      }
      holder["tokenBalances"] = std::move(balances);
      entry["collectibleOwner"] = std::move(holder);
    } else {
      // The key is present even without an owner record, so a reader can tell null from an owner
      // with no balances.
      entry["collectibleOwner"] = nullptr;
    }
    out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace services::community_tokens
