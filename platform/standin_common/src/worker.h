#pragma once

#include <chrono>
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
  ~Worker() { stop(); }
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
  // Ends the thread for good: queued jobs are dropped, the running one finishes, later posts
  // are dropped too. Returns once the thread has ended.
  void stop();
  // For a job that waits before it goes on (a chain that takes its time): waits that long on
  // the library's thread, or less when the worker stops meanwhile; false then, and the job
  // should end without its work, which stays for the next run to take up.
  bool pause(std::chrono::milliseconds delay);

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
//
// A library's state is never destroyed (its objects are made as `static auto* x = new X`): when
// the program returns from main, a job may still be running on the worker, and a caller's own
// static may still call in. What runs threads is stopped at exit instead, and joined: first the
// worker, so that no job of it starts more, then each owner of other threads (`stopAtExit`).
Worker& worker();
// Runs `stop` when the program exits (at once when it already does), after the worker stopped:
// it ends and joins the threads of one owner and keeps it from starting more.
void stopAtExit(std::function<void()> stop);

}  // namespace standin
