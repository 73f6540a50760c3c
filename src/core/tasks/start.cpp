#include "core/tasks/start.h"

#include <unistd.h>

#include <exception>
#include <new>
#include <utility>

#include "core/json/field_table.h"
#include "core/json/json_node.h"
#include "core/json/reader_errors.h"
#include "core/logging/log.h"
#include "core/tasks/work_stealing_pool.h"

namespace core::tasks {

namespace {

void releaseBlock(void* args) {
  std::unique_ptr<ThreadSafeTaskArg>(static_cast<ThreadSafeTaskArg*>(args));
}

}  // namespace

void startEncoded(const ThreadPool&, TaskProc tptr, std::string argEncoded) {
  std::unique_ptr<ThreadSafeTaskArg> block;
  try {
    block = std::make_unique<ThreadSafeTaskArg>(ThreadSafeTaskArg{tptr, std::move(argEncoded)});
  } catch (const std::bad_alloc&) {
    throw OutOfMemDefect("Could not allocate memory");
  }
  Task task(&taskCallback, block.get(), &releaseBlock);
  block.release();  // the task owns it now
  post(std::move(task));
}

void taskCallback(void* args) noexcept {
  auto* block = static_cast<ThreadSafeTaskArg*>(args);
  runTask(block->tptr, std::move(block->argEncoded));
}

void runTask(TaskProc tptr, std::string argEncoded) noexcept {
  namespace topics = core::logging::topics;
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
