/*
 * Keeps a per-thread pointer to the innermost scope's flag, which decides whether ERROR is lowered
 * to INFO.
 */
#include "core/logging/quiet_failures.h"

#include <utility>

namespace core::logging {

namespace {

thread_local const std::atomic<bool>* quietWhile = nullptr;

}  // namespace

// Only the flag's address is kept, so it must outlive the scope.
QuietFailures::QuietFailures(const std::atomic<bool>& when)
    : outer_(std::exchange(quietWhile, &when)) {}

QuietFailures::~QuietFailures() {
  quietWhile = outer_;
}

namespace detail {

LogLevel quietenedErrorLevel() {
  const std::atomic<bool>* when = quietWhile;
  return when != nullptr && when->load(std::memory_order_acquire) ? LogLevel::INFO
                                                                  : LogLevel::ERROR;
}

}  // namespace detail

}  // namespace core::logging
