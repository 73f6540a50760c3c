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
    : events_(std::move(events)), requestId_(requestId), walletHandler_(backend::newUuid()) {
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
  if (signal.requestId && *signal.requestId != static_cast<std::int64_t>(requestId_)) return;
  const auto it = eventHandlers_.find(signal.eventType);
  if (it == eventHandlers_.end()) return;
  core::json::JsonNode message;
  try {
    message = backend::readJsonValue(signal.message);
  } catch (const std::exception& error) {
    LOG_ERROR(core::logging::noTopic, "unreadable collectible details message", "eventType",
              signal.eventType, "error", backend::failureText(error));
    // Handed on all the same, so that the handler ends what waits for the answer.
    message = core::json::JsonNode(core::json::JsonNode::value_t::discarded);
  }
  if (message.is_null()) {
    LOG_ERROR(core::logging::noTopic, "message is not json string", "message", signal.message);
    return;
  }
  // A copy: the handler may register anew while it runs.
  const Handler handler = it->second;
  handler(message);
}

}  // namespace modules::main::wallet_section::collectible_details
