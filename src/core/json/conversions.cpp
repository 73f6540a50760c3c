#include "core/json/conversions.h"

namespace core::json {

JsonNode optionStringToJson(const std::optional<std::string>& text) {
  if (!text) return nullptr;
  return *text;
}

}  // namespace core::json
