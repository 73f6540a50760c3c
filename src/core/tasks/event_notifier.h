#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace core::tasks {

// Where idle workers sleep. `signals` counts wake-ups granted and not yet consumed.
class alignas(64) EventNotifier {
 public:
  // Sleeps until woken, unless a wake-up is pending (consumed without sleeping) or
  // `stayAwake` holds. `stayAwake` is checked under the lock once this worker counts as
  // parked, which closes the window in which a post would wake nobody, and again at every
  // wake-up. A worker that must stay awake leaves a pending wake-up to the sleeper it was
  // granted for, so a stop never loses one.
  void park(const std::function<bool()>& stayAwake);
  // Wakes one sleeping worker; does nothing when none sleeps.
  void notify();
  // Wakes every sleeper; each one sleeps on unless a wake-up is pending for it or its
  // `stayAwake` holds. The pool's stop calls it after setting every termination flag.
  void wakeAll();

  // The drain's wait (participant 0): sleeps until `count` workers are parked, a worker
  // parks, or `timeout` passes; true when `count` are parked. A worker held by a long task
  // (a timer task sleeps on its worker) keeps the drain asleep instead of polling.
  bool waitForParked(int count, std::chrono::microseconds timeout);

  int parked() const;
  // Lock-free look at the number of sleepers.
  int sleepersHint() const { return parkedHint_.load(std::memory_order_seq_cst); }
  int signals() const;

 private:
  void setParked(int count);

  mutable std::mutex lock_;
  std::condition_variable cond_;
  std::condition_variable drainCond_;  // the drain sleeps here while workers are busy
  bool drainWaiting_ = false;
  int parked_ = 0;
  int signals_ = 0;
  // Mirror of `parked_` (written under the lock) so a post can skip the lock when
  // nobody sleeps; seq_cst against the deque's bottom store.
  std::atomic<int> parkedHint_{0};
};

}  // namespace core::tasks
