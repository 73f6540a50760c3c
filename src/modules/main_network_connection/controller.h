#pragma once

#include <memory>

#include "backend/subscriptions.h"
#include "modules/main_network_connection/io_interface.h"
#include "modules/shared/services.h"

namespace modules::main_network_connection {

// Mirrors the network connection service: its unsupported chains at load, its status events,
// the node's connection events, and the retries.
class Controller {
 public:
  Controller(ModuleInterface& delegate, const shared::Services& services);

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
