#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "dispatch/module_interface.h"
#include "services/network_connection/service.h"

namespace modules::main_network_connection {

// What the view, controller and parent of the network connection module ask of it. An operation
// a module does not override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  virtual void networkConnectionStatusUpdate(std::string_view /*website*/, bool /*completelyDown*/,
                                             services::network_connection::ConnectionState,
                                             std::string_view /*chainIds*/,
                                             std::int64_t /*lastCheckedAt*/) {
    dispatch::noImplementation();
  }
  virtual void refreshBlockchainValues() { dispatch::noImplementation(); }
  virtual void refreshMarketValues() { dispatch::noImplementation(); }
  virtual void refreshCollectiblesValues() { dispatch::noImplementation(); }
  virtual void onUnsupportedCollectibleChainsLoaded(const std::vector<std::int64_t>& /*chainIds*/) {
    dispatch::noImplementation();
  }
};

}  // namespace modules::main_network_connection
