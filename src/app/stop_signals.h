#pragma once

#include <thread>

namespace app {

// SIGINT and SIGTERM end the event loop so that the client shuts down in order. The signals are
// blocked in every thread (call before any thread starts) and taken by one watcher thread.
void blockStopSignals();

class StopSignalWatcher {
 public:
  // Asks the application to exit when a stop signal arrives.
  StopSignalWatcher();
  StopSignalWatcher(const StopSignalWatcher&) = delete;
  StopSignalWatcher& operator=(const StopSignalWatcher&) = delete;
  // Stops and joins the watcher.
  ~StopSignalWatcher();

 private:
  std::thread thread_;
};

}  // namespace app
