#include "worker.h"

#include "busy_time.h"

namespace standin {

Worker& worker() {
  static Worker instance;
  return instance;
}

Worker::~Worker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void Worker::post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_ || jobs_.size() >= maxQueued) return;
    jobs_.push_back(std::move(job));
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  }
  wake_.notify_one();
}

void Worker::emitSignal(std::string text) {
  post([this, text = std::move(text)] {
    SignalCallback callback;
    {
      std::lock_guard lock(mutex_);
      callback = callback_;
    }
    if (callback != nullptr) callback(text.c_str());
  });
}

void Worker::setCallback(SignalCallback callback) {
  std::lock_guard lock(mutex_);
  callback_ = callback;
}

void Worker::waitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void Worker::clear() {
  std::lock_guard lock(mutex_);
  jobs_.clear();
  if (!busy_) idle_.notify_all();
}

void Worker::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;
    auto job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    lock.unlock();
    try {
      const BusyScope busy;
      job();
    } catch (...) {
      // A failing job must not end the thread; its signal is simply lost.
    }
    lock.lock();
    busy_ = false;
    if (jobs_.empty()) idle_.notify_all();
  }
}

}  // namespace standin
