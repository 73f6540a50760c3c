#include "core/json/conversions.h"

#include <cmath>

namespace core::json {

JsonNode floatToJson(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  return value;
}

JsonNode optionStringToJson(const std::optional<std::string>& text) {
  if (!text) return nullptr;
  return *text;
}

}  // namespace core::json
