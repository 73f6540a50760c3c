// The timestamp reader of backend records.
#include <string>

#include "backend/rpc.h"
#include "core/error.h"
#include "core/logging/log.h"
#include "global/text_helpers.h"

namespace global {

namespace {

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // The year is counted from March, so January and February belong to the year before and a leap
  // day comes last, where it shifts no other month.
  y -= m <= 2;
  // Integer division truncates towards zero, so a negative year is first moved down by 399; this
  // keeps yoe between 0 and 399.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era of 400 years has 146097 days. For 1970-01-01, y is 1969, era 4 and doe 135080, so
  // 584388 + 135080 - 719468 gives 0.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

bool leapYear(std::int64_t y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Brings the fraction of a second to six digits, as the pattern wants it.
std::string normalised(std::string_view input) {
  std::string text(input);
  if (!text.empty() && text.back() == 'Z') {
    text.pop_back();
    text += "+00:00";
  }
  for (char& c : text) {
    if (c == ' ') c = 'T';
  }
  const std::size_t dot = text.find('.');
  if (dot != std::string::npos) {
    const std::size_t sign = text.find_first_of("+-", dot + 1);
    // A text without an offset goes on unchanged, and parsePattern rejects it.
    if (sign == std::string::npos) return text;
    std::string digits = text.substr(dot + 1, sign - dot - 1);
    if (digits.empty()) digits = "0";
    // Pads or cuts: "5" becomes "500000", and of nine digits the first six stay.
    digits.resize(6, '0');
    return text.substr(0, dot + 1) + digits + text.substr(sign);
  }
  // The date has dashes of its own, so the last sign is taken as the offset's: "05+02:00" becomes
  // "05.000000+02:00".
  const std::size_t sign = text.find_last_of("+-");
  if (sign != std::string::npos) text.insert(sign, ".000000");
  return text;
}

// Reads "yyyy-MM-ddTHH:mm:ss.ffffff+HH:MM" to Unix seconds.
std::int64_t parsePattern(std::string_view t) {
  auto fail = [&]() -> std::int64_t {
    throw core::ValueError("Parsing failed: \"" + std::string(t) +
                           "\" does not match yyyy-MM-dd'T'HH:mm:ss'.'ffffffzzz");
  };
  // The lambdas below index without a bounds check, so the exact length has to be settled first.
  if (t.size() != 32) return fail();
  auto number = [&](std::size_t at, std::size_t width) -> int {
    int value = 0;
    for (std::size_t i = at; i < at + width; ++i) {
      if (t[i] < '0' || t[i] > '9') fail();
      value = value * 10 + (t[i] - '0');
    }
    return value;
  };
  auto expect = [&](std::size_t at, char c) {
    if (t[at] != c) fail();
  };
  const int year = number(0, 4);
  expect(4, '-');
  const int month = number(5, 2);
  expect(7, '-');
  const int day = number(8, 2);
  expect(10, 'T');
  const int hour = number(11, 2);
  expect(13, ':');
  const int minute = number(14, 2);
  expect(16, ':');
  const int second = number(17, 2);
  expect(19, '.');
  number(20, 6);  // microseconds, dropped
  if (t[26] != '+' && t[26] != '-') fail();
  const int zoneHours = number(27, 2);
  expect(29, ':');
  const int zoneMinutes = number(30, 2);

  static constexpr int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) fail();
  const int lastDay = monthDays[month - 1] + (month == 2 && leapYear(year) ? 1 : 0);
  // Second 60 is let through for leap seconds; 23:59:60 counts as the following midnight.
  if (day < 1 || day > lastDay || hour > 23 || minute > 59 || second > 60 || zoneMinutes > 59) {
    fail();
  }
  const std::int64_t offset = (zoneHours * 3600 + zoneMinutes * 60) * (t[26] == '-' ? -1 : 1);
  const std::int64_t local =
      daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
      hour * 3600 + minute * 60 + second;
  // Local time runs ahead of UTC by the offset: 2024-01-01T02:00:00+02:00 gives 1704067200,
  // midnight UTC.
  return local - offset;
}

}  // namespace

std::int64_t parseTimestamp(std::string_view text) {
  if (isBlank(text)) return 0;
  const std::string data = normalised(text);
  try {
    const std::int64_t seconds = parsePattern(data);
    // Times before 1970 are valid but come out as 0, without a log line.
    return seconds < 0 ? 0 : seconds;
  } catch (const std::exception& error) {
    LOG_WARN(core::logging::noTopic, "failed to parse timestamp: ", "data", data, "errName",
             backend::failureKind(error), "errDesription", std::string(error.what()));
    return 0;
  }
}

}  // namespace global
