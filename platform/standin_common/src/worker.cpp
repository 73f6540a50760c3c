#include "worker.h"

#include <utility>
#include <vector>

#include "busy_time.h"

namespace standin {

namespace {

// The library's threads, stopped in order when the program exits (worker.h).
class Threads {
 public:
  Worker& worker() { return worker_; }

  void add(std::function<void()> stop) {
    {
      std::lock_guard lock(mutex_);
      if (!stopped_) {
        stops_.push_back(std::move(stop));
        return;
      }
    }
    // Made while the program exits: stopped at once.
    stop();
  }

  void stop() {
    worker_.stop();
    std::vector<std::function<void()>> stops;
    {
      std::lock_guard lock(mutex_);
      stopped_ = true;
      stops.swap(stops_);
    }
    for (auto& stop : stops) stop();
  }

 private:
  Worker worker_;
  std::mutex mutex_;
  std::vector<std::function<void()>> stops_;
  bool stopped_ = false;
};

Threads& threads() {
  static auto* instance = new Threads;
  // The one object of the library that is destroyed: at exit, it stops the threads.
  static const struct AtExit {
    ~AtExit() { instance->stop(); }
  } atExit;
  return *instance;
}

}  // namespace

Worker& worker() {
  return threads().worker();
}

void stopAtExit(std::function<void()> stop) {
  threads().add(std::move(stop));
}

void Worker::stop() {
  std::thread thread;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
    thread = std::move(thread_);
  }
  wake_.notify_all();
  if (!thread.joinable()) return;
  // A job that ends the program from the library's own thread cannot wait for itself.
  if (thread.get_id() == std::this_thread::get_id()) {
    thread.detach();
  } else {
    thread.join();
  }
}

bool Worker::pause(std::chrono::milliseconds delay) {
  std::unique_lock lock(mutex_);
  return !wake_.wait_for(lock, delay, [this] { return stopping_; });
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
