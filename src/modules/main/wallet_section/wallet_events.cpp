/*
 * Connects a receiver to the backend's wallet signals and looks up handlers by event type. A
 * signal goes from the emitter through `WalletSignalSubscription` to the derived class's
 * `dispatchWalletEvent`, which can read the message with `readWalletMessage` and pick a handler
 * with `handlerOf`. The connection ends at `release` or on destruction.
 */
#include "modules/main/wallet_section/wallet_events.h"

#include <utility>

#include "backend/rpc.h"
#include "backend/signals/signal_event.h"
#include "core/logging/log.h"

namespace modules::main::wallet_section {

WalletSignalSubscription::WalletSignalSubscription(std::shared_ptr<backend::EventEmitter> events,
                                                   Receiver receiver)
    : events_(std::move(events)), id_(backend::newUuid()) {
  namespace signals = backend::signals;
  if (events_)
    backend::on(*events_, signals::signalEvent<signals::SignalType::Wallet>, id_, lifetime_,
                std::move(receiver));
}

// May run twice, from `release` and again from the destructor; both disconnect the same id.
void WalletSignalSubscription::stop() {
  if (events_) events_->disconnect(id_);
}

core::json::JsonNode readWalletMessage(const backend::signals::WalletSignal& signal,
                                       std::string_view what) {
  try {
    return backend::readJsonValue(signal.message);
  } catch (const std::exception& error) {
    LOG_ERROR(core::logging::noTopic, what, "eventType", signal.eventType, "error",
              backend::failureText(error));
    return core::json::JsonNode(core::json::JsonNode::value_t::discarded);
  }
}

RequestEventsHandler::RequestEventsHandler(std::shared_ptr<backend::EventEmitter> events,
                                           std::int32_t requestId)
    : requestId_(requestId),
      subscription_(std::move(events), [this](const backend::signals::WalletSignal& signal) {
        dispatchWalletEvent(signal);
      }) {}

void RequestEventsHandler::release() {
  // Disconnected before the base is released, because the receiver captures `this`.
  subscription_.stop();
  QObjectBase::release();
}

// A second registration for the same event type replaces the first.
void RequestEventsHandler::registerHandler(std::string eventType, Handler handler) {
  eventHandlers_[std::move(eventType)] = std::move(handler);
}

// An unknown type gives an empty function, which throws if called, so the caller must test it
// first.
RequestEventsHandler::Handler RequestEventsHandler::handlerOf(const std::string& eventType) const {
  const auto it = eventHandlers_.find(eventType);
  return it == eventHandlers_.end() ? Handler() : it->second;
}

}  // namespace modules::main::wallet_section
