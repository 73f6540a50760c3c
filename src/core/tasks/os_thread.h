#pragma once

#include <pthread.h>

#include <cstddef>
#include <functional>

namespace core::tasks {

// A joinable OS thread with a chosen stack size (std::thread cannot set one).
class OsThread {
 public:
  OsThread() = default;
  // Raises ResourceExhaustedError "cannot create thread" when the OS refuses.
  OsThread(std::size_t stackSize, std::function<void()> body);
  OsThread(OsThread&& other) noexcept;
  OsThread& operator=(OsThread&& other) noexcept;
  OsThread(const OsThread&) = delete;
  OsThread& operator=(const OsThread&) = delete;
  // A thread still running at destruction is joined.
  ~OsThread();

  bool joinable() const { return started_; }
  void join();

 private:
  pthread_t handle_{};
  bool started_ = false;
};

}  // namespace core::tasks
