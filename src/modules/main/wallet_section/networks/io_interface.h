#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dispatch/module_interface.h"
#include "services/network/network_item.h"

namespace modules::main::wallet_section::networks {

// What both models of the screen read: the network service's own lists, handed out afresh at
// every call, never copied.
struct NetworksDataSource {
  std::function<const std::vector<services::network::NetworkItemPtr>&()> getFlatNetworksList;
  std::function<const std::vector<services::network::RpcProviderItemPtr>&()> getRpcProvidersList;
};

// What the networks screen's view and the wallet section ask of the screen, in declaration
// order. An operation a module does not override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  virtual void toggleTestNetworksEnabled() { dispatch::noImplementation(); }
  virtual void setNetworksState(const std::vector<std::int64_t>&, bool) {
    dispatch::noImplementation();
  }
  virtual void refreshNetworks() { dispatch::noImplementation(); }
  virtual void setNetworkActive(std::int64_t, bool) { dispatch::noImplementation(); }
  virtual void updateNetworkEndPointValues(std::int64_t, const std::string&, const std::string&) {
    dispatch::noImplementation();
  }
  virtual void fetchChainIdForUrl(const std::string&, bool) { dispatch::noImplementation(); }
  virtual void chainIdFetchedForUrl(const std::string&, std::int64_t, bool, bool) {
    dispatch::noImplementation();
  }
  virtual NetworksDataSource getNetworksDataSource() { dispatch::noImplementation(); }
};

}  // namespace modules::main::wallet_section::networks
