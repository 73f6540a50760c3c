#include "app/stop_signals.h"

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "core/logging/log.h"
#include "dispatch/application_quit.h"

namespace app {

namespace {

sigset_t stopSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  return set;
}

std::atomic<bool> watcherStopping{false};

}  // namespace

void blockStopSignals() {
  const sigset_t set = stopSignals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void endProcessNow(int code) {
  std::fflush(stdout);
  std::fflush(stderr);
  std::quick_exit(code);
}

StopRequest StopRequests::onSignal(std::chrono::steady_clock::time_point now) {
  if (!first_) {
    first_ = now;
    return StopRequest::Exit;
  }
  return now - *first_ < repeatWindow ? StopRequest::Repeat : StopRequest::Interrupt;
}

StopSignalWatcher::StopSignalWatcher(EndProcess endProcess) {
  watcherStopping.store(false);
  thread_ = std::thread([endProcess] {
    const sigset_t set = stopSignals();
    StopRequests requests;
    for (;;) {
      int received = 0;
      if (sigwait(&set, &received) != 0) continue;
      if (watcherStopping.load()) return;
      switch (requests.onSignal(std::chrono::steady_clock::now())) {
        case StopRequest::Exit: {
          // The exit is queued to the UI thread, so any thread may ask for it; the mark it leaves
          // keeps start-up from running a loop that a signal came too early to end.
          dispatch::quitApplication();
          break;
        }
        case StopRequest::Repeat:
          break;
        case StopRequest::Interrupt:
          // Every record is flushed as it is written, so the line is in the log file.
          LOG_WARN(core::logging::topics::mirvokApp, "shutdown interrupted", "signal", received);
          endProcess(128 + received);
          break;
      }
    }
  });
}

StopSignalWatcher::~StopSignalWatcher() {
  watcherStopping.store(true);
  pthread_kill(thread_.native_handle(), SIGTERM);
  thread_.join();
}

}  // namespace app
