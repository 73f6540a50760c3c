#pragma once

#include <memory>

#include "backend/event_emitter.h"
#include "backend/subscriptions.h"
#include "modules/main/services.h"
#include "modules/main_network_connection/io_interface.h"

namespace modules::main_network_connection {

// Mirrors the network connection service: its unsupported chains at load, its status events,
// the node's connection events, and the retries.
class Controller {
 public:
  Controller(ModuleInterface& delegate, std::shared_ptr<backend::EventEmitter> events,
             std::shared_ptr<services::network_connection::Service> networkConnectionService)
      : delegate_(delegate),
        networkConnectionService_(std::move(networkConnectionService)),
        subscriptions_(std::move(events)) {}

  // Hands the unsupported chains to the module, then subscribes "signalConnectionUpdate",
  // "networkConnected" and "networkDisconnected".
  void init();
  void release() { subscriptions_.clear(); }
  void refreshBlockchainValues();
  void refreshMarketValues();
  void refreshCollectiblesValues();

 private:
  ModuleInterface& delegate_;
  std::shared_ptr<services::network_connection::Service> networkConnectionService_;
  backend::Subscriptions subscriptions_;
};

}  // namespace modules::main_network_connection
