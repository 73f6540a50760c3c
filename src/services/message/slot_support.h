#pragma once

// What the message service's result slots share: the "error" rule and the failure record.

#include <exception>
#include <string>
#include <string_view>

#include "backend/rpc.h"
#include "core/json/reading.h"
#include "core/logging/log.h"

namespace services::message::detail {

// A result's "error" counts only when it is a non-empty text; it fails the slot then.
inline void throwIfError(const core::json::JsonNode& result) {
  if (std::string error = core::json::optText(result, "error"); !error.empty())
    throw backend::RpcException(error);
}

// The ERROR record "error: " of a failed slot, the failure's text under `descriptionKey`.
inline void logSlotFailure(std::string_view procName, const std::exception& error,
                           std::string_view descriptionKey = "errDesription") {
  LOG_ERROR(core::logging::topics::messagesService, "error: ", "procName", procName, "errName",
            backend::failureKind(error), descriptionKey, backend::failureText(error));
}

}  // namespace services::message::detail
