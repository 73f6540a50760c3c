#include "core/tasks/work_stealing_pool.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <thread>

#include "core/tasks/contracts.h"

namespace core::tasks {

namespace {

constexpr int32_t kSeedOffset = 0xEFFACED;

// How long a worker that found nothing keeps looking before it parks. Tasks come in bursts
// (a page, a refresh of every account): a worker that is still looking when the next task
// of the burst is posted takes it without a wake-up, and the poster, seeing nobody asleep,
// skips the notifier. A wake-up costs the poster a system call and the worker a trip
// through the scheduler, which on a loaded or virtual machine is many times the task.
constexpr auto kLookBeforeParking = std::chrono::microseconds(50);

// How long the drain at teardown sleeps between looks for a task while a worker is busy;
// every worker that parks wakes it before that.
constexpr auto kDrainLook = std::chrono::milliseconds(10);

inline void cpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

// True when a task or the stop showed up within the look; false when the worker should park.
bool lookBeforeParking(const WorkStealingPool& pool, const WorkerSignal& signal) {
  const auto deadline = std::chrono::steady_clock::now() + kLookBeforeParking;
  for (unsigned round = 1;; ++round) {
    for (int i = 0; i < 32; ++i) cpuRelax();
    if (signal.terminate.load(std::memory_order_relaxed) || pool.anyTaskQueued()) return true;
    if (round % 8 == 0) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::yield();  // a loaded machine runs something else meanwhile
    }
  }
}

thread_local WorkerContext tlsContext;

bool isEmptyContext(const WorkerContext& ctx) {
  return ctx.id == 0 && ctx.pool == nullptr && ctx.taskDeque == nullptr &&
         ctx.currentTask == nullptr && ctx.eventNotifier == nullptr && ctx.signal == nullptr &&
         ctx.otherDeques == nullptr && !ctx.victims.has_value();
}

// A failure escaping a worker is a program defect: report it and end the process.
void runWorkerThread(WorkStealingPool* pool, int id) {
  try {
    workerEntryFn(pool, id);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Error: unhandled exception: %s\n", e.what());
    std::fflush(stderr);
    std::_Exit(1);
  } catch (...) {
    std::fprintf(stderr, "Error: unhandled exception\n");
    std::fflush(stderr);
    std::_Exit(1);
  }
}

}  // namespace

WorkerContext& workerContext() {
  return tlsContext;
}

void setupWorker(WorkerContext& ctx) {
  WorkStealingPool* pool = ctx.pool;
  MIRVOK_CONTRACT(pre, pool != nullptr, ctx.id, pool, "pool: nil");
  MIRVOK_CONTRACT(pre, 0 <= ctx.id && ctx.id < pool->numThreads(), ctx.id, pool,
                  "id: " + std::to_string(ctx.id));
  ctx.rng = Xoroshiro128Plus::seeded(ctx.id + kSeedOffset);
  ctx.otherDeques = &pool->deque(0);
  ctx.victims.emplace(static_cast<int>(pool->numThreads()));
  ctx.eventNotifier = &pool->eventNotifier();
  ctx.signal = &pool->workerSignal(ctx.id);
  ctx.signal->terminate.store(false, std::memory_order_relaxed);
  ctx.taskDeque = &pool->deque(ctx.id);
  ctx.currentTask = nullptr;
}

void teardownWorker(WorkerContext& ctx) {
  ctx = WorkerContext{};
}

std::unique_ptr<TaskNode> trySteal(WorkerContext& ctx) {
  MIRVOK_CONTRACT(pre, ctx.victims.has_value() && ctx.victims->capacity() != 0, ctx.id, ctx.pool,
                  "victims: unset");
  SparseSet& victims = *ctx.victims;
  victims.fill();
  victims.remove(static_cast<uint8_t>(ctx.id));
  while (victims.len() > 0) {
    const uint8_t position =
        victims.len() == 1 ? 0 : static_cast<uint8_t>(ctx.rng.below(victims.len() - 1u));
    const uint8_t victim = victims.at(position);
    if (auto node = ctx.otherDeques[victim].steal()) {
      return node;
    }
    victims.remove(victim);
  }
  return nullptr;
}

void workerEntryFn(WorkStealingPool* pool, int id) {
  WorkerContext& ctx = workerContext();
  MIRVOK_CONTRACT(pre, isEmptyContext(ctx), id, pool, "context: not empty");
  ctx.id = id;
  ctx.pool = pool;
  setupWorker(ctx);
  pool->barrier_.arrive_and_wait();

  const auto stayAwake = [&ctx, pool] {
    return ctx.signal->terminate.load(std::memory_order_seq_cst) || pool->anyTaskQueued();
  };
  // The look before parking is for bursts: a worker that has run nothing yet parks at once,
  // so that the workers of a new pool do not all spin together for tasks that come later.
  bool ranTask = false;
  for (;;) {
    if (ctx.signal->terminate.load(std::memory_order_acquire)) {
      pool->barrier_.arrive_and_wait();
      teardownWorker(ctx);
      return;
    }
    while (auto node = ctx.taskDeque->pop()) {
      pool->runOnWorker(*node);
      ranTask = true;
    }
    if (auto node = trySteal(ctx)) {
      pool->runOnWorker(*node);
      ranTask = true;
      continue;
    }
    if (ranTask && lookBeforeParking(*pool, *ctx.signal)) continue;
    ctx.eventNotifier->park(stayAwake);
  }
}

WorkStealingPool::WorkStealingPool(int numThreads)
    : barrier_(std::clamp(numThreads, 1, MaxWorkers)), numThreads_(numThreads) {
  MIRVOK_CONTRACT(pre, numThreads >= 1 && numThreads <= MaxWorkers, 0, this,
                  "numThreads: " + std::to_string(numThreads));
  WorkerContext& ctx = workerContext();
  MIRVOK_CONTRACT(pre, ctx.pool == nullptr, 0, this, "this thread already runs a pool");
  workerDeques_ = std::make_unique<ChaseLevDeque[]>(numThreads);
  workerSignals_ = std::make_unique<WorkerSignal[]>(numThreads);
  workers_.resize(numThreads);

  ctx.id = 0;
  ctx.pool = this;
  int started = 1;
  try {
    for (int i = 1; i < numThreads; ++i) {
      workers_[i] = OsThread(kWorkerStackSize, [this, i] { runWorkerThread(this, i); });
      ++started;
    }
  } catch (...) {
    // The participants that never started leave both rendezvous; the ones that did
    // are stopped and joined before the failure goes on.
    for (int k = started; k < numThreads; ++k) {
      barrier_.arrive_and_drop();
    }
    setupWorker(ctx);
    barrier_.arrive_and_wait();
    stopWorkers();
    barrier_.arrive_and_wait();
    for (auto& worker : workers_) {
      worker.join();
    }
    teardownWorker(ctx);
    tornDown_ = true;
    throw;
  }
  setupWorker(ctx);
  rootTask_ = newTaskNode(nullptr, Task{});
  ctx.currentTask = rootTask_.get();
  barrier_.arrive_and_wait();
}

WorkStealingPool::~WorkStealingPool() {
  if (!tornDown_) {
    teardown();
  }
}

bool WorkStealingPool::anyTaskQueued() const {
  for (int64_t i = 0; i < numThreads_; ++i) {
    if (workerDeques_[i].looksNonEmpty()) {
      return true;
    }
  }
  return false;
}

int64_t WorkStealingPool::queuedTasks() const {
  int64_t queued = 0;
  for (int64_t i = 0; i < numThreads_; ++i) {
    queued += std::max<int64_t>(0, workerDeques_[i].bottom() - workerDeques_[i].top());
  }
  return queued;
}

void WorkStealingPool::runOnWorker(TaskNode& node) {
  running_.fetch_add(1, std::memory_order_seq_cst);
  node.task.run();
  running_.fetch_sub(1, std::memory_order_seq_cst);
}

int64_t WorkStealingPool::dropQueued() {
  WorkerContext& ctx = workerContext();
  MIRVOK_CONTRACT(pre, ctx.id == 0 && ctx.pool == this, ctx.id, this,
                  "id: " + std::to_string(ctx.id));
  int64_t dropped = 0;
  // A task node released unrun releases its argument block with it.
  while (auto node = ctx.taskDeque->pop()) ++dropped;
  for (int64_t i = 1; i < numThreads_; ++i) {
    // A steal lost to a worker is retried while the deque still looks non-empty.
    while (workerDeques_[i].looksNonEmpty()) {
      if (workerDeques_[i].steal()) ++dropped;
    }
  }
  return dropped;
}

void WorkStealingPool::checkRootTask(const WorkerContext& ctx) const {
  MIRVOK_CONTRACT(pre, ctx.currentTask != nullptr && ctx.currentTask->task.isRootTask(), ctx.id,
                  this, "currentTask: not the root task");
}

void WorkStealingPool::syncAll() {
  WorkerContext& ctx = workerContext();
  MIRVOK_CONTRACT(pre, ctx.id == 0 && ctx.pool == this, ctx.id, this,
                  "id: " + std::to_string(ctx.id));
  checkRootTask(ctx);
  for (;;) {
    while (auto node = ctx.taskDeque->pop()) {
      node->task.run();
    }
    if (numThreads_ == 1) {
      return;
    }
    if (auto node = trySteal(ctx)) {
      node->task.run();
      continue;
    }
    if (eventNotifier_.parked() == numThreads_ - 1) {
      return;
    }
    // Some worker is still running a task, perhaps a long one: sleep until a worker parks
    // rather than poll, and look again now and then for a task to take.
    eventNotifier_.waitForParked(static_cast<int>(numThreads_ - 1), kDrainLook);
  }
}

void WorkStealingPool::stopWorkers() {
  for (int64_t i = 0; i < numThreads_; ++i) {
    workerSignals_[i].terminate.store(true, std::memory_order_seq_cst);
  }
  // A worker on its way to sleep sees its flag under the notifier's lock; every sleeper is
  // woken and sees its flag too. One wake-up per sleeper would not do: a worker that was
  // not counted could take one and leave its sleeper asleep at the stop rendezvous.
  eventNotifier_.wakeAll();
}

void WorkStealingPool::teardown() {
  WorkerContext& ctx = workerContext();
  syncAll();
  checkRootTask(ctx);
  syncAll();
  stopWorkers();
  barrier_.arrive_and_wait();
  checkRootTask(ctx);
  teardownWorker(ctx);
  for (auto& worker : workers_) {
    worker.join();
  }
  tornDown_ = true;
}

void post(Task task) {
  WorkerContext& ctx = workerContext();
  MIRVOK_CONTRACT(pre, ctx.pool != nullptr && ctx.taskDeque != nullptr, ctx.id, ctx.pool,
                  "this thread is no participant of a pool");
  ctx.taskDeque->push(newTaskNode(ctx.currentTask, std::move(task)));
  ctx.eventNotifier->notify();
}

int reportedProcessorCount() {
  const long count = sysconf(_SC_NPROCESSORS_ONLN);
  return count > 0 ? static_cast<int>(std::min<long>(count, 1 << 20)) : 1;
}

int participantsFor(int processorCount) {
  return std::clamp(processorCount, 2, MaxWorkers);
}

}  // namespace core::tasks
