#include "backend/collectibles/collectible_records.h"

namespace backend::collectibles {

using core::json::JsonNode;

JsonNode collectibleUniqueIdToJson(const std::vector<CollectibleUniqueID>& ids) {
  JsonNode out = JsonNode::array();
  for (const auto& id : ids) {
    JsonNode contract = JsonNode::object();
    contract["chainID"] = id.contractID.chainID;
    contract["address"] = id.contractID.address;
    JsonNode entry = JsonNode::object();
    entry["contractID"] = std::move(contract);
    entry["tokenID"] = core::types::toDecimal(id.tokenID);
    out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace backend::collectibles
