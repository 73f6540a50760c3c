#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backend/event_emitter.h"
#include "backend/subscriptions.h"
#include "dispatch/qobject_base.h"

namespace core::tasks {
class ThreadPool;
}
namespace services::settings {
class Service;
}
namespace services::node_configuration {
class Service;
}

namespace services::mailservers {

// Turns the node's mailserver and history-request signals into app events, and asks the
// mailservers to fill a gap in a chat's history on a worker (the answer is not awaited).
// A QObject without slots; UI thread only.
class Service : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  Service(std::shared_ptr<backend::EventEmitter> events,
          std::shared_ptr<core::tasks::ThreadPool> threadpool,
          std::shared_ptr<settings::Service> settingsService,
          std::shared_ptr<node_configuration::Service> nodeConfigurationService);

  // Subscribes to the four mailserver signals.
  void init();
  void release() override;

  // Posts the request around one message; nothing comes back.
  void fillGaps(std::string_view chatId, std::string_view messageId);

 private:
  // Held for the screens that list mailservers; nothing fills it yet.
  std::vector<std::pair<std::string, std::string>> mailservers_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<core::tasks::ThreadPool> threadpool_;
  std::shared_ptr<settings::Service> settingsService_;
  std::shared_ptr<node_configuration::Service> nodeConfigurationService_;
  backend::Subscriptions subscriptions_;
};

std::shared_ptr<Service> newService(
    std::shared_ptr<backend::EventEmitter> events,
    std::shared_ptr<core::tasks::ThreadPool> threadpool,
    std::shared_ptr<settings::Service> settingsService,
    std::shared_ptr<node_configuration::Service> nodeConfigurationService);

}  // namespace services::mailservers
