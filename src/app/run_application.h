#pragma once

#include <chrono>
#include <string>

#include "app/write_drain.h"

namespace app {

struct RunOptions {
  // The QML component library (dlopen'd at start-up).
  std::string componentLibraryPath;
  // Ends the process at once with the code (the second-instance path). Must not return.
  // (A pointer cannot carry [[noreturn]]; the caller aborts should it return.)
  void (*endProcess)(int code) = nullptr;
  // How long the shutdown waits, for the user's writes and then for the running tasks.
  std::chrono::milliseconds drainBound = kWriteDrainBound;
};

// The program's main body: prepares the data folders, the foundation record, Qt, the
// single-instance guard and the application controller, runs the event loop and then shuts
// down in order. An exception from the controller's start or the loop still runs the whole
// shutdown and is then raised again.
void runApplication(const RunOptions& options);

}  // namespace app
