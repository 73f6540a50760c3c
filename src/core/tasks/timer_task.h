#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/tasks/task_arg.h"

namespace core::tasks {

// A one-shot timer on the pool: after `timeoutInMilliseconds` (none when negative;
// at most 2147483647) the slot receives `reason` as its text.
struct TimerTaskArg : QObjectTaskArg {
  std::int64_t timeoutInMilliseconds = 0;
  std::string reason;
};

constexpr auto describeRecord(json::RecordTag<TimerTaskArg>) {
  using json::field;
  return json::record<TimerTaskArg, QObjectTaskArg>(
      "TimerTaskArg:ObjectType",
      field("timeoutInMilliseconds", &TimerTaskArg::timeoutInMilliseconds),
      field("reason", &TimerTaskArg::reason));
}

std::string encodeTimerTaskArg(const TimerTaskArg& arg);
std::string encodeTimerTaskArg(const std::shared_ptr<TimerTaskArg>& arg);  // none: null
std::shared_ptr<TimerTaskArg> decodeTimerTaskArg(std::string_view text);

// The timer's task procedure (`tptr` of every TimerTaskArg).
void timerTask(std::string_view argEncoded);

}  // namespace core::tasks
