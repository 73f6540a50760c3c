#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/logging/levels.h"

namespace app {

// "app_yyyyMMdd_HHmmss.log" for the given moment in the local time zone.
std::string logFileName(std::chrono::system_clock::time_point startTime);

// The start-up level of the LOG_LEVEL text: "DEBUG", "DE_BUG" and "Debug" all give DEBUG; any
// text that names no level (the empty text included) gives INFO.
core::logging::LogLevel startupLogLevel(std::string_view text);

// Opens this run's log file in the log folder and sets both outputs to the LOG_LEVEL option's
// level. A file that cannot be opened leaves the run with the console only.
void prepareLogging();

// A QML message starts with its source position ("<file>:12:5: text"): with a non-empty file
// text the file prefix is cut and every further run of digits and colons ending in a colon
// (with the blanks after it) is removed. Any other message comes back unchanged.
std::string cleanQtMessage(std::string_view message, std::string_view file);

// Qt's message handler: every message becomes a record under the topic "qt". Callable from
// any thread; nothing escapes it.
extern "C" void handleQtMessage(int32_t type, const char* message, const char* category,
                                const char* file, const char* function, int32_t line);

// Follows the node's log level: DEBUG switches both outputs to DEBUG, any other level to INFO.
void onNodeLogLevelUpdated(core::logging::LogLevel level);

}  // namespace app
