#pragma once

#include <cstdint>

namespace standin {

// How long a library has been at work since the last reset: inside its exports and on its own
// thread. `sum` adds every call's time, so calls on several threads at once count each; `wall`
// is the time in which at least one ran. A benchmark reads them to tell its client's share of a
// run from the library's.
struct BusyTime {
  std::int64_t sumNs = 0;
  std::int64_t wallNs = 0;
};

// The totals so far; `reset` starts them again from zero (a call under way counts from then on).
BusyTime busyTime(bool reset);

// Counts the time from its making to its end.
class BusyScope {
 public:
  BusyScope();
  ~BusyScope();
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  std::int64_t startNs_;
};

}  // namespace standin
