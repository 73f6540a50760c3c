#pragma once

// The results of checking a channel's token permissions.

#include <map>
#include <string>
#include <vector>

#include "core/json/json_node.h"

namespace core::json {
struct JsonReader;
}

namespace services::chat {

// One entry per criterion of one permission, true when it is met.
struct CheckPermissionsResultDto {
  std::vector<bool> criteria;
};

// Whether a channel's view-only or view-and-post permissions are met, per permission id.
struct ViewOnlyOrViewAndPostPermissionsResponseDto {
  bool satisfied = false;
  std::map<std::string, CheckPermissionsResultDto> permissions;
};

struct CheckChannelPermissionsResponseDto {
  ViewOnlyOrViewAndPostPermissionsResponseDto viewOnlyPermissions;
  ViewOnlyOrViewAndPostPermissionsResponseDto viewAndPostPermissions;
};

// Chat id -> the checks of that channel (read by the community service's reader).
struct CheckAllChannelsPermissionsResponseDto {
  std::map<std::string, CheckChannelPermissionsResponseDto> channels;
};

// Each reader tolerates any input: what is not of the expected kind gives defaults.
CheckPermissionsResultDto toCheckPermissionsResultDto(const core::json::JsonNode& json);
ViewOnlyOrViewAndPostPermissionsResponseDto toViewOnlyOrViewAndPostPermissionsResponseDto(
    const core::json::JsonNode& json);
CheckChannelPermissionsResponseDto toCheckChannelPermissionsResponseDto(
    const core::json::JsonNode& json);
// The checks of an object from permission id to {"criteria": [...]} inside a text being read;
// any other kind gives none.
void readPermissionChecks(core::json::JsonReader& r,
                          std::map<std::string, CheckPermissionsResultDto>& checks);

// {"satisfied", "permissions": {id: {"criteria": [...]}}}, permissions in the table's order.
core::json::JsonNode permissionCheckResultToJson(
    const ViewOnlyOrViewAndPostPermissionsResponseDto& result);

}  // namespace services::chat
