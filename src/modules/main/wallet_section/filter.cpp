/*
 * Fills the wallet's choice of addresses and chains from the section's controller. Address changes
 * and chain changes are separate steps, and load() runs both.
 */
#include "modules/main/wallet_section/filter.h"

#include <algorithm>

#include "modules/main/wallet_section/controller.h"

namespace modules::main::wallet_section {

void WalletFilter::load() {
  setAllAddresses();
  updateNetworks();
}

void WalletFilter::setAllAddresses() {
  addresses = controller->getWalletAddressesNotHidden();
  isDirty = true;
}

void WalletFilter::setAddress(std::string_view address) {
  addresses = {std::string(address)};
  isDirty = true;
}

void WalletFilter::removeAddress(std::string_view address) {
  if (addresses.empty()) return;
  if (addresses.size() == 1 && addresses.front() == address) {
    addresses.clear();
    // The controller is asked only now, so the removed account must already be gone from its list
    // or it could be chosen again.
    if (auto first = controller->getFirstWalletAddress()) addresses.push_back(*first);
    isDirty = true;
    return;
  }
  const auto found = std::find(addresses.begin(), addresses.end(), address);
  if (found != addresses.end()) addresses.erase(found);
}

void WalletFilter::updateNetworks() {
  chainIds = controller->getEnabledChainIds();
  // Only the counts are compared: 3 enabled chains of 5 networks give false, 5 of 5 true.
  allChainsEnabled = chainIds.size() == controller->getCurrentNetworksCount();
  isDirty = true;
}

}  // namespace modules::main::wallet_section
