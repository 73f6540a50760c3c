#pragma once

#include <cstdint>
#include <string>

#include "core/json/json_node.h"
#include "core/types/shared_enums.h"

namespace services::chat {

// A user's online status as the backend numbers it.
using StatusType = core::types::PresenceType;

// A contact's presence.
struct StatusUpdateDto {
  std::string publicKey;
  StatusType statusType = StatusType::Unknown;  // a number outside 0..4 gives Unknown
  std::uint64_t clock = 0;                      // the JSON integer taken as unsigned
  std::string text;
};

// A value that is not an object gives the defaults.
StatusUpdateDto toStatusUpdateDto(const core::json::JsonNode& json);

}  // namespace services::chat
