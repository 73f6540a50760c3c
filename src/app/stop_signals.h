#pragma once

#include <thread>

namespace app {

// SIGINT and SIGTERM end the event loop so that the client shuts down in order. The signals are
// blocked in every thread (call before any thread starts) and taken by one watcher thread.
void blockStopSignals();

// True once a stop signal has arrived (one that came before the application object existed
// could not end its loop, so start-up checks this before running the loop).
bool stopRequested();

// How a process ends at once with an exit code (flushing what it must first).
using EndProcess = void (*)(int code);

class StopSignalWatcher {
 public:
  // The first stop signal asks the application to exit. A second one means the ordered
  // shutdown is held up: it logs WARN "shutdown interrupted" and ends the process with
  // `endProcess`, exit code 128 + the signal's number as a shell would report it.
  explicit StopSignalWatcher(EndProcess endProcess);
  StopSignalWatcher(const StopSignalWatcher&) = delete;
  StopSignalWatcher& operator=(const StopSignalWatcher&) = delete;
  // Stops and joins the watcher.
  ~StopSignalWatcher();

 private:
  std::thread thread_;
};

}  // namespace app
