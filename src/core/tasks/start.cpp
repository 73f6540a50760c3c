#include "core/tasks/start.h"

#include <unistd.h>

#include <exception>
#include <new>
#include <optional>
#include <utility>

#include "core/json/field_table.h"
#include "core/json/json_node.h"
#include "core/json/reader_errors.h"
#include "core/logging/log.h"
#include "core/tasks/app_closing.h"
#include "core/tasks/thread_pool.h"
#include "core/tasks/work_stealing_pool.h"

namespace core::tasks {

namespace {

// After the run, or when a task is dropped unrun: a write is done either way.
void releaseBlock(void* args) {
  std::unique_ptr<ThreadSafeTaskArg> block(static_cast<ThreadSafeTaskArg*>(args));
  if (block->writes) block->writes->done(block->name);
}

}  // namespace

void startEncoded(const ThreadPool& pool, TaskProc tptr, std::string argEncoded, TaskKind kind,
                  std::string_view name) {
  std::unique_ptr<ThreadSafeTaskArg> block;
  try {
    block = std::make_unique<ThreadSafeTaskArg>();
  } catch (const std::bad_alloc&) {
    throw OutOfMemDefect("Could not allocate memory");
  }
  block->tptr = tptr;
  block->argEncoded = std::move(argEncoded);
  if (kind == TaskKind::Write) {
    pool.writes->posted(name);
    block->writes = pool.writes;
    block->name = name;
  }
  // From here the block is the task's: should the post fail, the task releases it (and a write
  // is done).
  Task task(&taskCallback, block.release(), &releaseBlock);
  post(std::move(task));
}

void taskCallback(void* args) noexcept {
  auto* block = static_cast<ThreadSafeTaskArg*>(args);
  runTask(block->tptr, std::move(block->argEncoded),
          block->writes ? TaskKind::Write : TaskKind::Read);
}

void runTask(TaskProc tptr, std::string argEncoded, TaskKind kind) noexcept {
  namespace topics = core::logging::topics;
  // A read still running at the logout fails for want of an account, and its result goes
  // nowhere: that is no error of the run. A write's failure stays one.
  std::optional<core::logging::QuietFailures> quiet;
  if (kind == TaskKind::Read) quiet.emplace(appClosing);
  const std::string text = std::move(argEncoded);
  std::string messageType;
  // Parsed with our own reader: its failures never quote the text, which may carry a password.
  try {
    const auto document = json::decode<json::JsonNode>(text, json::DecodeSetting::lenient);
    if (document.is_object()) {
      const auto type = document.find("$type");
      if (type != document.end() && type->is_string()) {
        messageType = type->get<std::string>();
      }
    }
  } catch (const json::JsonReadError& e) {
    LOG_ERROR(topics::taskThreadpool, "[threadpool task thread] parsing task arg", "error",
              failureText(e) + " at " + std::to_string(e.line) + ":" + std::to_string(e.col));
    return;
  } catch (const std::exception& e) {
    LOG_ERROR(topics::taskThreadpool, "[threadpool task thread] parsing task arg", "error",
              std::string_view(e.what()));
    return;
  }
  LOG_DEBUG(topics::taskThreadpool, "[threadpool task thread] initiating task", "messageType",
            messageType, "threadid", static_cast<int64_t>(gettid()));
  try {
    tptr(text);
  } catch (const std::exception& e) {
    // Failures without a message (integer overflow, unexpected token) show their kind.
    LOG_ERROR(topics::taskThreadpool, "[threadpool task thread] exception", "error",
              failureText(e));
  } catch (...) {
    LOG_ERROR(topics::taskThreadpool, "[threadpool task thread] exception", "error",
              std::string_view("unknown exception"));
  }
}

}  // namespace core::tasks
