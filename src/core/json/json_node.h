#pragma once

#include <nlohmann/json.hpp>

namespace core::json {

// The program's JSON document type: object members keep their insertion order,
// which is the order requests are written in.
using JsonNode = nlohmann::ordered_json;

}  // namespace core::json
