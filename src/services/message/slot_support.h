#pragma once

// The "error" rule the message service's result slots share.

#include <string>

#include "backend/rpc.h"
#include "core/json/reading.h"

namespace services::message::detail {

// A result's "error" counts only when it is a non-empty text; it fails the slot then.
inline void throwIfError(const core::json::JsonNode& result) {
  if (std::string error = core::json::optText(result, "error"); !error.empty())
    throw backend::RpcException(error);
}

}  // namespace services::message::detail
