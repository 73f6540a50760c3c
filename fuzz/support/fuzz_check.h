#pragma once

// What the fuzz targets share: a check that ends the run loudly, and the log kept quiet.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>

namespace fuzz {

// Ends the run (a crash the fuzzer and the replay both report) when `holds` is false.
inline void check(bool holds, std::string_view what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

// The input as text.
inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Every log statement is still built (TRACE), and written to nowhere. The first call does it.
void quietLogs();

// As quietLogs, but the console's lines go to a scratch file that `takeErrorRecords` reads: the
// ERROR records logged since its last call (or since countedLogs), the scratch file emptied.
void countedLogs();
int takeErrorRecords();

// Whether the text cannot be JSON from its first byte on: it is blank, or its first non-blank
// byte begins no JSON value. Every reader fails on such a text at once, whatever follows.
bool notJson(std::string_view text);

// Hands the text to each slot of the service; each slot logs an ERROR for text that is not JSON
// (countedLogs first).
template <class Service>
void eachSlotLogsWhatItCannotRead(
    Service& service, const std::string& text,
    std::initializer_list<void (Service::*)(const std::string&)> slots) {
  const bool unreadable = notJson(text);
  for (const auto slot : slots) {
    takeErrorRecords();
    (service.*slot)(text);
    check(!unreadable || takeErrorRecords() > 0, "a slot logs the text it cannot read");
  }
}

}  // namespace fuzz
