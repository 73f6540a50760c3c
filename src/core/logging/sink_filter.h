#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string_view>

#include "core/logging/levels.h"

namespace core::logging {

// Bit 0: the console sink, bit 1: the file sink.
using SinkMask = unsigned;
inline constexpr SinkMask consoleSinkBit = 1;
inline constexpr SinkMask fileSinkBit = 2;
inline constexpr int sinkCount = 2;

// The filter state of one sink. Only minLevel changes during a run.
struct LogSinkState {
  std::atomic<bool> disabled{false};
  std::atomic<LogLevel> minLevel{LogLevel::NONE};
  // While above 0 the sink accepts nothing.
  std::atomic<int64_t> enabledTopics{0};
  // While above 0 the sink accepts only topics in the Required state, and
  // only while the counter is 1.
  std::atomic<int64_t> requiredTopics{0};
};

// Console first, file second.
inline constinit std::array<LogSinkState, sinkCount> logSinks{};

enum class TopicState : uint8_t {
  Normal = 0,
  Disabled = 1,
  Required = 2,
  Blocked = 3,
};

// One topic's settings for one sink; logLevel NONE: the sink's minLevel applies.
struct TopicSettings {
  TopicState state = TopicState::Normal;
  LogLevel logLevel = LogLevel::NONE;
};

// Element 0 for the console sink, element 1 for the file sink.
using TopicPair = std::array<TopicSettings, sinkCount>;

// A log topic: the text written into its lines and its settings pair.
struct Topic {
  std::string_view name;
  TopicPair* settings;
};

// The topic of a statement without a topic.
struct NoTopic {};
inline constexpr NoTopic noTopic{};

namespace detail {

inline bool countersAllowAll(const LogSinkState& sink) {
  return sink.requiredTopics.load(std::memory_order_relaxed) <= 0 &&
         sink.enabledTopics.load(std::memory_order_relaxed) <= 0;
}

inline bool sinkAcceptsTopic(const LogSinkState& sink, const TopicSettings& t, LogLevel level) {
  const LogLevel min =
      t.logLevel != LogLevel::NONE ? t.logLevel : sink.minLevel.load(std::memory_order_relaxed);
  if (level < min) return false;
  switch (t.state) {
    case TopicState::Normal:
      return countersAllowAll(sink);
    case TopicState::Required:
      // The statement's own required topic is discounted.
      return sink.enabledTopics.load(std::memory_order_relaxed) <= 0 &&
             sink.requiredTopics.load(std::memory_order_relaxed) <= 1;
    default:
      return false;
  }
}

}  // namespace detail

// The sink mask of a statement without a topic.
inline SinkMask enabledSinksForLevel(LogLevel level) {
  SinkMask mask = 0;
  for (int i = 0; i < sinkCount; ++i) {
    const LogSinkState& sink = logSinks[i];
    if (sink.disabled.load(std::memory_order_relaxed)) continue;
    if (detail::countersAllowAll(sink) && level >= sink.minLevel.load(std::memory_order_relaxed)) {
      mask |= SinkMask{1} << i;
    }
  }
  return mask;
}

// The sink mask of a statement with exactly one topic (topics has one element).
inline SinkMask enabledSinksForTopic(LogLevel level, const TopicPair* const* topics) {
  SinkMask mask = 0;
  for (int i = 0; i < sinkCount; ++i) {
    const LogSinkState& sink = logSinks[i];
    if (sink.disabled.load(std::memory_order_relaxed)) continue;
    if (detail::sinkAcceptsTopic(sink, (*topics[0])[i], level)) mask |= SinkMask{1} << i;
  }
  return mask;
}

// The sink mask of an ERROR statement with count (0 or 1) topics.
inline SinkMask enabledSinksForErrorTopic(const TopicPair* const* topics, int count) {
  return count == 0 ? enabledSinksForLevel(LogLevel::ERROR)
                    : enabledSinksForTopic(LogLevel::ERROR, topics);
}

// What a log site calls.
inline SinkMask sinkMask(LogLevel level, NoTopic) {
  return level == LogLevel::ERROR ? enabledSinksForErrorTopic(nullptr, 0)
                                  : enabledSinksForLevel(level);
}

inline SinkMask sinkMask(LogLevel level, const Topic& topic) {
  const TopicPair* topics[1] = {topic.settings};
  return level == LogLevel::ERROR ? enabledSinksForErrorTopic(topics, 1)
                                  : enabledSinksForTopic(level, topics);
}

// Both sinks' minimum levels, the console's first (start-up log set-up, the
// node's log level switch).
void setMinLevels(LogLevel console, LogLevel file);

}  // namespace core::logging
