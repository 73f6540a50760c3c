// The network service's items; what QML sees of them is described with the shared items
// (modules/shared/network_item.cpp).
#include "services/network/network_item.h"

#include <utility>

namespace services::network {

RpcProviderItem::RpcProviderItem(const RpcProviderDto& provider)
    : id_(provider.id),
      chainId_(provider.chainId),
      name_(provider.name),
      url_(provider.url),
      isRpsLimiterEnabled_(provider.isRpsLimiterEnabled),
      providerType_(provider.providerType),
      isEnabled_(provider.isEnabled),
      authType_(provider.authType),
      authLogin_(provider.authLogin),
      authPassword_(provider.authPassword),
      authToken_(provider.authToken) {}

NetworkItem::NetworkItem(const NetworkDto& network, std::vector<RpcProviderItemPtr> rpcProviders)
    : chainId_(network.chainId),
      layer_(network.layer),
      chainName_(network.chainName),
      iconUrl_(network.iconUrl),
      shortName_(network.shortName),
      chainColor_(network.chainColor),
      rpcProviders_(std::move(rpcProviders)),
      blockExplorerURL_(network.blockExplorerUrl),
      nativeCurrencyName_(network.nativeCurrencyName),
      nativeCurrencySymbol_(network.nativeCurrencySymbol),
      nativeCurrencyDecimals_(network.nativeCurrencyDecimals),
      isTest_(network.isTest),
      isEnabled_(network.isEnabled),
      relatedChainId_(network.relatedChainID),
      isActive_(network.isActive),
      isDeactivatable_(network.isDeactivatable),
      eip1559Enabled_(network.eip1559Enabled),
      noBaseFee_(network.noBaseFee),
      noPriorityFee_(network.noPriorityFee),
      communitiesSupported_(network.communitiesSupported) {}

void NetworkItem::release() {
  for (const auto& provider : rpcProviders_) provider->release();
  QObjectBase::release();
}

RpcProviderItemPtr newRpcProviderItem(const RpcProviderDto& provider) {
  return dispatch::make<RpcProviderItem>(provider);
}

NetworkItemPtr newNetworkItem(const NetworkDto& network) {
  std::vector<RpcProviderItemPtr> providers;
  providers.reserve(network.rpcProviders.size());
  for (const auto& provider : network.rpcProviders)
    providers.push_back(newRpcProviderItem(provider));
  return dispatch::make<NetworkItem>(network, std::move(providers));
}

}  // namespace services::network
