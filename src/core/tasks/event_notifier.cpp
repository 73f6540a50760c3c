#include "core/tasks/event_notifier.h"

#include <string>

#include "core/tasks/contracts.h"

namespace core::tasks {

void EventNotifier::setParked(int count) {
  parked_ = count;
  parkedHint_.store(count, std::memory_order_seq_cst);
}

void EventNotifier::park(const std::function<bool()>& stayAwake) {
  const auto mustStayAwake = [&stayAwake] { return stayAwake && stayAwake(); };
  std::unique_lock guard(lock_);
  setParked(parked_ + 1);
  if (drainWaiting_) drainCond_.notify_one();
  if (!mustStayAwake()) {
    if (signals_ == 0) {
      cond_.wait(guard, [&] { return signals_ != 0 || mustStayAwake(); });
    }
    // Woken for a reason of its own (a stop) with no wake-up pending: nothing to consume.
    if (signals_ > 0) --signals_;
  }
  setParked(parked_ - 1);
  MIRVOK_CONTRACT(post, signals_ >= 0, -1, nullptr, "signals: " + std::to_string(signals_));
}

void EventNotifier::notify() {
  if (parkedHint_.load(std::memory_order_seq_cst) == 0) {
    return;
  }
  {
    std::lock_guard guard(lock_);
    if (parked_ == 0) return;
    ++signals_;
  }
  // Outside the lock, so that the worker woken does not at once wait for it.
  cond_.notify_one();
}

void EventNotifier::wakeAll() {
  std::lock_guard guard(lock_);
  cond_.notify_all();
}

bool EventNotifier::waitForParked(int count, std::chrono::microseconds timeout) {
  std::unique_lock guard(lock_);
  if (parked_ != count) {
    drainWaiting_ = true;
    drainCond_.wait_for(guard, timeout);
    drainWaiting_ = false;
  }
  return parked_ == count;
}

int EventNotifier::parked() const {
  std::lock_guard guard(lock_);
  return parked_;
}

int EventNotifier::signals() const {
  std::lock_guard guard(lock_);
  return signals_;
}

}  // namespace core::tasks
