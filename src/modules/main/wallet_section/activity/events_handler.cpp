/*
 * Routes wallet signals to the handlers registered for their event types. The subscription made in
 * the constructor passes signals to dispatchWalletEvent, which drops those with another request id
 * or no handler, then reads the message and calls the handler.
 */
#include "modules/main/wallet_section/activity/events_handler.h"

#include <utility>

#include "backend/rpc.h"
#include "backend/signals/signal_event.h"
#include "core/logging/log.h"
#include "dispatch/class_builder.h"

namespace modules::main::wallet_section::activity {

const dispatch::ClassInfo& EventsHandler::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<EventsHandler>("EventsHandler").build();
  return info;
}

EventsHandler::EventsHandler(std::shared_ptr<backend::EventEmitter> events)
    : subscription_(std::move(events), [this](const backend::signals::WalletSignal& signal) {
        dispatchWalletEvent(signal);
      }) {}

void EventsHandler::release() {
  // Stopped before the base is released, because the subscription's callback captures this object.
  subscription_.stop();
  QObjectBase::release();
}

void EventsHandler::registerHandler(std::string eventType, Handler handler) {
  // A second handler for the same event type replaces the first.
  eventHandlers_[std::move(eventType)] = std::move(handler);
}

void EventsHandler::dispatchWalletEvent(const backend::signals::WalletSignal& signal) {
  if (!signal.requestId) return;
  if (*signal.requestId != static_cast<std::int64_t>(requestId())) return;
  const auto it = eventHandlers_.find(signal.eventType);
  if (it == eventHandlers_.end()) return;
  // An unreadable message is handed on all the same, so the handler releases what waits.
  const auto message = readWalletMessage(signal, "unreadable wallet activity message");
  // A copy: the handler may register anew while it runs.
  const Handler handler = it->second;
  handler(message);
}

}  // namespace modules::main::wallet_section::activity
