#pragma once

// The community service's reader of an all-channels permission check.

#include "core/json/json_node.h"
#include "services/chat/dto/channel_permissions.h"

namespace services::community {

// The "channels" object of `json`, one entry per member in order, each read as one channel's
// check; anything else (no object, no object "channels") gives the empty table.
chat::CheckAllChannelsPermissionsResponseDto toCheckAllChannelsPermissionsResponseDto(
    const core::json::JsonNode& json);

}  // namespace services::community
