/*
 * Runs a task's callback and releases its argument block once, whether the task ran or was
 * dropped.
 */
#include "core/tasks/task.h"

#include <utility>

#include "core/tasks/contracts.h"

namespace core::tasks {

void Task::run() {
  if (callback_ == nullptr) {
    assertionFailed("task.callback != nil");
  }
  callback_(args_);
  release();
}

void Task::release() noexcept {
  // Cleared before destroying, so the destructor's release() after run() finds null and does not
  // destroy the block twice.
  void* args = std::exchange(args_, nullptr);
  if (args != nullptr && destroy_ != nullptr) {
    destroy_(args);
  }
}

void Task::swap(Task& other) noexcept {
  std::swap(callback_, other.callback_);
  std::swap(args_, other.args_);
  std::swap(destroy_, other.destroy_);
}

std::unique_ptr<TaskNode> newTaskNode(TaskNode* parent, Task task) {
  // Should the allocation fail, `task` releases its block on the way out.
  auto node = std::make_unique<TaskNode>();
  node->parent = parent;
  node->task = std::move(task);
  return node;
}

}  // namespace core::tasks
