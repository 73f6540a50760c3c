#include "services/mailservers/service.h"

#include "backend/signals/signal_event.h"
#include "core/logging/log.h"
#include "core/tasks/start.h"
#include "dispatch/class_builder.h"
#include "services/mailservers/async_tasks.h"
#include "services/mailservers/event_args.h"
#include "services/mailservers/task_args.h"

namespace services::mailservers {

namespace topics = core::logging::topics;
using backend::signals::signalEvent;
using backend::signals::SignalType;

const dispatch::ClassInfo& Service::staticClassInfo() {
  static const dispatch::ClassInfo info = dispatch::ClassBuilder<Service>("Service").build();
  return info;
}

Service::Service(std::shared_ptr<backend::EventEmitter> events,
                 std::shared_ptr<core::tasks::ThreadPool> threadpool,
                 std::shared_ptr<settings::Service> settingsService,
                 std::shared_ptr<node_configuration::Service> nodeConfigurationService)
    : events_(events),
      threadpool_(std::move(threadpool)),
      settingsService_(std::move(settingsService)),
      nodeConfigurationService_(std::move(nodeConfigurationService)),
      subscriptions_(std::move(events)) {}

std::shared_ptr<Service> newService(
    std::shared_ptr<backend::EventEmitter> events,
    std::shared_ptr<core::tasks::ThreadPool> threadpool,
    std::shared_ptr<settings::Service> settingsService,
    std::shared_ptr<node_configuration::Service> nodeConfigurationService) {
  return dispatch::make<Service>(std::move(events), std::move(threadpool),
                                 std::move(settingsService), std::move(nodeConfigurationService));
}

void Service::init() {
  namespace signals = backend::signals;
  subscriptions_.on(signalEvent<SignalType::MailserverChanged>,
                    [this](const signals::MailserverChangedSignal& signal) {
                      LOG_INFO(topics::mailserversService, "active mailserver changed", "node",
                               signal.address, "id", signal.id);
                      auto args = std::make_shared<ActiveMailserverChangedArgs>();
                      args->nodeAddress = signal.address;
                      args->nodeId = signal.id;
                      backend::emit(*events_, activeMailserverChanged, args);
                    });
  subscriptions_.on(signalEvent<SignalType::MailserverNotWorking>, [this](const backend::Args&) {
    LOG_INFO(topics::mailserversService, "mailserver not working");
    backend::emit(*events_, mailserverNotWorking);
  });
  subscriptions_.on(signalEvent<SignalType::HistoryRequestStarted>,
                    [this](const signals::HistoryRequestStartedSignal& signal) {
                      LOG_INFO(topics::mailserversService, "history request started", "numBatches",
                               signal.numBatches);
                      backend::emit(*events_, historyRequestStarted);
                    });
  subscriptions_.on(signalEvent<SignalType::HistoryRequestCompleted>, [this](const backend::Args&) {
    LOG_INFO(topics::mailserversService, "history request completed");
    backend::emit(*events_, historyRequestCompleted);
  });
}

void Service::release() {
  subscriptions_.clear();
  QObjectBase::release();
}

void Service::fillGaps(std::string_view chatId, std::string_view messageId) {
  FillGapsTaskArg arg;
  arg.tptr = &fillGapsTask;
  arg.vptr = reinterpret_cast<std::uintptr_t>(vptr());
  arg.chatId = std::string(chatId);
  arg.messageIds = {std::string(messageId)};
  core::tasks::start(*threadpool_, arg);
}

}  // namespace services::mailservers
