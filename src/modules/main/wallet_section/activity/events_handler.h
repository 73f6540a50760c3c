#pragma once

// Picks the "wallet" signals of one activity controller's filter session and hands each one's
// message, read as JSON, to the handler of its event type ("EventsHandler"; no QML face). With
// a session it takes only that session's request id; without one only -1, the id the controller
// sends then. Its subscription is kept by id and dropped on release. UI thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "backend/event_emitter.h"
#include "backend/signals/wallet_signal.h"
#include "core/json/json_node.h"
#include "dispatch/qobject_base.h"
#include "modules/main/wallet_section/wallet_events.h"

namespace modules::main::wallet_section::activity {

class EventsHandler : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  using Handler = std::function<void(const core::json::JsonNode&)>;

  explicit EventsHandler(std::shared_ptr<backend::EventEmitter> events);
  void release() override;

  void registerHandler(std::string eventType, Handler handler);
  std::optional<std::int32_t> sessionId() const { return sessionId_; }
  void setSessionId(std::int32_t id) { sessionId_ = id; }
  void clearSessionId() { sessionId_.reset(); }
  // The session id, or -1 without one.
  std::int32_t requestId() const { return sessionId_.value_or(-1); }

  void dispatchWalletEvent(const backend::signals::WalletSignal& signal);

 private:
  std::unordered_map<std::string, Handler> eventHandlers_;
  std::optional<std::int32_t> sessionId_;
  WalletSignalSubscription subscription_;
};

}  // namespace modules::main::wallet_section::activity
