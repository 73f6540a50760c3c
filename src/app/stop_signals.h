#pragma once

#include <chrono>
#include <optional>
#include <thread>

namespace app {

// SIGINT and SIGTERM end the event loop so that the client shuts down in order. The signals are
// blocked in every thread (call before any thread starts) and taken by one watcher thread.
void blockStopSignals();

// How a process ends at once with an exit code (flushing what it must first).
using EndProcess = void (*)(int code);

// Flushes standard output and error and ends the process with `code` through std::quick_exit,
// so that the handlers registered with std::at_quick_exit run (the bridge removes the images it
// saved) and nothing else does: no static destructor, no thread is waited for.
[[noreturn]] void endProcessNow(int code);

// What a stop signal asks for. A signal within `repeatWindow` of the first is the same request
// (GNU timeout, for one, sends SIGTERM twice); a later one means the shutdown is held up.
enum class StopRequest { Exit, Repeat, Interrupt };
inline constexpr std::chrono::milliseconds repeatWindow{500};

class StopRequests {
 public:
  StopRequest onSignal(std::chrono::steady_clock::time_point now);

 private:
  std::optional<std::chrono::steady_clock::time_point> first_;
};

class StopSignalWatcher {
 public:
  // The first stop signal asks the application to exit. A later one, once the repeat window
  // has passed, means the ordered shutdown is held up: it logs WARN "shutdown interrupted" and
  // ends the process with `endProcess`, exit code 128 + the signal's number as a shell would
  // report it.
  explicit StopSignalWatcher(EndProcess endProcess);
  StopSignalWatcher(const StopSignalWatcher&) = delete;
  StopSignalWatcher& operator=(const StopSignalWatcher&) = delete;
  // Stops and joins the watcher.
  ~StopSignalWatcher();

 private:
  std::thread thread_;
};

}  // namespace app
