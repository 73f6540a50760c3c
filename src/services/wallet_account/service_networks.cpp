// The wallet's chains and network mode as the networks screen changes them: the network and
// settings services do the change, the balances follow.
#include "services/network/event_args.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/wallet_account/service.h"

namespace services::wallet_account {

void Service::setNetworkActive(std::int64_t chainId, bool active) {
  if (networkService_) networkService_->setNetworkActive(chainId, active);
  buildAllTokens(getWalletAddresses(), true);
  backend::emit(*events_, network::networkEnabledUpdated);
}

void Service::toggleTestNetworksEnabled() {
  if (settingsService_) settingsService_->toggleTestNetworksEnabled();
  buildAllTokens(getWalletAddresses(), true);
  backend::emit(*events_, network::networkEnabledUpdated);
}

}  // namespace services::wallet_account
