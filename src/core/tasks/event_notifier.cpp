#include "core/tasks/event_notifier.h"

#include <string>

#include "core/tasks/contracts.h"

namespace core::tasks {

void EventNotifier::park(const std::function<bool()>& stayAwake) {
  std::unique_lock guard(lock_);
  if (signals_ > 0) {
    --signals_;
    return;
  }
  ++parked_;
  parkedHint_.store(parked_, std::memory_order_seq_cst);
  if (stayAwake && stayAwake()) {
    --parked_;
    parkedHint_.store(parked_, std::memory_order_seq_cst);
    return;
  }
  cond_.wait(guard, [this] { return signals_ != 0; });
  --signals_;
  --parked_;
  parkedHint_.store(parked_, std::memory_order_seq_cst);
  MIRVOK_CONTRACT(post, signals_ >= 0, -1, nullptr, "signals: " + std::to_string(signals_));
}

void EventNotifier::notify() {
  if (parkedHint_.load(std::memory_order_seq_cst) == 0) {
    return;
  }
  std::lock_guard guard(lock_);
  if (parked_ > 0) {
    ++signals_;
    cond_.notify_one();
  }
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
