#pragma once

#include <thread>

namespace app {

// SIGINT and SIGTERM end the event loop so that the client shuts down in order. The signals are
// blocked in every thread (call before any thread starts) and taken by one watcher thread.
void blockStopSignals();

// True once a stop signal has arrived (one that came before the application object existed
// could not end its loop, so start-up checks this before running the loop).
bool stopRequested();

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
