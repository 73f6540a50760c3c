// Task round trips: post, run an empty task on a worker, finish, the slot call on the
// UI thread. The work-stealing pool against a plain mutex-and-condition-variable queue
// served by the same number of threads; both run the same task entry and finish.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/json/json_node.h"
#include "core/logging/log.h"
#include "core/tasks/finish.h"
#include "core/tasks/start.h"
#include "core/tasks/thread_pool.h"
#include "dispatch/dos_api.h"

namespace {

using core::tasks::QObjectTaskArg;

// The UI thread's side of the bridge: queued slot calls, run in order by the UI thread.
class UiMailbox {
 public:
  // Called from the thread that finishes a task. The lock covers only the append, and one wake-up
  // is enough because a single thread waits in runSlots.
  void push(std::string payload) {
    {
      std::lock_guard guard(lock_);
      queue_.push_back(std::move(payload));
    }
    ready_.notify_one();
  }
  // Runs slot calls on the calling thread until `count` have run.
  void runSlots(std::size_t count) {
    // Blocks until enough payloads have come, so the caller must have posted at least `count`
    // tasks. A batch is always run whole: for 1000, batches of 300, 450 and 250 end the loop
    // exactly, while a larger last batch would overshoot and its surplus would not carry over to
    // the next call.
    std::size_t ran = 0;
    std::vector<std::string> batch;
    while (ran < count) {
      {
        std::unique_lock guard(lock_);
        ready_.wait(guard, [&] { return !queue_.empty(); });
        // Takes the whole queue under one lock, so that finishing workers are held up briefly and
        // the payloads run unlocked.
        batch.assign(std::make_move_iterator(queue_.begin()),
                     std::make_move_iterator(queue_.end()));
        // Moving out leaves the emptied strings in the deque; without this they would be counted
        // again as slot calls.
        queue_.clear();
      }
      for (const auto& payload : batch) benchmark::DoNotOptimize(payload.data());
      ran += batch.size();
    }
  }

 private:
  std::mutex lock_;
  std::condition_variable ready_;
  std::deque<std::string> queue_;
};

// Shared by all the benchmarks, since the bridge's plain function pointer can carry no state. Each
// iteration must drain what it posted, or the next would count leftovers.
UiMailbox mailbox;

void benchSignal(DosQObject*, const char* payload, const char*) {
  // Builds a std::string, so the payload is copied before the call returns.
  mailbox.push(payload);
}

void installBridge() {
  // The static's initialiser runs once, however many benchmarks call this.
  static const bool installed = [] {
    dispatch::DosApi api{};
    api.dos_signal = &benchSignal;
    dispatch::setDosApi(api);
    core::logging::setMinLevels(core::logging::LogLevel::INFO, core::logging::LogLevel::INFO);
    return true;
  }();
  (void)installed;
}

void emptyTask(std::string_view text) {
  auto arg = core::tasks::decodeQObjectTaskArg(text);
  core::tasks::finish(*arg, core::json::JsonNode::object());
}

QObjectTaskArg roundTripArg() {
  QObjectTaskArg arg;
  arg.tptr = &emptyTask;
  // benchSignal ignores the object it is handed, so this need not be a real address.
  arg.vptr = 1;
  arg.slot = "onAsyncDone";
  return arg;
}

// The plain queue: one mutex, one condition variable, `threads` servers.
class PlainQueue {
 public:
  explicit PlainQueue(int threads) {
    for (int i = 0; i < threads; ++i) servers_.emplace_back([this] { serve(); });
  }
  ~PlainQueue() {
    {
      // Set under the lock so that a server between testing its condition and going to sleep
      // cannot miss the stop.
      std::lock_guard guard(lock_);
      stop_ = true;
    }
    ready_.notify_all();
    // Joining here keeps the mutex and queue alive until the last server has left serve().
    for (auto& server : servers_) server.join();
  }
  void post(const QObjectTaskArg& arg) {
    core::tasks::ThreadSafeTaskArg block;
    block.tptr = arg.tptr;
    // Encoded before the lock is taken, so posting and serving contend only for the queue itself.
    block.argEncoded = core::tasks::encodeTaskArg(arg);
    {
      std::lock_guard guard(lock_);
      queue_.push_back(std::move(block));
    }
    ready_.notify_one();
  }

 private:
  void serve() {
    for (;;) {
      core::tasks::ThreadSafeTaskArg block;
      {
        std::unique_lock guard(lock_);
        ready_.wait(guard, [&] { return stop_ || !queue_.empty(); });
        // An empty queue after the wait means stop_ is set; blocks still queued at shutdown are
        // run first.
        if (queue_.empty()) return;
        block = std::move(queue_.front());
        queue_.pop_front();
      }
      // Runs unlocked, so the other servers can take blocks meanwhile.
      core::tasks::runTask(block.tptr, std::move(block.argEncoded));
    }
  }

  std::mutex lock_;
  std::condition_variable ready_;
  std::deque<core::tasks::ThreadSafeTaskArg> queue_;
  bool stop_ = false;
  std::vector<std::thread> servers_;
};

constexpr int kBatch = 1000;

void reportMedian(benchmark::State& state, std::vector<double>& micros) {
  if (micros.empty()) return;
  // Only the middle element needs its sorted place. With an even count this is the upper middle:
  // of 4 samples, index 2, the third smallest.
  std::nth_element(micros.begin(), micros.begin() + micros.size() / 2, micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
}

// Throughput: batches of round trips in flight at once. Argument: worker threads.
void BM_WorkStealingThroughput(benchmark::State& state) {
  installBridge();
  // The benchmark's argument counts workers and the pool is passed one more: Arg(2) gives 3 here,
  // against 2 for PlainQueue.
  auto pool = core::tasks::newThreadPool(static_cast<int>(state.range(0)) + 1);
  const QObjectTaskArg arg = roundTripArg();
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) core::tasks::start(*pool, arg);
    mailbox.runSlots(kBatch);
  }
  // By now runSlots has seen a slot call for each posted task; the teardown falls outside the
  // timed loop.
  core::tasks::teardown(*pool);
  state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_PlainQueueThroughput(benchmark::State& state) {
  installBridge();
  PlainQueue queue(static_cast<int>(state.range(0)));
  const QObjectTaskArg arg = roundTripArg();
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) queue.post(arg);
    mailbox.runSlots(kBatch);
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}

// Latency: one round trip at a time; the median is reported beside the mean.
void BM_WorkStealingLatency(benchmark::State& state) {
  installBridge();
  auto pool = core::tasks::newThreadPool(static_cast<int>(state.range(0)) + 1);
  const QObjectTaskArg arg = roundTripArg();
  std::vector<double> micros;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    core::tasks::start(*pool, arg);
    mailbox.runSlots(1);
    // The clock is read before the vector grows, so a reallocation enters the mean but not the
    // sample.
    micros.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin)
            .count());
  }
  core::tasks::teardown(*pool);
  reportMedian(state, micros);
}

void BM_PlainQueueLatency(benchmark::State& state) {
  installBridge();
  PlainQueue queue(static_cast<int>(state.range(0)));
  const QObjectTaskArg arg = roundTripArg();
  std::vector<double> micros;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    queue.post(arg);
    mailbox.runSlots(1);
    micros.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin)
            .count());
  }
  reportMedian(state, micros);
}

// Wall time, because the work is spread over worker threads that the calling thread's CPU time
// would leave out.
BENCHMARK(BM_WorkStealingThroughput)->Arg(2)->Arg(8)->UseRealTime();
BENCHMARK(BM_PlainQueueThroughput)->Arg(2)->Arg(8)->UseRealTime();
BENCHMARK(BM_WorkStealingLatency)->Arg(2)->Arg(8)->UseRealTime();
BENCHMARK(BM_PlainQueueLatency)->Arg(2)->Arg(8)->UseRealTime();

}  // namespace
