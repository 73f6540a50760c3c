#pragma once

#include <chrono>
#include <cstdint>

namespace core::logging {

// A calendar date and time with its offset from UTC, as log properties show
// it ("2024-03-01T10:20:30+01:00"). A value whose day of month is 0 was never set.
struct DateTime {
  int year = 0;
  int month = 0;     // 1..12
  int monthday = 0;  // 1..31; 0: never set
  int hour = 0;
  int minute = 0;
  int second = 0;
  int nanosecond = 0;
  int utcOffset = 0;  // seconds east of UTC

  bool isInitialized() const { return monthday != 0; }
};

DateTime utcDateTime(std::chrono::system_clock::time_point t);
DateTime localDateTime(std::chrono::system_clock::time_point t);

}  // namespace core::logging
