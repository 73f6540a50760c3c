#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "backend/event_emitter.h"
#include "services/network/event_args.h"
#include "services/network/network_item.h"
#include "services/settings/service.h"

namespace services::network {

// The chain of the application: main network 1, or 11155111 while test networks are on.
inline constexpr std::int64_t kMainAppChainId = 1;
inline constexpr std::int64_t kTestAppChainId = 11155111;

// The wallet's chains as the backend last listed them, one item each, and the user's changes
// of a chain carried to the backend. A plain object; every backend call is synchronous on the
// UI thread and its failure (RpcException, or the list reader's error) reaches the caller.
// The lists change only after a successful fetch; every change ends with one.
class Service {
 public:
  Service(std::shared_ptr<backend::EventEmitter> events,
          std::shared_ptr<settings::Service> settingsService);

  // Reloads both lists from "wallet_getFlatEthereumChains".
  void fetchNetworks();

  // Looks at every chain, whatever its mode or state; fetches first while the list is empty.
  NetworkItemPtr getNetworkByChainId(std::int64_t chainId);
  // Without the chain the application cannot run: logs it, sets the quitting flag and asks the
  // application to exit, then gives none.
  NetworkItemPtr getAppNetwork();

  // The active chains of the current mode (test or main), in list order; never fetch.
  std::vector<NetworkItemPtr> getCurrentNetworks() const;
  std::vector<std::int64_t> getCurrentNetworksChainIds() const;
  // Of those, the ones the user has enabled.
  std::vector<std::int64_t> getEnabledChainIds() const;

  // Unknown chains are skipped. A failure stops the sending, but the lists are still reloaded
  // and "walletAccount/networkEnabledUpdated" emitted before the failure reaches the caller.
  void setNetworksState(const std::vector<std::int64_t>& chainIds, bool enabled);
  // Sends only a change of state; reloads in every case.
  void setNetworkActive(std::int64_t chainId, bool active);
  // Replaces the chain's own providers (an empty URL names none), reloads and emits
  // "networkEndPointUpdated"; an unknown chain does nothing.
  void updateNetworkEndPointValues(std::int64_t chainId, std::string_view mainUrl,
                                   std::string_view failoverUrl);

  const std::vector<NetworkItemPtr>& flatNetworks() const { return flatNetworks_; }
  const std::vector<RpcProviderItemPtr>& rpcProviders() const { return rpcProviders_; }

 private:
  bool testNetworksEnabled() const;

  std::shared_ptr<backend::EventEmitter> events_;
  std::vector<NetworkItemPtr> flatNetworks_;
  std::vector<RpcProviderItemPtr> rpcProviders_;
  std::shared_ptr<settings::Service> settingsService_;
};

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<settings::Service> settingsService);

}  // namespace services::network
