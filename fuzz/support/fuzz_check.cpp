#include "fuzz_check.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/logging/log.h"
#include "core/logging/log_output.h"

namespace fuzz {

void quietLogs() {
  static const bool done = [] {
    core::logging::setConsoleOutput(std::fopen("/dev/null", "w"), false);
    // The file sink takes every record too: without a file of its own it would open the default
    // one in the current folder.
    core::logging::setLogFile("/dev/null");
    core::logging::setMinLevels(core::logging::LogLevel::TRACE, core::logging::LogLevel::NONE);
    return true;
  }();
  (void)done;
}

namespace {

std::FILE* scratch = nullptr;

}  // namespace

void countedLogs() {
  quietLogs();
  static const bool done = [] {
    scratch = std::tmpfile();
    if (scratch == nullptr) check(false, "a scratch file for the log");
    core::logging::setConsoleOutput(scratch, false);
    return true;
  }();
  (void)done;
}

int takeErrorRecords() {
  check(scratch != nullptr, "countedLogs comes first");
  std::fflush(scratch);
  std::rewind(scratch);
  int count = 0;
  char* line = nullptr;
  std::size_t capacity = 0;
  while (::getline(&line, &capacity, scratch) > 0)
    if (std::strncmp(line, "ERR", 3) == 0) ++count;
  std::free(line);
  check(::ftruncate(::fileno(scratch), 0) == 0, "the scratch file is emptied");
  std::rewind(scratch);
  return count;
}

bool notJson(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return true;
  const char c = text[first];
  // The program's own reader takes a leading "+" as a number; ".", NaN and Infinity count too.
  return std::string_view("{[\"-+.tfnNI").find(c) == std::string_view::npos &&
         !(c >= '0' && c <= '9');
}

}  // namespace fuzz
