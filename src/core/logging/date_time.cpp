/*
 * Turns a system clock time point into calendar fields, in UTC or local time, by splitting it into
 * whole seconds for the C library and a nanosecond remainder it cannot carry.
 */
#include "core/logging/date_time.h"

#include <ctime>

namespace core::logging {
namespace {

DateTime fromTm(const std::tm& tm, int nanosecond, int offset) {
  DateTime d;
  // std::tm counts years from 1900 and months from 0, so March 2024 arrives as 124 and 2.
  d.year = tm.tm_year + 1900;
  d.month = tm.tm_mon + 1;
  d.monthday = tm.tm_mday;
  d.hour = tm.tm_hour;
  d.minute = tm.tm_min;
  d.second = tm.tm_sec;
  d.nanosecond = nanosecond;
  d.utcOffset = offset;
  return d;
}

void split(std::chrono::system_clock::time_point t, std::time_t& seconds, int& nanos) {
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch());
  // Rounding down keeps the remainder within 0..999999999 before 1970 too: -0.5 s becomes second
  // -1 plus 500000000 ns, where truncation would give a negative remainder.
  auto s = std::chrono::floor<std::chrono::seconds>(ns);
  seconds = static_cast<std::time_t>(s.count());
  nanos = static_cast<int>((ns - s).count());
}

}  // namespace

DateTime utcDateTime(std::chrono::system_clock::time_point t) {
  std::time_t seconds = 0;
  int nanos = 0;
  split(t, seconds, nanos);
  std::tm tm{};
  gmtime_r(&seconds, &tm);
  return fromTm(tm, nanos, 0);
}

DateTime localDateTime(std::chrono::system_clock::time_point t) {
  std::time_t seconds = 0;
  int nanos = 0;
  split(t, seconds, nanos);
  std::tm tm{};
  localtime_r(&seconds, &tm);
  // The offset in force at that instant, daylight saving included.
  return fromTm(tm, nanos, static_cast<int>(tm.tm_gmtoff));
}

}  // namespace core::logging
