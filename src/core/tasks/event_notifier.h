#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace core::tasks {

// Where idle workers sleep. `signals` counts wake-ups granted and not yet consumed.
class alignas(64) EventNotifier {
 public:
  // Sleeps until woken, unless a wake-up is pending (consumed without sleeping) or
  // `stayAwake` holds once this worker counts as parked. Checking `stayAwake` under the
  // lock after counting itself closes the window in which a post would wake nobody.
  void park(const std::function<bool()>& stayAwake);
  // Wakes one sleeping worker; does nothing when none sleeps.
  void notify();

  int parked() const;
  // Lock-free look at the number of sleepers.
  int sleepersHint() const { return parkedHint_.load(std::memory_order_seq_cst); }
  int signals() const;

 private:
  mutable std::mutex lock_;
  std::condition_variable cond_;
  int parked_ = 0;
  int signals_ = 0;
  // Mirror of `parked_` (written under the lock) so a post can skip the lock when
  // nobody sleeps; seq_cst against the deque's bottom store.
  std::atomic<int> parkedHint_{0};
};

}  // namespace core::tasks
