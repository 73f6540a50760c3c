#pragma once

#include <string_view>

#include "backend/signals/signal.h"
#include "core/error.h"
#include "core/json/reading.h"

namespace backend::signals {

using core::json::JsonNode;

// A signal text that is not JSON.
MIRVOK_DECLARE_ERROR(InvalidSignalText, core::ValueError);

// Builds the typed record of a signal text in one reading: its "type" matched to a SignalType
// and its "event" read by that type's reader. Raises InvalidSignalText for a text that is not
// JSON, "Unknown signal received: <type>" for a type it does not know and "key not found:
// <name>" (or a format failure) for a malformed payload. An element of a list that cannot be
// read is logged and left out.
SignalPtr decodeText(std::string_view text);

// The same for a signal already read as a tree.
SignalPtr decode(const JsonNode& signal);

// The record of a tree's "event" read by the reader of `type`, whatever the tree's "type"
// says. For the types whose reader takes the event alone (not the wallet's nor the pairing's).
SignalPtr decodeEvent(SignalType type, const JsonNode& signal);

}  // namespace backend::signals
