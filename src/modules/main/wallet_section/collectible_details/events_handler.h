#pragma once

// Picks the "wallet" signals meant for the collectible details ("EventsHandler"; no QML face):
// a signal that carries another request id than the handler's is dropped; the message of an
// event type it knows, read as JSON, goes to that type's handler. Its subscription is kept by
// id and dropped on release. UI thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "backend/event_emitter.h"
#include "backend/signals/wallet_signal.h"
#include "core/json/json_node.h"
#include "dispatch/qobject_base.h"
#include "modules/main/wallet_section/wallet_events.h"

namespace modules::main::wallet_section::collectible_details {

class EventsHandler : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  using Handler = std::function<void(const core::json::JsonNode&)>;

  EventsHandler(std::shared_ptr<backend::EventEmitter> events, std::int32_t requestId);
  void release() override;

  std::int32_t requestId() const { return requestId_; }
  void registerHandler(std::string eventType, Handler handler);
  void dispatchWalletEvent(const backend::signals::WalletSignal& signal);

 private:
  std::unordered_map<std::string, Handler> eventHandlers_;
  std::int32_t requestId_;
  WalletSignalSubscription subscription_;
};

}  // namespace modules::main::wallet_section::collectible_details
