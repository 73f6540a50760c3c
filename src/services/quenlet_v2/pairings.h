#pragma once

// The card library's pairings file, which the client only reads: one JSON
// object with a member per paired card, named by the card's instance UID and
// holding {"key", "index"}.

#include <string>
#include <string_view>

#include "core/json/json_node.h"

namespace services::quenlet_v2 {

// The whole file as one JSON object; raises when it cannot be read, is not
// JSON or is not an object.
core::json::JsonNode readPairingsFile(const std::string& path);

// True when the file holds a usable pairing (a non-empty key, an index of 0
// or more) for the card: the member named exactly as the UID, else the first
// whose name equals it with ASCII letters in any case. Never fails: any
// problem with the file answers false.
bool hasPairingIn(const std::string& path, std::string_view instanceUid);

}  // namespace services::quenlet_v2
