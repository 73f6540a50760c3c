/*
 * Scopes on any thread report to one shared meter under its mutex; a count of those running tells
 * when a stretch of wall time opens and closes.
 */
#include "busy_time.h"

#include <time.h>

#include <algorithm>
#include <mutex>

namespace standin {

namespace {

std::int64_t nowNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

struct Meter {
  std::mutex mutex;
  BusyTime totals;
  int running = 0;
  std::int64_t wallSinceNs = 0;  // when `running` last left 0, or the last reset
  std::int64_t resetAtNs = 0;
};

Meter& meter() {
  // Never deleted, so a scope ending during static destruction still finds it.
  static auto* instance = new Meter;
  return *instance;
}

}  // namespace

BusyTime busyTime(bool reset) {
  Meter& m = meter();
  std::lock_guard lock(m.mutex);
  const std::int64_t now = nowNs();
  BusyTime out = m.totals;
  // The stretch still open is not in the totals yet.
  if (m.running > 0) out.wallNs += now - m.wallSinceNs;
  if (reset) {
    m.totals = {};
    m.wallSinceNs = now;
    m.resetAtNs = now;
  }
  return out;
}

BusyScope::BusyScope() : startNs_(nowNs()) {
  Meter& m = meter();
  std::lock_guard lock(m.mutex);
  // The start was read before the lock, so a reset may have come since.
  if (m.running++ == 0) m.wallSinceNs = std::max(startNs_, m.resetAtNs);
}

BusyScope::~BusyScope() {
  Meter& m = meter();
  const std::int64_t now = nowNs();
  std::lock_guard lock(m.mutex);
  // A call that began before a reset counts from the reset on.
  m.totals.sumNs += now - std::max(startNs_, m.resetAtNs);
  // Scopes over 0-10 and 5-15 add 20 to the sum but 15 here.
  if (--m.running == 0) m.totals.wallNs += now - m.wallSinceNs;
}

}  // namespace standin
