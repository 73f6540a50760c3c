#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/logging/levels.h"
#include "core/logging/sink_filter.h"
#include "core/logging/values.h"
#include "core/streams/outputs.h"

namespace core::logging {

// A statement's own properties go through setProperty (any loggable value);
// the setters named after a value kind are the same for that kind.

// One sink's part of a statement: the calling thread's stream for that sink.
struct SinkRecord {
  streams::OutputStream* stream = nullptr;
  LogLevel level = LogLevel::NONE;
};

// One statement under construction, console first, file second.
struct LogRecord {
  std::array<SinkRecord, sinkCount> sinks{};
  bool consoleColours = false;
};

// The wall clock that stamps log lines.
struct WallTime {
  int64_t seconds = 0;  // since the Unix epoch, UTC
  int64_t nanoseconds = 0;
};
using WallClock = WallTime (*)();

WallTime systemWallTime();
// Replaces the clock (tests); null restores the system clock.
void setWallClock(WallClock clock);

// The calling thread's stream for a sink, made on its first use.
streams::OutputStream& threadSinkStream(int sink);

// Writes each accepted sink's start of line: label, time stamp, padded message, topics.
void beginLogRecord(LogRecord& r, LogLevel level, std::string_view topics, std::string_view message,
                    SinkMask mask);
void beginErrorLogRecord(LogRecord& r, std::string_view topics, std::string_view message,
                         SinkMask mask);
void beginWarnLogRecord(LogRecord& r, std::string_view topics, std::string_view message,
                        SinkMask mask);

// " key=" on each sink (coloured on a colour console), then the value, then the end.
void beginProperty(LogRecord& r, std::string_view key, SinkMask mask);
void endProperty(LogRecord& r, SinkMask mask);

template <class T>
void setProperty(LogRecord& r, std::string_view key, const T& value, SinkMask mask) {
  beginProperty(r, key, mask);
  streams::OutputStream* targets[2];
  int n = 0;
  for (int i = 0; i < sinkCount; ++i) {
    if (mask & (SinkMask{1} << i)) targets[n++] = r.sinks[i].stream;
  }
  ValueWriter w(targets, n);
  writeValue(w, value);
  endProperty(r, mask);
}

inline void setIntProperty(LogRecord& r, std::string_view key, int64_t value, SinkMask mask) {
  setProperty(r, key, value, mask);
}
inline void setStringProperty(LogRecord& r, std::string_view key, std::string_view value,
                              SinkMask mask) {
  setProperty(r, key, value, mask);
}
inline void setCStringProperty(LogRecord& r, std::string_view key, const char* value,
                               SinkMask mask) {
  setProperty(r, key, value, mask);
}
inline void setBoolProperty(LogRecord& r, std::string_view key, bool value, SinkMask mask) {
  setProperty(r, key, value, mask);
}
template <class E>
requires std::is_enum_v<E>
void setEnumProperty(LogRecord& r, std::string_view key, E value, SinkMask mask) {
  setProperty(r, key, value, mask);
}
inline void setDurationProperty(LogRecord& r, std::string_view key, std::chrono::nanoseconds value,
                                SinkMask mask) {
  setProperty(r, key, value, mask);
}
inline void setDateTimeProperty(LogRecord& r, std::string_view key, const DateTime& value,
                                SinkMask mask) {
  setProperty(r, key, value, mask);
}
inline void setStringListProperty(LogRecord& r, std::string_view key,
                                  const std::vector<std::string>& value, SinkMask mask) {
  setProperty(r, key, value, mask);
}
inline void setJsonProperty(LogRecord& r, std::string_view key,
                            const std::optional<nlohmann::ordered_json>& value, SinkMask mask) {
  setProperty(r, key, value, mask);
}

// Properties added to every record of a thread while a scope is open.
struct LogScopeBinding {
  void (*writer)(LogRecord& r, const LogScopeBinding& self, SinkMask mask) = nullptr;
};

struct LogScopeFrame {
  const LogScopeFrame* prev = nullptr;
  const LogScopeBinding* const* bindings = nullptr;
  int count = 0;
};

// The calling thread's most recent scope frame (null: none open).
const LogScopeFrame*& threadLogScope();

void writeDynamicScopeProperties(LogRecord& r, SinkMask mask);

// The 24-byte UTC stamp "YYYY-MM-DD HH:MM:SS.mmmZ" of a time, with the
// calling thread's cache of its first 17 bytes.
void writeTimestamp(streams::OutputStream& s, WallTime t);

}  // namespace core::logging
