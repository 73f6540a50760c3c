#include "services/chat/dto/channel_permissions.h"

namespace services::chat {

using core::json::JsonNode;

JsonNode permissionCheckResultToJson(const ViewOnlyOrViewAndPostPermissionsResponseDto& result) {
  JsonNode out = JsonNode::object();
  out["satisfied"] = result.satisfied;
  JsonNode permissions = JsonNode::object();
  for (const auto& [id, check] : result.permissions) {
    JsonNode criteria = JsonNode::array();
    for (const bool met : check.criteria) criteria.push_back(met);
    JsonNode entry = JsonNode::object();
    entry["criteria"] = std::move(criteria);
    permissions[id] = std::move(entry);
  }
  out["permissions"] = std::move(permissions);
  return out;
}

}  // namespace services::chat
