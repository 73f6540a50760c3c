/*
 * Builds log lines in two memory streams per thread, one for the console and one for the file.
 * beginLogRecord puts the streams into the record and writes the start of the line, each property
 * is then appended between beginProperty and endProperty, and endLogRecord writes the finished
 * line out. Later calls may only name sinks in their mask that beginLogRecord was given, because
 * the stream pointer of the others is still null. The streams, the time stamp cache and the scope
 * chain are thread-local and so need no lock.
 */
#include "core/logging/log_record.h"

#include <fmt/format.h>

#include <atomic>
#include <ctime>
#include <memory>

#include "core/error.h"
#include "core/logging/log_output.h"

namespace core::logging {
namespace {

using streams::OutputStream;
using streams::writeByte;
using streams::writeString;

constexpr size_t kMessageWidth = 42;
// Must hold kMessageWidth spaces: a shorter literal would still compile and pad the line with NUL
// bytes.
constexpr char kSpaces[kMessageWidth + 1] = "                                          ";

// ESC [ <code> m for each level; bright colours are the base code plus 60.
constexpr std::string_view kLevelColour[8] = {
    "\x1b[37m", "\x1b[37m", "\x1b[90m", "\x1b[96m", "\x1b[35m", "\x1b[33m", "\x1b[91m", "\x1b[31m",
};
constexpr std::string_view kReset = "\x1b[0m";
constexpr std::string_view kBold = "\x1b[1m";
constexpr std::string_view kTopicsValueColour = "\x1b[93m";
constexpr std::string_view kValueColour = "\x1b[94m";

// A level outside the table gets the first colour instead of reading past the end.
std::string_view levelColour(LogLevel level) {
  const auto i = static_cast<size_t>(level);
  return i < 8 ? kLevelColour[i] : kLevelColour[0];
}

std::atomic<WallClock> wallClock{nullptr};

// The text has no terminating NUL, so it is always written by its size.
struct TimestampCache {
  int64_t minute = 0;
  bool valid = false;
  char text[17] = {};
};

thread_local TimestampCache timestampCache;
thread_local const LogScopeFrame* scopeHead = nullptr;
thread_local std::unique_ptr<OutputStream> sinkStreams[sinkCount];

// Rounds down, also below zero, so a time before 1970 keeps its seconds in 0 to 59: -1 / 60 is 0,
// less 1 gives minute -1 and second 59.
int64_t floorDiv(int64_t a, int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

void putTwoDigits(OutputStream& s, int64_t v) {
  writeByte(s, static_cast<char>('0' + v / 10));
  writeByte(s, static_cast<char>('0' + v % 10));
}

void beginSink(LogRecord& r, int sink, LogLevel level, std::string_view topics,
               std::string_view message, bool colours, WallTime now) {
  OutputStream& s = threadSinkStream(sink);
  // Whatever a failed statement left behind is not part of this line.
  streams::discardOutput(s);
  // The level is kept because beginProperty colours the keys with it.
  r.sinks[sink] = SinkRecord{&s, level};
  if (colours) {
    writeString(s, levelColour(level));
    writeString(s, levelLabel(level));
    writeString(s, kReset);
  } else {
    writeString(s, levelLabel(level));
  }
  writeByte(s, ' ');
  writeTimestamp(s, now);
  writeByte(s, ' ');
  if (colours) writeString(s, kBold);
  writeString(s, message);
  // A 30-byte message gets 12 spaces; one of 42 bytes or more is written whole, and the check
  // keeps the unsigned subtraction from wrapping.
  if (message.size() < kMessageWidth)
    streams::writeBytes(s, kSpaces, kMessageWidth - message.size());
  if (colours) writeString(s, kReset);
  if (!topics.empty()) {
    if (colours) {
      writeByte(s, ' ');
      writeString(s, levelColour(level));
      writeString(s, "topics");
      writeString(s, kReset);
      writeByte(s, '=');
      writeString(s, kTopicsValueColour);
      writeByte(s, '"');
      writeString(s, topics);
      writeByte(s, '"');
      writeString(s, kReset);
    } else {
      writeString(s, " topics=\"");
      writeString(s, topics);
      writeByte(s, '"');
    }
  }
}

}  // namespace

WallTime systemWallTime() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return WallTime{static_cast<int64_t>(ts.tv_sec), static_cast<int64_t>(ts.tv_nsec)};
}

void setWallClock(WallClock clock) {
  wallClock.store(clock);
}

// The index is not checked and must be below sinkCount.
OutputStream& threadSinkStream(int sink) {
  auto& slot = sinkStreams[sink];
  if (!slot) slot = std::make_unique<OutputStream>(streams::newMemoryOutputStream());
  return *slot;
}

void writeTimestamp(OutputStream& s, WallTime t) {
  const int64_t minute = floorDiv(t.seconds, 60);
  TimestampCache& cache = timestampCache;
  if (!cache.valid || cache.minute != minute) {
    const std::time_t seconds = static_cast<std::time_t>(minute * 60);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    const auto out = fmt::format_to_n(cache.text, sizeof cache.text,
                                      "{:04}-{:02}-{:02} {:02}:{:02}:", tm.tm_year + 1900,
                                      tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min);
    // out.size is the untruncated length, so a five-digit year gives 18. The text is already
    // overwritten by then, and the cache must not pass it off as the old minute's.
    if (out.size != sizeof cache.text) {
      cache.valid = false;
      throw core::ValueError("time stamp is not 17 bytes long");
    }
    cache.minute = minute;
    cache.valid = true;
  }
  streams::writeBytes(s, cache.text, sizeof cache.text);
  putTwoDigits(s, t.seconds - minute * 60);
  writeByte(s, '.');
  // The fraction is cut, not rounded: 987654321 ns gives 9 here, then 987 % 100 = 87, so ".987".
  writeByte(s, static_cast<char>('0' + t.nanoseconds / 100'000'000));
  putTwoDigits(s, t.nanoseconds / 1'000'000 % 100);
  writeByte(s, 'Z');
}

void beginLogRecord(LogRecord& r, LogLevel level, std::string_view topics, std::string_view message,
                    SinkMask mask) {
  const WallClock clock = wallClock.load(std::memory_order_relaxed);
  // The clock is read once, so both sinks show the same time.
  const WallTime now = clock != nullptr ? clock() : systemWallTime();
  // Held for the whole record, so a console switched midway cannot leave a colour without its
  // reset.
  r.consoleColours = consoleColours();
  if (mask & consoleSinkBit) beginSink(r, 0, level, topics, message, r.consoleColours, now);
  if (mask & fileSinkBit) beginSink(r, 1, level, topics, message, false, now);
}

void beginErrorLogRecord(LogRecord& r, std::string_view topics, std::string_view message,
                         SinkMask mask) {
  beginLogRecord(r, LogLevel::ERROR, topics, message, mask);
}

void beginWarnLogRecord(LogRecord& r, std::string_view topics, std::string_view message,
                        SinkMask mask) {
  beginLogRecord(r, LogLevel::WARN, topics, message, mask);
}

void beginProperty(LogRecord& r, std::string_view key, SinkMask mask) {
  if (mask & consoleSinkBit) {
    OutputStream& s = *r.sinks[0].stream;
    writeByte(s, ' ');
    if (r.consoleColours) {
      writeString(s, levelColour(r.sinks[0].level));
      writeString(s, key);
      writeString(s, kReset);
      writeByte(s, '=');
      writeString(s, kValueColour);
    } else {
      writeString(s, key);
      writeByte(s, '=');
    }
  }
  if (mask & fileSinkBit) {
    OutputStream& s = *r.sinks[1].stream;
    writeByte(s, ' ');
    writeString(s, key);
    writeByte(s, '=');
  }
}

// Closes the value colour that beginProperty opened; the file line has none.
void endProperty(LogRecord& r, SinkMask mask) {
  if ((mask & consoleSinkBit) && r.consoleColours) writeString(*r.sinks[0].stream, kReset);
}

const LogScopeFrame*& threadLogScope() {
  return scopeHead;
}

// Goes from the innermost scope outwards; a key bound in two scopes is written twice.
void writeDynamicScopeProperties(LogRecord& r, SinkMask mask) {
  for (const LogScopeFrame* frame = scopeHead; frame != nullptr; frame = frame->prev) {
    for (int i = 0; i < frame->count; ++i) {
      const LogScopeBinding& binding = *frame->bindings[i];
      binding.writer(r, binding, mask);
    }
  }
}

}  // namespace core::logging
