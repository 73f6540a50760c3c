#include "modules/main/wallet_section/collectible_details/events_handler.h"

#include <utility>

#include "backend/rpc.h"
#include "backend/signals/signal_event.h"
#include "core/logging/log.h"
#include "dispatch/class_builder.h"

namespace modules::main::wallet_section::collectible_details {

const dispatch::ClassInfo& EventsHandler::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<EventsHandler>("EventsHandler").build();
  return info;
}

EventsHandler::EventsHandler(std::shared_ptr<backend::EventEmitter> events, std::int32_t requestId)
    : requestId_(requestId),
      subscription_(std::move(events), [this](const backend::signals::WalletSignal& signal) {
        dispatchWalletEvent(signal);
      }) {}

void EventsHandler::release() {
  subscription_.stop();
  QObjectBase::release();
}

void EventsHandler::registerHandler(std::string eventType, Handler handler) {
  eventHandlers_[std::move(eventType)] = std::move(handler);
}

void EventsHandler::dispatchWalletEvent(const backend::signals::WalletSignal& signal) {
  if (signal.requestId && *signal.requestId != static_cast<std::int64_t>(requestId_)) return;
  const auto it = eventHandlers_.find(signal.eventType);
  if (it == eventHandlers_.end()) return;
  const auto message = readWalletMessage(signal, "unreadable collectible details message");
  if (message.is_null()) {
    LOG_ERROR(core::logging::noTopic, "message is not json string", "message", signal.message);
    return;
  }
  // A copy: the handler may register anew while it runs.
  const Handler handler = it->second;
  handler(message);
}

}  // namespace modules::main::wallet_section::collectible_details
