/*
 * Turns an ActivityFilter into the JSON object that the session calls send. The filter writer
 * builds each nested object or list first and moves it into place, and uses the token writer for
 * both assets and collectibles. Every member of the filter is written, even when empty or false;
 * only a token's address and id can be left out.
 */
#include "backend/activity/activity_filter.h"

#include "core/json/conversions.h"

namespace backend::activity {

using core::json::JsonNode;
using core::json::ordinal;

std::string addressToHex(const Address& address) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string text = "0x";
  text.reserve(2 + 2 * address.size());
  for (const std::uint8_t byte : address) {
    // High half first, so the byte 0xAB gives digits[10] and digits[11], "ab".
    text.push_back(digits[byte >> 4]);
    text.push_back(digits[byte & 0x0F]);
  }
  return text;
}

JsonNode activityTokensToJson(const std::vector<ActivityToken>& tokens) {
  JsonNode out = JsonNode::array();
  for (const auto& token : tokens) {
    JsonNode entry = JsonNode::object();
    entry["tokenType"] = ordinal(token.tokenType);
    entry["chainId"] = token.chainId;
    // An absent address or id leaves its key out altogether instead of sending null.
    if (token.address) entry["address"] = addressToHex(*token.address);
    if (token.tokenId) entry["tokenId"] = *token.tokenId;
    out.push_back(std::move(entry));
  }
  return out;
}

JsonNode activityFilterToJson(const ActivityFilter& filter) {
  JsonNode out = JsonNode::object();
  JsonNode period = JsonNode::object();
  period["startTimestamp"] = filter.period.startTimestamp;
  period["endTimestamp"] = filter.period.endTimestamp;
  out["period"] = std::move(period);
  JsonNode types = JsonNode::array();
  // The position in the enumeration is what goes out, Bridge as 4, so reordering the enumerators
  // changes the request.
  for (const auto type : filter.types) types.push_back(ordinal(type));
  out["types"] = std::move(types);
  JsonNode statuses = JsonNode::array();
  for (const auto status : filter.statuses) statuses.push_back(ordinal(status));
  out["statuses"] = std::move(statuses);
  JsonNode counterparties = JsonNode::array();
  for (const auto& address : filter.counterpartyAddresses) counterparties.push_back(address);
  out["counterpartyAddresses"] = std::move(counterparties);
  out["assets"] = activityTokensToJson(filter.assets);
  out["collectibles"] = activityTokensToJson(filter.collectibles);
  out["filterOutAssets"] = filter.filterOutAssets;
  out["filterOutCollectibles"] = filter.filterOutCollectibles;
  return out;
}

}  // namespace backend::activity
