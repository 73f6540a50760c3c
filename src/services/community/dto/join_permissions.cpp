#include "services/community/dto/join_permissions.h"

#include "core/json/reading.h"

namespace services::community {

using core::json::JsonNode;
using namespace core::json;

CheckPermissionsToJoinResponseDto toCheckPermissionsToJoinResponseDto(const JsonNode& json) {
  CheckPermissionsToJoinResponseDto out;
  if (!json.is_object()) return out;
  out.satisfied = optBool(json, "satisfied");
  if (const JsonNode* combinations = member(json, "validCombinations");
      combinations != nullptr && combinations->is_array()) {
    for (const JsonNode& element : *combinations) {
      AccountChainIDsCombinationDto& combination = out.validCombinations.emplace_back();
      if (!element.is_object()) continue;
      combination.address = optText(element, "address");
      if (const JsonNode* chains = member(element, "chainIds");
          chains != nullptr && chains->is_array())
        for (const JsonNode& chain : *chains) combination.chainIds.push_back(intOf(chain));
    }
  }
  if (const JsonNode* permissions = member(json, "permissions");
      permissions != nullptr && permissions->is_object()) {
    for (const auto& [id, value] : permissions->items())
      out.permissions[id] = chat::toCheckPermissionsResultDto(value);
  }
  return out;
}

}  // namespace services::community
