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
    : events_(std::move(events)), walletHandler_(backend::newUuid()) {
  namespace signals = backend::signals;
  if (events_)
    backend::on(*events_, signals::signalEvent<signals::SignalType::Wallet>, walletHandler_,
                lifetime_,
                [this](const signals::WalletSignal& signal) { dispatchWalletEvent(signal); });
}

EventsHandler::~EventsHandler() {
  if (events_) events_->disconnect(walletHandler_);
}

void EventsHandler::release() {
  if (events_) events_->disconnect(walletHandler_);
  QObjectBase::release();
}

void EventsHandler::registerHandler(std::string eventType, Handler handler) {
  eventHandlers_[std::move(eventType)] = std::move(handler);
}

void EventsHandler::dispatchWalletEvent(const backend::signals::WalletSignal& signal) {
  if (!signal.requestId) return;
  if (*signal.requestId != static_cast<std::int64_t>(requestId())) return;
  const auto it = eventHandlers_.find(signal.eventType);
  if (it == eventHandlers_.end()) return;
  core::json::JsonNode message;
  try {
    message = backend::readJsonValue(signal.message);
  } catch (const std::exception& error) {
    LOG_ERROR(core::logging::noTopic, "unreadable wallet activity message", "eventType",
              signal.eventType, "error", backend::failureText(error));
    // Handed on all the same, so the handler releases what waits for the answer.
    message = core::json::JsonNode(core::json::JsonNode::value_t::discarded);
  }
  // A copy: the handler may register anew while it runs.
  const Handler handler = it->second;
  handler(message);
}

}  // namespace modules::main::wallet_section::activity
