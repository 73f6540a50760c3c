#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/error.h"
#include "core/tasks/pending_writes.h"
#include "core/tasks/task_arg.h"
#include "core/tasks/task_codec.h"
#include "core/tasks/thread_pool.h"
#include "core/tasks/timer_task.h"

namespace core::tasks {

MIRVOK_DECLARE_ERROR(OutOfMemDefect, core::Error);

// What a posted task carries to its worker: the procedure and its argument's text; a write
// also carries where it is counted until it is done.
struct ThreadSafeTaskArg {
  TaskProc tptr = nullptr;
  std::string argEncoded;
  std::shared_ptr<PendingWrites> writes;
  std::string_view name;
};

// The JSON text of a task argument, by the record's own (most derived) type.
template <class Arg>
std::string encodeTaskArg(const Arg& arg) {
  return encodeTaskArgText(arg);
}

// Posts the procedure with its argument's text onto the calling thread's own deque and wakes a
// sleeping worker. A write is counted in the pool's pending writes under `name` until it has run
// or is dropped; otherwise the pool handle is not consulted. UI thread only.
void startEncoded(const ThreadPool& pool, TaskProc tptr, std::string argEncoded,
                  TaskKind kind = TaskKind::Read, std::string_view name = {});

// Posts a task: the record is written as JSON text here; only the text and `tptr`
// reach the worker, the record stays with the caller. A task that changes what the backend
// stores is posted as a write, so that the shutdown carries it out before the logout.
template <class Arg>
void start(const ThreadPool& pool, const Arg& arg, TaskKind kind = TaskKind::Read) {
  startEncoded(pool, arg.tptr, encodeTaskArg(arg), kind, json::recordName<Arg>());
}

template <class Arg>
void start(const std::shared_ptr<ThreadPool>& pool, const Arg& arg,
           TaskKind kind = TaskKind::Read) {
  start(*pool, arg, kind);
}

// The callback of every posted task: hands the block's fields to runTask.
void taskCallback(void* args) noexcept;

// The task entry on a worker: checks the text is JSON, logs the task's "$type", calls
// the procedure with the text, and catches and logs whatever the procedure raises. A read that
// runs on once quitting began (the logout may cut it short) logs its failures as INFO.
void runTask(TaskProc tptr, std::string argEncoded, TaskKind kind = TaskKind::Read) noexcept;

}  // namespace core::tasks
