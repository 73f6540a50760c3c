#include "core/tasks/thread_pool.h"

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

bool stopDroppingQueued(ThreadPool& threadPool, bool leaveRunning) {
  if (!threadPool.pool) return true;
  threadPool.pool->dropQueued();
  if (leaveRunning && threadPool.pool->runningTasks() > 0) return false;
  teardown(threadPool);
  return true;
}

}  // namespace core::tasks
