#include "app/write_drain.h"

#include <cstdint>
#include <string>
#include <thread>

#include "core/logging/log.h"
#include "core/tasks/thread_pool.h"
#include "dispatch/dos_api.h"
#include "services/chat/service.h"

namespace app {

namespace {

// While nothing came back, the UI thread looks again this often.
constexpr auto kDrainLook = std::chrono::milliseconds(1);

// "chatId (sends), ..." of the chats with sends not done.
std::string describe(const std::vector<services::chat::SendQueue::ChatSends>& chats) {
  std::string text;
  for (const auto& chat : chats) {
    if (!text.empty()) text += ", ";
    text += chat.chatId + " (" + std::to_string(chat.sends) + ")";
  }
  return text;
}

}  // namespace

WriteDrain drainPendingWrites(const services::chat::Service& chats,
                              const core::tasks::ThreadPool& threadpool,
                              std::chrono::milliseconds bound) {
  const auto deliver = dispatch::dosApi().dos_deliver_queued_slot_calls;
  const auto deadline = std::chrono::steady_clock::now() + bound;
  const core::tasks::PendingWrites& writes = *threadpool.writes;
  for (;;) {
    const auto left = chats.chatsWithSends();
    const bool pastBound = std::chrono::steady_clock::now() >= deadline;
    if (left.empty() && writes.count() == 0) {
      // A write hands its result over before it counts as done: what is queued now may post
      // the next one.
      if (deliver() == 0 || pastBound) return WriteDrain::Done;
      continue;
    }
    if (pastBound) {
      const std::int64_t queued = threadpool.pool ? threadpool.pool->queuedTasks() : 0;
      const std::int64_t running = threadpool.pool ? threadpool.pool->runningTasks() : 0;
      LOG_WARN(core::logging::topics::mirvokApp, "sends not done at the shutdown", "chats",
               describe(left), "writes", writes.describe(), "tasksQueued", queued, "tasksRunning",
               running);
      return WriteDrain::BoundReached;
    }
    if (deliver() == 0) std::this_thread::sleep_for(kDrainLook);
  }
}

}  // namespace app
