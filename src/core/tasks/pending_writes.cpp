/*
 * Counts open writes by name under a mutex and mirrors their total in an atomic, so that reading
 * the total takes no lock.
 */
#include "core/tasks/pending_writes.h"

namespace core::tasks {

void PendingWrites::posted(std::string_view name) {
  std::lock_guard lock(mutex_);
  ++byName_[name];
  count_.fetch_add(1, std::memory_order_acq_rel);
}

void PendingWrites::done(std::string_view name) {
  std::lock_guard lock(mutex_);
  const auto it = byName_.find(name);
  // An unknown name leaves the total untouched, which keeps it equal to the sum of the entries.
  if (it == byName_.end()) return;
  // Finished names are erased, so the description lists only open ones.
  if (--it->second == 0) byName_.erase(it);
  count_.fetch_sub(1, std::memory_order_acq_rel);
}

std::string PendingWrites::describe() const {
  std::lock_guard lock(mutex_);
  std::string text;
  for (const auto& [name, count] : byName_) {
    if (!text.empty()) text += ", ";
    text += std::string(name) + " (" + std::to_string(count) + ")";
  }
  return text;
}

}  // namespace core::tasks
