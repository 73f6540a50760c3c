/*
 * Gathers repeated calls into one delayed callback. The first `callDebounced` opens a window by
 * setting `remaining_` and posting a timer task; each task ends in `onTimeout`, which subtracts
 * `checkInterval` and posts another until nothing remains, then runs the callback. Later calls do
 * not extend the window. They may only add texts to `params_`, which the callback reads when it
 * fires.
 */
#include "global/debouncer.h"

#include <algorithm>

#include "core/error.h"
#include "core/tasks/contracts.h"
#include "core/tasks/start.h"
#include "core/tasks/timer_task.h"
#include "dispatch/class_builder.h"

namespace global {

// The slot name must equal the `slot` text the timer task carries: an undeclared name is ignored,
// and the countdown would stop.
const dispatch::ClassInfo& Debouncer::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<Debouncer>("Debouncer")
          .slot("onTimeout", &Debouncer::onTimeout, {"response"})
          .build();
  return info;
}

std::string_view enumName(ValueKind kind) {
  switch (kind) {
    case ValueKind::vkInt:
      return "vkInt";
    case ValueKind::vkString:
      return "vkString";
    case ValueKind::vkFloat:
      return "vkFloat";
    case ValueKind::vkBool:
      return "vkBool";
    case ValueKind::vkSeqInt:
      return "vkSeqInt";
    case ValueKind::vkSeqString:
      return "vkSeqString";
  }
  // Reached only by a value outside the listed kinds.
  return "?";
}

namespace {

const ParamValue& itemAt(const UniversalContainer& params, std::size_t index) {
  if (index >= params.items.size()) {
    core::tasks::assertionFailed("index out of bounds, the container is empty");
  }
  return params.items[index];
}

}  // namespace

// The texts are item 0 and the flag item 1. Checking the kind first gives a message naming the
// actual kind, where `std::get` alone would throw its own exception.
std::vector<std::string> getSeqStringParam(const UniversalContainer& params) {
  const ParamValue& item = itemAt(params, 0);
  if (kindOf(item) != ValueKind::vkSeqString) {
    core::tasks::assertionFailed("Expected seq[string] but got " +
                                 std::string(enumName(kindOf(item))));
  }
  return std::get<std::vector<std::string>>(item);
}

bool getBoolParam(const UniversalContainer& params) {
  const ParamValue& item = itemAt(params, 1);
  if (kindOf(item) != ValueKind::vkBool) {
    core::tasks::assertionFailed("Expected bool but got " + std::string(enumName(kindOf(item))));
  }
  return std::get<bool>(item);
}

Debouncer::Debouncer(std::shared_ptr<core::tasks::ThreadPool> threadpool)
    : threadpool_(std::move(threadpool)) {
  timerPoster_ = [](Debouncer& self, int64_t timeoutMs) {
    core::tasks::TimerTaskArg arg;
    arg.tptr = &core::tasks::timerTask;
    arg.vptr = reinterpret_cast<uintptr_t>(self.vptr());
    arg.slot = "onTimeout";
    arg.timeoutInMilliseconds = timeoutMs;
    core::tasks::start(*self.threadpool_, arg);
  };
}

void Debouncer::registerCallback(std::function<void()> callback) {
  callback0_ = std::move(callback);
}

// The values are read when the wrapper runs, so texts merged during the window are included. The
// callback gets a copy of the texts, so starting a new window from inside it does not change them.
void Debouncer::registerCallback(
    std::function<void(const std::vector<std::string>&, bool)> callback) {
  callback2Wrapper_ = [this, callback = std::move(callback)] {
    callback(getSeqStringParam(params_), getBoolParam(params_));
  };
}

void Debouncer::runTimer() {
  timerPoster_(*this, checkInterval);
}

void Debouncer::callDebounced() {
  if (remaining_ > 0) {
    return;
  }
  params_.items.clear();
  remaining_ = delay;
  runTimer();
}

// With `a, b` pending, a call with `b, c` leaves `a, b, c`. An empty list adds nothing to an open
// window, yet still opens one when none is running.
void Debouncer::callDebounced(const std::vector<std::string>& texts, bool flag) {
  if (remaining_ > 0) {
    std::vector<std::string> pending = getSeqStringParam(params_);
    const bool pendingFlag = getBoolParam(params_);
    if (texts.empty()) {
      return;
    }
    bool appended = false;
    for (const auto& text : texts) {
      if (std::find(pending.begin(), pending.end(), text) == pending.end()) {
        pending.push_back(text);
        appended = true;
      }
    }
    if (appended) {
      // The flag stays the one the window's first request gave.
      params_.items = {ParamValue(std::move(pending)), ParamValue(pendingFlag)};
    }
    return;
  }
  params_.items = {ParamValue(texts), ParamValue(flag)};
  remaining_ = delay;
  runTimer();
}

// With 250 remaining and an interval of 100, the ticks leave 150, 50 and -50, so the third one
// fires.
void Debouncer::onTimeout(const std::string&) {
  int64_t left = 0;
  if (__builtin_sub_overflow(remaining_, checkInterval, &left)) {
    throw core::tasks::RangeDefect("over- or underflow");
  }
  remaining_ = left;
  if (remaining_ > 0) {
    runTimer();
    return;
  }
  // Only the first callback set runs, so the one without parameters takes precedence over the
  // others.
  for (const auto* callback : {&callback0_, &callback1Wrapper_, &callback2Wrapper_}) {
    if (*callback) {
      (*callback)();
      return;
    }
  }
}

std::shared_ptr<Debouncer> newDebouncer(std::shared_ptr<core::tasks::ThreadPool> threadpool) {
  return dispatch::make<Debouncer>(std::move(threadpool));
}

}  // namespace global
