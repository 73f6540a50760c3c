#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "dispatch/qobject_base.h"

namespace core::tasks {
class ThreadPool;
}

namespace global {

// The kinds a pending parameter can have, in the order of ParamValue's alternatives.
enum class ValueKind {
  vkInt = 0,
  vkString = 1,
  vkFloat = 2,
  vkBool = 3,
  vkSeqInt = 4,
  vkSeqString = 5
};

std::string_view enumName(ValueKind kind);

using ParamValue = std::variant<int64_t, std::string, double, bool, std::vector<int64_t>,
                                std::vector<std::string>>;

inline ValueKind kindOf(const ParamValue& value) {
  return static_cast<ValueKind>(value.index());
}

struct UniversalContainer {
  std::vector<ParamValue> items;
};

// Item 0 as a list of texts, item 1 as a flag; a missing item or another kind is a defect.
std::vector<std::string> getSeqStringParam(const UniversalContainer& params);
bool getBoolParam(const UniversalContainer& params);

// Collapses a burst of requests into one call of the registered callback. The first
// request opens a window of `delay` ms, measured by timer tasks of `checkInterval` ms
// on the pool that call the slot "onTimeout"; requests inside the window are absorbed
// (their texts merged into the pending ones) and do not lengthen it. When it runs out
// the callback runs once, on the UI thread, with the merged parameters.
class Debouncer : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  // Posts one timer task of the given length whose end calls onTimeout.
  using TimerPoster = std::function<void(Debouncer& self, int64_t timeoutMs)>;

  explicit Debouncer(std::shared_ptr<core::tasks::ThreadPool> threadpool);

  // Registered once, right after creation, by the owning service.
  void registerCallback(std::function<void()> callback);
  void registerCallback(std::function<void(const std::vector<std::string>&, bool)> callback);

  void callDebounced();
  void callDebounced(const std::vector<std::string>& texts, bool flag);

  // Slot "onTimeout": one timer task has ended (its text is not used).
  void onTimeout(const std::string& response);

  // Posts one timer task for this object's "onTimeout".
  void runTimer();

  // Replaces how timer tasks are posted (tests drive the window by hand).
  void setTimerPoster(TimerPoster poster) { timerPoster_ = std::move(poster); }

  int64_t delay = 1000;
  int64_t checkInterval = 500;
  int64_t remaining() const { return remaining_; }
  const UniversalContainer& params() const { return params_; }

 private:
  std::shared_ptr<core::tasks::ThreadPool> threadpool_;
  std::function<void()> callback0_;
  std::function<void()> callback1Wrapper_;  // no registration sets it
  std::function<void()> callback2Wrapper_;
  int64_t remaining_ = 0;
  UniversalContainer params_;
  TimerPoster timerPoster_;
};

// Makes a Debouncer and its bridge object (UI thread).
std::shared_ptr<Debouncer> newDebouncer(std::shared_ptr<core::tasks::ThreadPool> threadpool);

}  // namespace global
