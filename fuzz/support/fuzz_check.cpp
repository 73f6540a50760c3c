#include "fuzz_check.h"

#include "core/logging/log.h"

namespace fuzz {

void quietLogs() {
  static const bool done = [] {
    core::logging::setConsoleOutput(std::fopen("/dev/null", "w"), false);
    core::logging::setMinLevels(core::logging::LogLevel::TRACE, core::logging::LogLevel::NONE);
    return true;
  }();
  (void)done;
}

}  // namespace fuzz
