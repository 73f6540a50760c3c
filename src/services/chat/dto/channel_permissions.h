#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/json/json_node.h"

namespace services::chat {

struct CheckPermissionsResultDto {
  std::vector<bool> criteria;
};

// Whether a channel's view-only or view-and-post permissions are met, per permission id.
struct ViewOnlyOrViewAndPostPermissionsResponseDto {
  bool satisfied = false;
  std::map<std::string, CheckPermissionsResultDto> permissions;
};

core::json::JsonNode permissionCheckResultToJson(
    const ViewOnlyOrViewAndPostPermissionsResponseDto& result);

}  // namespace services::chat
