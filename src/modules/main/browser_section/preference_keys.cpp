/*
 * Turns JSON text into the list of keys a purge should keep, or into nullopt when the text gives
 * no usable answer.
 */
#include "modules/main/browser_section/preference_keys.h"

#include "core/json/reading.h"
#include "global/text_helpers.h"

namespace modules::main::browser_section {

std::optional<std::vector<std::string>> validKeysOf(std::string_view validKeysJson) {
  std::vector<std::string> keys;
  if (validKeysJson.empty()) return keys;
  const auto parsed = core::json::parseSignalText(validKeysJson);
  if (!parsed || !parsed->is_array()) return std::nullopt;
  for (const auto& element : *parsed)
    if (element.is_string() && !global::isBlank(element.get<std::string>()))
      keys.push_back(element.get<std::string>());
  // The array [1, " "] ends here as nullopt, while [] returns an empty list.
  if (keys.empty() && !parsed->empty()) return std::nullopt;
  return keys;
}

}  // namespace modules::main::browser_section
