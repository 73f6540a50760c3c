#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace core::config {

// A truth value: empty is true; otherwise, with ASCII capitals lowered and
// underscores removed, true/yes/y/on/1 or false/no/n/off/0. Raises core::ValueError.
bool parseBoolValue(std::string_view text);

// A signed 64-bit decimal: optional sign, then digits, underscores after any
// digit ignored. Raises core::ValueError.
std::int64_t parseIntValue(std::string_view text);

// "MIRVOK_RUNTIME_" + the option name in ASCII capitals, dashes and spaces as underscores.
std::string envVarName(std::string_view optionName);

// The completer of every option: no value candidates.
std::vector<std::string> noCompletions(std::string_view prefix);

// ASCII letters compared without regard to case, underscores in either text skipped.
bool equalsIgnoringStyle(std::string_view a, std::string_view b);
// The same comparison, true when `prefix` is used up on the start of `text`.
bool startsWithIgnoringStyle(std::string_view text, std::string_view prefix);

}  // namespace core::config
