#include "app/shutdown.h"

#include "app/callbacks.h"
#include "core/logging/log.h"
#include "core/tasks/app_closing.h"
#include "dispatch/dos_api.h"

namespace app {

ShutdownOutcome shutDown(RunningClient& running, std::chrono::milliseconds bound) {
  const auto& api = dispatch::dosApi();
  LOG_INFO(core::logging::topics::mirvokApp, "shutting down...");
  clearSignalReceivers();
  running.production.reset();
  running.isExperimental.reset();
  running.signalsVariant.reset();
  ShutdownOutcome outcome;
  // One bound for the whole shutdown: a worker still inside a backend call once it has passed
  // is not waited for, whoever began the quitting.
  const auto deadline = std::chrono::steady_clock::now() + bound;
  const bool havePool = running.threadpool && running.threadpool->pool;
  // The release goes on whatever the controller's own clean-up raises: the pool, the guard and
  // the application are always released.
  try {
    if (running.controller) {
      // The writes the user asked for go out before the log-out; then nothing more is
      // delivered, and no read still queued runs against a logged-out account.
      if (havePool)
        outcome.drain =
            drainPendingWrites(*running.controller->chatService(), *running.threadpool, bound);
      core::tasks::setAppClosing();
      if (havePool) running.threadpool->pool->dropQueued();
      running.controller->release();
    }
  } catch (...) {
    outcome.failure = std::current_exception();
  }
  running.controller.reset();
  if (running.signalsManager) running.signalsManager->release();
  if (running.urlsManager) running.urlsManager->release();
  // What is still queued is dropped unrun. The running tasks are waited for until the bound.
  outcome.poolStopped =
      !running.threadpool || core::tasks::stopDroppingQueued(*running.threadpool, deadline);
  if (running.singleInstance != nullptr) {
    api.dos_singleinstance_delete(running.singleInstance);
    running.singleInstance = nullptr;
  }
  if (!running.applicationDeleted) {
    api.dos_qguiapplication_delete();
    running.applicationDeleted = true;
  }
  return outcome;
}

}  // namespace app
