#pragma once

#include <cstdint>
#include <string>

#include "backend/signals/reading.h"

namespace services::chat {

struct StatusUpdateDto {
  std::string publicKey;
  std::int64_t statusType = 0;
  std::int64_t clock = 0;
  std::string text;
};

// A value that is not an object leaves the record at its defaults.
inline void toStatusUpdateDto(const core::json::JsonNode& json, StatusUpdateDto& out) {
  using namespace backend::signals;
  if (!json.is_object()) return;
  out.publicKey = optText(json, "publicKey");
  out.statusType = optInt(json, "statusType");
  out.clock = optInt(json, "clock");
  out.text = optText(json, "text");
}

}  // namespace services::chat
