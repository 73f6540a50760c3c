#pragma once

// The wallet's networks settings ("View", published as "networksModule"): every chain with its
// RPC providers, the network mode, the enabled chains of that mode, and the changes QML asks
// for. The mode and the enabled chains hold the values of the last refresh (off and "" until
// the first). UI thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dispatch/qvariant.h"
#include "modules/main/wallet_section/networks/io_interface.h"
#include "modules/main/wallet_section/networks/models.h"
#include "modules/shared/screen.h"

namespace modules::main::wallet_section::networks {

class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  explicit View(ModuleInterface& delegate);
  void release() override;

  dispatch::QVariant getAreTestNetworksEnabled() const {
    return dispatch::QVariant(areTestNetworksEnabled_);
  }
  dispatch::QVariant getFlatNetworks() const { return flatNetworksVariant_.copy(); }
  dispatch::QVariant getRpcProviders() const { return rpcProvidersVariant_.copy(); }
  dispatch::QVariant getEnabledChainIds() const { return dispatch::QVariant(enabledChainIds_); }

  // The user switches a chain of the current mode; the last enabled one is never switched off.
  void toggleNetwork(std::int64_t chainId);
  void enableNetwork(std::int64_t chainId);
  // The chain's explorer address for transactions; "" for a chain no list has.
  std::string getBlockExplorerTxURL(std::int64_t chainId) const;

  // Reads the lists again under that mode.
  void refresh(bool areTestNetworksEnabled);
  void emitChainIdFetchedForUrl(const std::string& url, std::int64_t chainId, bool success,
                                bool isMainUrl);

  bool areTestNetworksEnabled() const { return areTestNetworksEnabled_; }
  const std::string& enabledChainIds() const { return enabledChainIds_; }
  Model& flatNetworks() const { return *flatNetworks_; }
  RpcProvidersModel& rpcProvidersModel() const { return *rpcProvidersModel_; }

 private:
  std::shared_ptr<Model> flatNetworks_;
  std::shared_ptr<RpcProvidersModel> rpcProvidersModel_;
  dispatch::QVariant flatNetworksVariant_;
  dispatch::QVariant rpcProvidersVariant_;
  bool areTestNetworksEnabled_ = false;
  std::string enabledChainIds_;
};

}  // namespace modules::main::wallet_section::networks
