#pragma once

#include <string_view>

#include "core/json/json_node.h"

namespace services::community {

// The members a new community's request starts with, created here or imported from Discord:
// "Membership", the texts, "ensOnly" false, the tags ("[]" for none), the logo's local path and
// crop edges, and the two flags.
core::json::JsonNode newCommunityRequest(std::string_view name, std::string_view description,
                                         std::string_view introMessage,
                                         std::string_view outroMessage, int access,
                                         std::string_view color, std::string_view tags,
                                         std::string_view imageUrl, int aX, int aY, int bX, int bY,
                                         bool historyArchiveSupportEnabled,
                                         bool pinMessageAllMembersEnabled);

}  // namespace services::community
