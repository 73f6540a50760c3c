#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace standin {

// A library's signals arrive through one C callback of this type.
using SignalCallback = void (*)(const char* signalJson);

// A library's own thread: runs its slow jobs (the backend's logins) and
// delivers its signals, one job at a time in the order they were posted.
class Worker {
 public:
  Worker() = default;
  ~Worker();
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // A job beyond `maxQueued` waiting ones is dropped, so a stalled callback
  // cannot make the queue grow without bound.
  static constexpr std::size_t maxQueued = 4096;

  void post(std::function<void()> job);
  // Queues one signal for the callback.
  void emitSignal(std::string text);
  void setCallback(SignalCallback callback);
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
  SignalCallback callback_ = nullptr;
  std::thread thread_;
};

// The library's own thread. Each library links this code with hidden
// symbols, so each has its own.
Worker& worker();

}  // namespace standin
