#include "fuzz_check.h"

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

}  // namespace fuzz
