#pragma once

#include <atomic>
#include <barrier>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/tasks/chase_lev_deque.h"
#include "core/tasks/event_notifier.h"
#include "core/tasks/os_thread.h"
#include "core/tasks/sparse_set.h"
#include "core/tasks/task.h"
#include "core/tasks/xoroshiro128_plus.h"

namespace core::tasks {

// Participant ids fit one byte; 255 is the sparse set's empty mark.
inline constexpr int MaxWorkers = 255;
inline constexpr std::size_t kWorkerStackSize = 2'093'056;

class WorkStealingPool;

// A participant's termination flag, on its own cache line.
struct alignas(64) WorkerSignal {
  std::atomic<bool> terminate{false};
};

// Per-thread state of a pool participant; empty (pool null) until set up.
struct WorkerContext {
  int32_t id = 0;
  WorkStealingPool* pool = nullptr;
  ChaseLevDeque* taskDeque = nullptr;
  TaskNode* currentTask = nullptr;  // the root task on participant 0, null on workers
  EventNotifier* eventNotifier = nullptr;
  WorkerSignal* signal = nullptr;
  Xoroshiro128Plus rng;
  ChaseLevDeque* otherDeques = nullptr;
  std::optional<SparseSet> victims;
};

// The calling thread's context.
WorkerContext& workerContext();

// A work-stealing pool. The thread that creates it is participant 0 (the UI thread):
// it posts onto its own deque and runs nothing until the drain at teardown. Every
// other participant is a worker thread that steals, and sleeps on the notifier when idle.
class WorkStealingPool {
 public:
  // Starts `numThreads` participants (1 .. MaxWorkers) and returns once every worker is set up.
  explicit WorkStealingPool(int numThreads);
  // Tears down if `teardown` was not called (on participant 0 only).
  ~WorkStealingPool();
  WorkStealingPool(const WorkStealingPool&) = delete;
  WorkStealingPool& operator=(const WorkStealingPool&) = delete;

  int64_t numThreads() const { return numThreads_; }
  ChaseLevDeque& deque(int id) { return workerDeques_[id]; }
  EventNotifier& eventNotifier() { return eventNotifier_; }
  WorkerSignal& workerSignal(int id) { return workerSignals_[id]; }

  // Participant 0: runs and steals until no task is left and every worker sleeps.
  void syncAll();
  // Participant 0: finishes every task, stops and joins every worker.
  void teardown();

  // True when some deque looked non-empty.
  bool anyTaskQueued() const;
  // A look at the tasks waiting in the deques, and at those a worker is running now.
  int64_t queuedTasks() const;
  int runningTasks() const { return running_.load(std::memory_order_seq_cst); }

  // Participant 0, at the shutdown: takes every task still waiting out of the deques and
  // releases it unrun; answers how many. The tasks workers are running go on.
  int64_t dropQueued();

 private:
  friend void workerEntryFn(WorkStealingPool* pool, int id);

  void stopWorkers();
  // A worker runs a node, counted in `running_`.
  void runOnWorker(TaskNode& node);
  void checkRootTask(const WorkerContext& ctx) const;

  alignas(64) std::barrier<> barrier_;
  int64_t numThreads_;
  std::unique_ptr<ChaseLevDeque[]> workerDeques_;
  std::vector<OsThread> workers_;  // element 0 stays empty: participant 0 is the creator
  std::unique_ptr<WorkerSignal[]> workerSignals_;
  std::unique_ptr<TaskNode> rootTask_;
  bool tornDown_ = false;
  std::atomic<int> running_{0};  // tasks workers are inside
  alignas(64) EventNotifier eventNotifier_;
};

// Fills a context whose `id` and `pool` are set.
void setupWorker(WorkerContext& ctx);
// Empties a context again.
void teardownWorker(WorkerContext& ctx);
// The body of worker thread `id`.
void workerEntryFn(WorkStealingPool* pool, int id);
// One steal attempt over the other participants, each at most once, in random order.
std::unique_ptr<TaskNode> trySteal(WorkerContext& ctx);

// Pushes a task onto the calling participant's own deque and wakes one sleeping
// worker. The caller must be a participant (in practice participant 0).
void post(Task task);

// Logical processors the OS reports.
int reportedProcessorCount();
// Participants for a machine with that many processors: capped at MaxWorkers, and at
// least two so that one worker thread runs tasks while the application runs.
int participantsFor(int processorCount);

}  // namespace core::tasks
