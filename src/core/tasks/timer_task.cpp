/*
 * Runs a one-shot timer as a pool task: it decodes the argument, sleeps out the timeout and
 * delivers the reason to the slot. The sleep happens on the worker itself, which takes no other
 * task meanwhile. Once the application is closing, nothing is delivered.
 */
#include "core/tasks/timer_task.h"

#include <chrono>
#include <cstdint>
#include <limits>
#include <thread>

#include "core/json/json_node.h"
#include "core/tasks/app_closing.h"
#include "core/tasks/contracts.h"
#include "core/tasks/finish.h"
#include "core/tasks/task_codec.h"

namespace core::tasks {

std::string encodeTimerTaskArg(const TimerTaskArg& arg) {
  return encodeTaskArgText(arg);
}

std::string encodeTimerTaskArg(const std::shared_ptr<TimerTaskArg>& arg) {
  return encodeTaskArgText(arg);
}

std::shared_ptr<TimerTaskArg> decodeTimerTaskArg(std::string_view text) {
  return decodeTaskArgText<TimerTaskArg>(text);
}

void timerTask(std::string_view argEncoded) {
  const std::shared_ptr<TimerTaskArg> arg = decodeTimerTaskArg(argEncoded);
  if (!arg) {
    return;  // the text null: no receiver
  }
  const int64_t timeout = arg->timeoutInMilliseconds;
  // A negative timeout skips both the range check and the sleep: -1 goes straight on, 2147483647
  // is the longest accepted, 2147483648 throws.
  if (timeout >= 0) {
    if (timeout > std::numeric_limits<int32_t>::max()) {
      throw RangeDefect("value out of range: " + std::to_string(timeout) + " notin " +
                        std::to_string(std::numeric_limits<int32_t>::min()) + " .. " +
                        std::to_string(std::numeric_limits<int32_t>::max()));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(timeout));
  }
  // Looked at after the sleep, since closing may begin during it.
  if (appClosing.load(std::memory_order_acquire)) {
    return;
  }
  // The reason goes as it is: plain text, not JSON.
  deliverToSlot(*arg, arg->reason);
}

}  // namespace core::tasks
