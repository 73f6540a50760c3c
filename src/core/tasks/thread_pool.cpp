/*
 * Creates, stops and frees the pool behind a handle; the handle outlives its pool, and one without
 * a pool counts as already stopped.
 */
#include "core/tasks/thread_pool.h"

#include <thread>

namespace core::tasks {

std::shared_ptr<ThreadPool> newThreadPool() {
  return newThreadPool(reportedProcessorCount());
}

std::shared_ptr<ThreadPool> newThreadPool(int processorCount) {
  auto handle = std::make_shared<ThreadPool>();
  handle->pool = std::make_unique<WorkStealingPool>(participantsFor(processorCount));
  return handle;
}

void teardown(ThreadPool& threadPool) {
  if (threadPool.pool) {
    threadPool.pool->teardown();
    threadPool.pool.reset();
  }
}

bool stopDroppingQueued(ThreadPool& threadPool, std::chrono::steady_clock::time_point waitUntil) {
  if (!threadPool.pool) return true;
  WorkStealingPool& pool = *threadPool.pool;
  // Emptied before the wait and again after it, because teardown() would run whatever is still
  // queued.
  pool.dropQueued();
  while (pool.runningTasks() > 0) {
    // Looked at only while a task still runs, so an idle pool is torn down even when waitUntil has
    // passed.
    if (std::chrono::steady_clock::now() >= waitUntil) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // What the last running tasks posted is not run either.
  pool.dropQueued();
  teardown(threadPool);
  return true;
}

}  // namespace core::tasks
