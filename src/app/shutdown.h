#pragma once

#include <chrono>
#include <exception>
#include <memory>
#include <optional>

#include "app/app_controller.h"
#include "app/write_drain.h"
#include "backend/signals_manager.h"
#include "backend/urls_manager.h"
#include "core/tasks/thread_pool.h"
#include "dispatch/qvariant.h"
#include "dotherside.h"

namespace app {

// What a run keeps for its shutdown, in the order it is released.
struct RunningClient {
  std::unique_ptr<AppController> controller;
  std::optional<dispatch::QVariant> production;
  std::optional<dispatch::QVariant> isExperimental;
  std::optional<dispatch::QVariant> signalsVariant;
  std::shared_ptr<backend::SignalsManager> signalsManager;
  std::shared_ptr<backend::UrlsManager> urlsManager;
  std::shared_ptr<core::tasks::ThreadPool> threadpool;
  DosSingleInstance* singleInstance = nullptr;
  bool applicationDeleted = true;
};

struct ShutdownOutcome {
  // How the wait for the user's writes ended; none without a controller or a pool.
  std::optional<WriteDrain> drain;
  // False when a worker was still inside a task at the bound: the pool is left as it is, for
  // the process's end.
  bool poolStopped = true;
  // What the controller's release raised; the rest of the shutdown ran all the same.
  std::exception_ptr failure;
};

// The ordered shutdown once the event loop has returned, however the quitting began: logs
// "shutting down...", cuts the signal callbacks off, carries out the writes the user asked for
// (within `bound`, the whole shutdown's), raises the quitting flag, drops the queued tasks,
// releases the controller (which logs out), the callback objects, the pool, the guard and the
// application. UI thread only.
ShutdownOutcome shutDown(RunningClient& running, std::chrono::milliseconds bound);

}  // namespace app
