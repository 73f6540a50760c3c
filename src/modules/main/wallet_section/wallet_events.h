#pragma once

// What the wallet's events handlers share: their one registration for the backend's "wallet"
// signals, kept by id and dropped when the handler goes, and the reading of a signal's message.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "backend/event_emitter.h"
#include "backend/signals/wallet_signal.h"
#include "backend/uuid.h"
#include "core/json/json_node.h"
#include "dispatch/qobject_base.h"

namespace modules::main::wallet_section {

class WalletSignalSubscription {
 public:
  using Receiver = std::function<void(const backend::signals::WalletSignal&)>;

  WalletSignalSubscription(std::shared_ptr<backend::EventEmitter> events, Receiver receiver);
  ~WalletSignalSubscription() { stop(); }
  WalletSignalSubscription(const WalletSignalSubscription&) = delete;
  WalletSignalSubscription& operator=(const WalletSignalSubscription&) = delete;

  void stop();

 private:
  std::shared_ptr<backend::EventEmitter> events_;
  backend::Uuid id_;
  backend::Lifetime lifetime_;
};

// The message as JSON; a text that is not JSON is logged (`what` names the handler) and reads as
// a discarded value, which every reader refuses, so that a handler still ends what waits for
// the answer.
core::json::JsonNode readWalletMessage(const backend::signals::WalletSignal& signal,
                                       std::string_view what);

// The base of an events handler that answers one requester: a signal carrying another request
// id is not its own (one without an id is everyone's); a handler is registered per event type
// and given the message as JSON. The class that derives decides what reaches which handler.
class RequestEventsHandler : public dispatch::QObjectBase {
 public:
  using Handler = std::function<void(const core::json::JsonNode&)>;

  RequestEventsHandler(std::shared_ptr<backend::EventEmitter> events, std::int32_t requestId);
  void release() override;

  std::int32_t requestId() const { return requestId_; }
  void registerHandler(std::string eventType, Handler handler);
  virtual void dispatchWalletEvent(const backend::signals::WalletSignal& signal) = 0;

 protected:
  bool isOwnSignal(const backend::signals::WalletSignal& signal) const {
    return !signal.requestId || *signal.requestId == static_cast<std::int64_t>(requestId_);
  }
  // A copy of the event type's handler (it may register anew while it runs); none when unknown.
  Handler handlerOf(const std::string& eventType) const;

 private:
  std::unordered_map<std::string, Handler> eventHandlers_;
  std::int32_t requestId_;
  WalletSignalSubscription subscription_;
};

}  // namespace modules::main::wallet_section
