#pragma once

// What the channel permission check tasks hand back to the service, read as the backend's
// records are: a member of another kind gives an empty text.

#include <string>

#include "core/json/json_node.h"

namespace services::chat {

// The check's outcome; the check itself, under "response", is read only when `error` is empty.
struct PermissionCheckReply {
  std::string error;
  std::string communityId;
  std::string chatId;  // the one-channel check's only
};

PermissionCheckReply toPermissionCheckReply(const core::json::JsonNode& json);

}  // namespace services::chat
