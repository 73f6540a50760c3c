#pragma once

#include <memory>

namespace core::tasks {

// The unit the pool runs: `callback` with its argument block. The task owns the
// block; `destroy` releases it (the block and whatever it refers to) after the run,
// or when a task that never ran is dropped.
class Task {
 public:
  using Callback = void (*)(void* args);
  using Destroy = void (*)(void* args);

  Task() = default;
  Task(Callback callback, void* args, Destroy destroy)
      : callback_(callback), args_(args), destroy_(destroy) {}
  Task(Task&& other) noexcept { swap(other); }
  Task& operator=(Task&& other) noexcept {
    Task(std::move(other)).swap(*this);
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { release(); }

  // The root task is the empty one participant 0 holds as its current task.
  bool isRootTask() const {
    return callback_ == nullptr && args_ == nullptr && destroy_ == nullptr;
  }

  // Calls the callback, then releases the block. The callback must not throw.
  void run();

 private:
  void release() noexcept;
  void swap(Task& other) noexcept;

  Callback callback_ = nullptr;
  void* args_ = nullptr;
  Destroy destroy_ = nullptr;
};

// A task on its way through the deques; `parent` is the poster's current task.
struct TaskNode {
  TaskNode* parent = nullptr;
  Task task;
};

std::unique_ptr<TaskNode> newTaskNode(TaskNode* parent, Task task);

}  // namespace core::tasks
