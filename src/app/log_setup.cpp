/*
 * Sets up the run's log file and level, and turns Qt messages into log records. prepareLogging
 * reads the published configuration, so that must be ready first. handleQtMessage cleans the text,
 * maps Qt's type number to a level and logs through logQt. onNodeLogLevelUpdated replaces the
 * minimum levels that prepareLogging set.
 */
#include "app/log_setup.h"

#include <fmt/format.h>
#include <re2/re2.h>

#include <ctime>
#include <exception>

#include "core/config/runtime_values.h"
#include "core/logging/log.h"
#include "core/logging/log_output.h"

namespace app {

namespace logging = core::logging;

std::string logFileName(std::chrono::system_clock::time_point startTime) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(startTime);
  std::tm local{};
  localtime_r(&seconds, &local);
  // tm_year counts from 1900 and tm_mon from 0, so the values 124, 2 and 5 print as 20240305.
  return fmt::format("app_{:04}{:02}{:02}_{:02}{:02}{:02}.log", local.tm_year + 1900,
                     local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

logging::LogLevel startupLogLevel(std::string_view text) {
  // Text that parseLogLevel gives no level for falls back to INFO.
  return logging::parseLogLevel(text).value_or(logging::LogLevel::INFO);
}

void prepareLogging() {
  const auto& config = core::config::published();
  // The name is appended directly, so logsDir has to end in a slash.
  const std::string path = config.logsDir + logFileName(std::chrono::system_clock::now());
  // On failure the run keeps the console; setLogFile has already said why on standard error.
  logging::setLogFile(path);
  const logging::LogLevel level = startupLogLevel(config.logLevel);
  logging::setMinLevels(level, level);
}

std::string cleanQtMessage(std::string_view message, std::string_view file) {
  if (file.empty() || !message.starts_with(file)) return std::string(message);
  // With file "a.qml", the message "a.qml:12:5: oops" first loses the file name, then ":12:5: ",
  // which leaves "oops".
  static const re2::RE2 position(R"([0-9:]+:\s*)");
  std::string rest(message.substr(file.size()));
  re2::RE2::GlobalReplace(&rest, position, "");
  return rest;
}

namespace {

struct QtLevel {
  logging::LogLevel level;
  const char* message;
};

// The numbers are those of Qt's QtMsgType, where info came after fatal as 4, so they don't rise
// with severity.
QtLevel qtLevel(int32_t type) {
  switch (type) {
    case 0:
      return {logging::LogLevel::DEBUG, "qt message"};
    case 1:
      return {logging::LogLevel::WARN, "qt warning"};
    case 2:
      return {logging::LogLevel::ERROR, "qt error"};
    case 3:
      return {logging::LogLevel::FATAL, "qt fatal error"};
    case 4:
      return {logging::LogLevel::INFO, "qt message"};
    default:
      return {logging::LogLevel::WARN, "qt message of unknown type"};
  }
}

// A string_view must not be built from a null pointer, so null becomes empty text.
std::string_view orEmpty(const char* text) {
  return text == nullptr ? std::string_view() : std::string_view(text);
}

template <class... P>
void logQt(logging::LogLevel level, const char* message, const P&... properties) {
  switch (level) {
    case logging::LogLevel::DEBUG:
      LOG_DEBUG(logging::topics::qt, message, properties...);
      break;
    case logging::LogLevel::INFO:
      LOG_INFO(logging::topics::qt, message, properties...);
      break;
    case logging::LogLevel::ERROR:
      LOG_ERROR(logging::topics::qt, message, properties...);
      break;
    case logging::LogLevel::FATAL:
      LOG_FATAL(logging::topics::qt, message, properties...);
      break;
    // WARN has no case of its own and is logged here.
    default:
      LOG_WARN(logging::topics::qt, message, properties...);
      break;
  }
}

}  // namespace

extern "C" void handleQtMessage(int32_t type, const char* message, const char* category,
                                const char* file, const char* /*function*/, int32_t line) {
  // No exception may leave a C callback, so a failure is reported instead.
  try {
    const std::string_view fileText = orEmpty(file);
    const std::string text = cleanQtMessage(orEmpty(message), fileText);
    const std::string position = fmt::format("{}:{}", fileText, line);
    const std::string categoryText(orEmpty(category));
    const QtLevel chosen = qtLevel(type);
    // The record carries the thread already (its "tid" property).
    if (type >= 0 && type <= 4) {
      logQt(chosen.level, chosen.message, "category", categoryText, "file", position, "text", text);
    } else {
      // An unknown type keeps its number: 7 is logged as a warning with messageType 7.
      logQt(chosen.level, chosen.message, "messageType", static_cast<int64_t>(type), "category",
            categoryText, "file", position, "text", text);
    }
  } catch (const std::exception& error) {
    logging::reportLogFailure("qt message", &error);
  } catch (...) {
    logging::reportLogFailure("qt message", nullptr);
  }
}

void onNodeLogLevelUpdated(logging::LogLevel level) {
  // Every level but DEBUG becomes INFO, so a node set to ERROR doesn't hide the client's INFO
  // records.
  const logging::LogLevel chosen =
      level == logging::LogLevel::DEBUG ? logging::LogLevel::DEBUG : logging::LogLevel::INFO;
  logging::setMinLevels(chosen, chosen);
}

}  // namespace app
