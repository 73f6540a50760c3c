#pragma once

// A chat's read counters, as the backend returns them when messages are marked read.

#include <cstdint>
#include <string>

#include "core/json/json_node.h"

namespace services::message {

struct SeenUnseenMessagesDto {
  std::string chatId;
  std::int64_t count = 0;
  std::int64_t countWithMentions = 0;
  bool seen = false;
};

// Each member taken only when it has its kind; a value that is not an object gives the defaults.
SeenUnseenMessagesDto toSeenUnseenMessagesDto(const core::json::JsonNode& json);

}  // namespace services::message
