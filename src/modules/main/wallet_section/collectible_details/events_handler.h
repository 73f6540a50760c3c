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

class EventsHandler : public RequestEventsHandler {
  MIRVOK_QOBJECT

 public:
  using RequestEventsHandler::RequestEventsHandler;
  void dispatchWalletEvent(const backend::signals::WalletSignal& signal) override;
};

}  // namespace modules::main::wallet_section::collectible_details
