#include "services/community/dto/token_permission.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "core/json/reading.h"
#include "core/error.h"

namespace services::community {

using core::json::JsonNode;
using namespace core::json;

namespace {

std::int64_t parseChainId(const std::string& text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty())
    throw core::ValueError("invalid integer: " + text);
  return value;
}

std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// A contract id: a decimal chain id, a hyphen and at least one more piece.
bool isContractId(std::string_view text) {
  const auto hyphen = text.find('-');
  if (hyphen == std::string_view::npos) return false;
  const std::string_view chain = text.substr(0, hyphen);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(chain.data(), chain.data() + chain.size(), value);
  return error == std::errc() && end == chain.data() + chain.size() && !chain.empty();
}

template <class E>
E enumInRange(const JsonNode& json, std::string_view key, int last, E fallback) {
  const std::int64_t n = optInt(json, key);
  return n >= 0 && n <= last ? static_cast<E>(n) : fallback;
}

}  // namespace

std::map<std::int64_t, std::string> toContractAddresses(const JsonNode& json) {
  std::map<std::int64_t, std::string> addresses;
  if (!json.is_object()) return addresses;
  for (const auto& [chain, address] : json.items())
    addresses[parseChainId(chain)] = lowerCase(textOf(address));
  return addresses;
}

TokenCriteriaDto toTokenCriteriaDto(const JsonNode& json) {
  TokenCriteriaDto criteria;
  if (!json.is_object()) return criteria;
  criteria.amount = optText(json, "amount");
  criteria.amountInWei = optText(json, "amountInWei");
  criteria.decimals = optInt(json, "decimals");
  criteria.symbol = optText(json, "symbol");
  criteria.name = optText(json, "name");
  criteria.ensPattern = optText(json, "ens_pattern");
  criteria.type = enumInRange(json, "type", 5, core::types::TokenType::Native);
  if (const JsonNode* addresses = member(json, "contract_addresses"))
    criteria.contractAddresses = toContractAddresses(*addresses);
  if (const JsonNode* ids = member(json, "tokenIds"); ids != nullptr && ids->is_array()) {
    for (const JsonNode& id : *ids) criteria.tokenIds.push_back(textOf(id));
  }
  if (const JsonNode* key = member(json, "key")) {
    if (criteria.type == core::types::TokenType::ENS && key->is_string()) {
      criteria.ensPattern = textOf(*key);
    } else if (const std::string text = textOf(*key); !isContractId(text)) {
      criteria.symbol = text;
    }
  }
  return criteria;
}

CommunityTokenPermissionDto toCommunityTokenPermissionDto(const JsonNode& json) {
  CommunityTokenPermissionDto permission;
  if (!json.is_object()) return permission;
  permission.id = optText(json, "id");
  permission.isPrivate = optBool(json, "is_private");
  permission.type = enumInRange(json, "type", 6, TokenPermissionType::Unknown);
  permission.state = enumInRange(json, "state", 3, TokenPermissionState::Approved);
  if (const JsonNode* criteria = member(json, "token_criteria");
      criteria != nullptr && criteria->is_array()) {
    for (const JsonNode& element : *criteria)
      permission.tokenCriteria.push_back(toTokenCriteriaDto(element));
  }
  if (const JsonNode* ids = member(json, "chat_ids"); ids != nullptr && ids->is_array()) {
    for (const JsonNode& id : *ids) permission.chatIds.push_back(textOf(id));
  }
  if (const JsonNode* key = member(json, "key"); key != nullptr && key->is_string())
    permission.id = key->get<std::string>();
  return permission;
}

}  // namespace services::community
