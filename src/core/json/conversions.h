#pragma once

// Pieces every record's JSON tree uses. The trees keep insertion order, so each
// record's conversion (beside the record) writes its members in a fixed order;
// enumerations are written as their ordinals.

#include <cstdint>
#include <optional>
#include <string>

#include "core/json/json_node.h"

namespace core::json {

template <class E>
constexpr std::int64_t ordinal(E value) {
  return static_cast<std::int64_t>(value);
}

// A finite number as itself; NaN and the infinities, which JSON cannot hold, as the texts
// "nan", "inf" and "-inf".
JsonNode floatToJson(double value);

// An absent text is null.
JsonNode optionStringToJson(const std::optional<std::string>& text);

}  // namespace core::json
