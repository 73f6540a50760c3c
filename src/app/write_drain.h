#pragma once

#include <chrono>

namespace core::tasks {
class ThreadPool;
}
namespace services::chat {
class Service;
}

namespace app {

// How long the shutdown waits for the writes the user asked for (and, after them, for the
// tasks workers are still running).
inline constexpr std::chrono::milliseconds kWriteDrainBound{10'000};

enum class WriteDrain {
  Done,          // no chat has a send pending and no write task is queued or running
  BoundReached,  // the bound passed first; one WARN named what was left
};

// The shutdown's first step, once the event loop has returned and the backend's signals are cut
// off: what the user asked to change is carried out before the log-out, or it would be lost. The
// UI thread delivers the queued slot calls (each answered send lets its chat's next one go, and a
// result may post a further write) while the workers run the tasks, until no chat has a send
// pending, no write task is queued or running and no result is left to deliver, or until `bound`
// has passed. Reads and timer tasks are not waited for. UI thread only.
WriteDrain drainPendingWrites(const services::chat::Service& chats,
                              const core::tasks::ThreadPool& threadpool,
                              std::chrono::milliseconds bound);

}  // namespace app
