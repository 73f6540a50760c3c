#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/error.h"
#include "core/tasks/task_arg.h"
#include "core/tasks/task_codec.h"
#include "core/tasks/thread_pool.h"
#include "core/tasks/timer_task.h"

namespace core::tasks {

MIRVOK_DECLARE_ERROR(OutOfMemDefect, core::Error);

// What a posted task carries to its worker: the procedure and its argument's text.
struct ThreadSafeTaskArg {
  TaskProc tptr = nullptr;
  std::string argEncoded;
};

// The JSON text of a task argument, by the record's own (most derived) type.
template <class Arg>
std::string encodeTaskArg(const Arg& arg) {
  return encodeTaskArgText(arg);
}

// Posts the procedure with its argument's text onto the calling thread's own deque
// (the pool handle is not consulted) and wakes a sleeping worker. UI thread only.
void startEncoded(const ThreadPool& pool, TaskProc tptr, std::string argEncoded);

// Posts a task: the record is written as JSON text here; only the text and `tptr`
// reach the worker, the record stays with the caller.
template <class Arg>
void start(const ThreadPool& pool, const Arg& arg) {
  startEncoded(pool, arg.tptr, encodeTaskArg(arg));
}

template <class Arg>
void start(const std::shared_ptr<ThreadPool>& pool, const Arg& arg) {
  start(*pool, arg);
}

// The callback of every posted task: hands the block's fields to runTask.
void taskCallback(void* args) noexcept;

// The task entry on a worker: checks the text is JSON, logs the task's "$type", calls
// the procedure with the text, and catches and logs whatever the procedure raises.
void runTask(TaskProc tptr, std::string argEncoded) noexcept;

}  // namespace core::tasks
