/*
 * Keeps the UI thread delivering queued slot calls until the chats have no sends left or the time
 * is up. The chat service is asked afresh on each round, as a delivered answer can start a chat's
 * next send. The pool is read only for the figures in the warning.
 */
#include "app/send_drain.h"

#include <cstdint>
#include <string>
#include <thread>

#include "core/logging/log.h"
#include "core/tasks/work_stealing_pool.h"
#include "dispatch/dos_api.h"
#include "services/chat/service.h"

namespace app {

namespace {

// While nothing came back, the UI thread looks again this often.
constexpr auto kDrainLook = std::chrono::milliseconds(1);

// "chatId (sends), ..." of the chats with sends not done.
std::string describe(const std::vector<services::chat::SendQueue::ChatSends>& chats) {
  // Two chats "a" and "b" with 2 and 1 sends give "a (2), b (1)".
  std::string text;
  for (const auto& chat : chats) {
    if (!text.empty()) text += ", ";
    text += chat.chatId + " (" + std::to_string(chat.sends) + ")";
  }
  return text;
}

}  // namespace

SendDrain drainPendingSends(const services::chat::Service& chats,
                            const core::tasks::WorkStealingPool& pool,
                            std::chrono::milliseconds bound) {
  const auto deliver = dispatch::dosApi().dos_deliver_queued_slot_calls;
  const auto deadline = std::chrono::steady_clock::now() + bound;
  for (;;) {
    const auto left = chats.chatsWithSends();
    if (left.empty()) return SendDrain::Done;
    // Tested after the empty check, so even a zero bound gives `Done` when nothing is pending.
    if (std::chrono::steady_clock::now() >= deadline) {
      LOG_WARN(core::logging::topics::mirvokApp, "sends not done at the shutdown", "chats",
               describe(left), "tasksQueued", pool.queuedTasks(), "tasksRunning",
               std::int64_t{pool.runningTasks()});
      return SendDrain::BoundReached;
    }
    // Sleeps only when nothing was delivered; otherwise the next round follows at once.
    if (deliver() == 0) std::this_thread::sleep_for(kDrainLook);
  }
}

}  // namespace app
