#pragma once

#include <atomic>

#include "core/logging/levels.h"

namespace core::logging {

// While a thread is inside the scope and `when` holds, its ERROR statements are written at
// INFO: work whose failure no longer matters (a read the logout cut short) keeps the log's
// errors for what does. Scopes nest; the innermost counts.
class QuietFailures {
 public:
  explicit QuietFailures(const std::atomic<bool>& when);
  QuietFailures(const QuietFailures&) = delete;
  QuietFailures& operator=(const QuietFailures&) = delete;
  ~QuietFailures();

 private:
  const std::atomic<bool>* outer_;
};

namespace detail {
LogLevel quietenedErrorLevel();
}  // namespace detail

// The level a statement of `level` is written at on this thread.
inline LogLevel statementLevel(LogLevel level) {
  return level == LogLevel::ERROR ? detail::quietenedErrorLevel() : level;
}

}  // namespace core::logging
