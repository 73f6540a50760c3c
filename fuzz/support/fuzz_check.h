#pragma once

// What the fuzz targets share: a check that ends the run loudly, and the log kept quiet.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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

}  // namespace fuzz
