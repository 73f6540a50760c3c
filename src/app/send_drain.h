#pragma once

#include <chrono>

namespace core::tasks {
class WorkStealingPool;
}
namespace services::chat {
class Service;
}

namespace app {

// How long the shutdown waits for the sends the user made (and, after them, for the tasks
// workers are still running).
inline constexpr std::chrono::milliseconds kSendDrainBound{10'000};

enum class SendDrain {
  Done,          // no chat has a send pending
  BoundReached,  // the bound passed first; one WARN named what was left
};

// The shutdown's first step, once the event loop has returned and the backend's signals are cut
// off: the chats' pending sends are carried out before the log-out, or their texts would be lost.
// The UI thread delivers the queued slot calls (each answered send lets its chat's next one go)
// while the workers run the tasks, until no chat has a send pending or `bound` has passed. It
// does not wait for other tasks. UI thread only.
SendDrain drainPendingSends(const services::chat::Service& chats,
                            const core::tasks::WorkStealingPool& pool,
                            std::chrono::milliseconds bound);

}  // namespace app
