#pragma once

#include "core/json/reading.h"
#include "backend/signals/signal.h"

namespace backend::signals {

using core::json::JsonNode;

// Builds the typed record of a parsed signal: its "type" matched to a SignalType and its
// "event" read by that type's rules. Raises "Unknown signal received: <type>" for a type it
// does not know and "key not found: <name>" (or a format failure) for a malformed payload.
SignalPtr decode(const JsonNode& signal);

}  // namespace backend::signals
