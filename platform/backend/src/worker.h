#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "libmirvok.h"

namespace standin {

// The library's own thread: runs the slow halves of logins and delivers
// signals, one job at a time in the order they were posted.
class Worker {
 public:
  Worker() = default;
  ~Worker();
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  void post(std::function<void()> job);
  // Queues one signal for the callback.
  void emitSignal(std::string text);
  void setCallback(MirvokSignalCallback callback);
  // Returns when the queue is empty and no job runs.
  void waitIdle();
  // Drops queued jobs (those already running finish).
  void clear();

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> jobs_;
  bool busy_ = false;
  bool stopping_ = false;
  MirvokSignalCallback callback_ = nullptr;
  std::thread thread_;
};

Worker& worker();

}  // namespace standin
