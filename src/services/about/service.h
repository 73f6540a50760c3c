#pragma once

#include <memory>
#include <string>

#include "backend/event_emitter.h"
#include "backend/signals/node_signals.h"
#include "backend/subscriptions.h"
#include "dispatch/qobject_base.h"

namespace core::tasks {
class ThreadPool;
}

namespace services::about {

// The node's version and the backend's check for a newer release of the application. The
// check's answer arrives later as the signal "update.available", which leaves here as
// "versionFetched"; the client downloads and runs nothing. A QObject ("Service") without
// signals, slots or properties; UI thread only, both backend calls synchronous. Logs under
// "about-service".
class Service : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  Service(std::shared_ptr<backend::EventEmitter> events,
          std::shared_ptr<core::tasks::ThreadPool> threadpool);

  // Registers the update signal's handler (once), then runs one check.
  void init();
  void release() override;

  // Empty when the backend cannot tell.
  std::string getNodeVersion();
  // A failed check is logged and answered by nothing.
  void checkForUpdates();

  void onUpdateAvailable(const backend::signals::UpdateAvailableSignal& signal);

 private:
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<core::tasks::ThreadPool> threadpool_;
  backend::Subscriptions subscriptions_;
};

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool);

}  // namespace services::about
