#pragma once

// The recording fake bridge these tests share: meta-objects are built once per
// program and keep their handles, so there is one fake for the whole binary.

#include <cstdio>
#include <string>
#include <vector>

#include "core/logging/levels.h"
#include "support/fake_dos_api.h"

namespace chat_test {

test_support::FakeDosApi& fake();

// The names of the signals emitted on one bridge object since the last clearCalls.
std::vector<std::string> signalsOn(const void* handle);

// Console log lines from `level` up, in a temporary file, while it lives.
class ConsoleCapture {
 public:
  explicit ConsoleCapture(core::logging::LogLevel level);
  ~ConsoleCapture();
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;
  std::vector<std::string> lines();

 private:
  std::FILE* file_;
};

}  // namespace chat_test
