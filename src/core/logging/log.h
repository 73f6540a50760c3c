#pragma once

// The one header every log site includes:
//   LOG_INFO(topics::chatService, "message", "key1", value1, "key2", value2);
//   LOG_WARN(noTopic, "message");
// Values are evaluated only when a sink accepts the statement; a statement never
// throws to its caller (a failure is reported on standard error).

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

#include "core/logging/call_site.h"
#include "core/logging/levels.h"
#include "core/logging/log_output.h"
#include "core/logging/log_record.h"
#include "core/logging/quiet_failures.h"
#include "core/logging/sink_filter.h"
#include "core/logging/topics.h"
#include "core/logging/values.h"

namespace core::logging::detail {

constexpr std::string_view topicName(NoTopic) {
  return {};
}
constexpr std::string_view topicName(const Topic& topic) {
  return topic.name;
}

// A statement's message is a constant text; a temporary string would not outlive
// the statement's failure report.
template <size_t N>
constexpr std::string_view messageText(const char (&message)[N]) {
  return message;
}
constexpr std::string_view messageText(const char* message) {
  return message;
}
constexpr std::string_view messageText(std::string_view message) {
  return message;
}
void messageText(std::string&&) = delete;

struct StatementSite {
  LogLevel level;
  std::string_view topics;
  std::string_view message;
  std::string_view file;  // "<source>:<line>"
};

// Opens the log file when needed, writes the starts of line, "tid" and
// "file". Returns the sinks still to write (the file sink drops out when the
// log file cannot be opened).
SinkMask beginStatement(LogRecord& r, SinkMask mask, const StatementSite& site);
void finishStatement(LogRecord& r, SinkMask mask);
// Reports a statement that raised and drops what it had written.
void failStatement(std::string_view message, const std::exception& error) noexcept;

inline void writeProperties(LogRecord&, SinkMask) {}

template <class K, class V, class... Rest>
void writeProperties(LogRecord& r, SinkMask mask, const K& key, const V& value,
                     const Rest&... rest) {
  setProperty(r, std::string_view(key), value, mask);
  writeProperties(r, mask, rest...);
}

template <class... Args>
void logStatement(SinkMask mask, const StatementSite& site, const Args&... args) {
  static_assert(sizeof...(Args) % 2 == 0, "log properties come as key, value pairs");
  LogRecord r;
  mask = beginStatement(r, mask, site);
  if (mask == 0) return;
  writeProperties(r, mask, args...);
  finishStatement(r, mask);
}

}  // namespace core::logging::detail

namespace core::logging {

// A statement written by a helper on its caller's behalf: "file" names `where`, the caller's
// line, and the values are already computed. Like the macros, it never throws.
template <class TopicT, class... Args>
void logAt(LogLevel level, const TopicT& topic, std::string_view message,
           const core::logging::CallSite& where, const Args&... args) {
  level = statementLevel(level);
  const SinkMask mask = sinkMask(level, topic);
  if (mask == 0) [[likely]]
    return;
  try {
    const std::string_view path = where.file_name();
    const std::string file =
        std::string(path.substr(path.find_last_of('/') + 1)) + ":" + std::to_string(where.line());
    detail::logStatement(mask, {level, detail::topicName(topic), message, file}, args...);
  } catch (const std::exception& error) {
    detail::failStatement(message, error);
  }
}

}  // namespace core::logging

#define MIRVOK_LOG_STR2(x) #x
#define MIRVOK_LOG_STR(x) MIRVOK_LOG_STR2(x)

#define MIRVOK_LOG(mirvokLevel, mirvokTopic, mirvokMessage, ...)                                   \
  do {                                                                                             \
    const ::core::logging::LogLevel mirvokLogLevel = ::core::logging::statementLevel(mirvokLevel); \
    const ::core::logging::SinkMask mirvokLogMask =                                                \
        ::core::logging::sinkMask(mirvokLogLevel, mirvokTopic);                                    \
    if (mirvokLogMask != 0) [[unlikely]] {                                                         \
      const ::core::logging::detail::StatementSite mirvokLogSite{                                  \
          mirvokLogLevel, ::core::logging::detail::topicName(mirvokTopic),                         \
          ::core::logging::detail::messageText(mirvokMessage),                                     \
          __FILE_NAME__ ":" MIRVOK_LOG_STR(__LINE__)};                                             \
      try {                                                                                        \
        ::core::logging::detail::logStatement(mirvokLogMask,                                       \
                                              mirvokLogSite __VA_OPT__(, ) __VA_ARGS__);           \
      } catch (const std::exception& mirvokLogError) {                                             \
        ::core::logging::detail::failStatement(mirvokLogSite.message, mirvokLogError);             \
      }                                                                                            \
    }                                                                                              \
  } while (false)

#define LOG_TRACE(topic, ...) MIRVOK_LOG(::core::logging::LogLevel::TRACE, topic, __VA_ARGS__)
#define LOG_DEBUG(topic, ...) MIRVOK_LOG(::core::logging::LogLevel::DEBUG, topic, __VA_ARGS__)
#define LOG_INFO(topic, ...) MIRVOK_LOG(::core::logging::LogLevel::INFO, topic, __VA_ARGS__)
#define LOG_NOTICE(topic, ...) MIRVOK_LOG(::core::logging::LogLevel::NOTICE, topic, __VA_ARGS__)
#define LOG_WARN(topic, ...) MIRVOK_LOG(::core::logging::LogLevel::WARN, topic, __VA_ARGS__)
#define LOG_ERROR(topic, ...) MIRVOK_LOG(::core::logging::LogLevel::ERROR, topic, __VA_ARGS__)
#define LOG_FATAL(topic, ...) MIRVOK_LOG(::core::logging::LogLevel::FATAL, topic, __VA_ARGS__)
