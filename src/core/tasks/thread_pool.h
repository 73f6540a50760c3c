#pragma once

#include <chrono>
#include <memory>

#include "core/tasks/pending_writes.h"
#include "core/tasks/work_stealing_pool.h"

namespace core::tasks {

// The handle services hold (the foundation record's `threadpool`). A posted write holds the
// count it is in, so the count outlives any pool that still has it queued.
class ThreadPool {
 public:
  const std::shared_ptr<PendingWrites> writes = std::make_shared<PendingWrites>();
  std::unique_ptr<WorkStealingPool> pool;
};

// Creates and starts the pool on the calling thread, which becomes participant 0:
// one participant per logical processor the OS reports, capped at 255, at least two.
std::shared_ptr<ThreadPool> newThreadPool();
// The same, sized as if the machine had `processorCount` logical processors.
std::shared_ptr<ThreadPool> newThreadPool(int processorCount);

// Participant 0: runs what is left, stops and joins every worker, frees the pool.
void teardown(ThreadPool& threadPool);

// The shutdown's stop, participant 0: the tasks still queued are released unrun, the tasks
// workers are running are waited for until `waitUntil`, then the pool is torn down. A pool with
// a task still running then (a worker held inside a backend call that does not return) is left
// as it is instead, the process being about to end, and false is answered.
bool stopDroppingQueued(ThreadPool& threadPool, std::chrono::steady_clock::time_point waitUntil);

}  // namespace core::tasks
