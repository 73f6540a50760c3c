#pragma once

// What the wallet's events handlers share: their one registration for the backend's "wallet"
// signals, kept by id and dropped when the handler goes, and the reading of a signal's message.

#include <functional>
#include <memory>
#include <string_view>

#include "backend/event_emitter.h"
#include "backend/signals/wallet_signal.h"
#include "backend/uuid.h"
#include "core/json/json_node.h"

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

}  // namespace modules::main::wallet_section
