#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace core::logging {

// Ordered; a statement passes a minimum when its level is at least that minimum.
enum class LogLevel : uint8_t {
  NONE = 0,
  TRACE = 1,
  DEBUG = 2,
  INFO = 3,
  NOTICE = 4,
  WARN = 5,
  ERROR = 6,
  FATAL = 7,
};

// "NONE" .. "FATAL".
std::string_view logLevelName(LogLevel level);

// Matches a level's text the way identifiers compare: the first character
// exactly, the rest without case and underscores ("DEBUG" and "Debug" match,
// "debug" does not).
std::optional<LogLevel> parseLogLevel(std::string_view text);

// The same, for a setting's text: any other text raises the ValueError
// "Invalid enum value: " followed by the text.
LogLevel logLevelFromText(std::string_view text);

// The three-letter label of a log line: "TRC" for NONE, TRACE and anything above FATAL.
std::string_view levelLabel(LogLevel level);

}  // namespace core::logging
