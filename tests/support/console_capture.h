#pragma once

// Console log lines from a level up, in a temporary file, while the object lives; then the
// console is off again and only FATAL passes.

#include <cstdio>
#include <string>
#include <vector>

#include "core/logging/levels.h"

namespace test_support {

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

}  // namespace test_support
