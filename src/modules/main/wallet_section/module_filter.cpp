// The section's filter: which accounts it shows, how the view and the screens hear of a change,
// and the total balance, which never follows the filter's addresses.
#include "global/text_helpers.h"
#include "modules/main/wallet_section/accounts/io_interface.h"
#include "modules/main/wallet_section/all_collectibles/io_interface.h"
#include "modules/main/wallet_section/all_tokens/io_interface.h"
#include "modules/main/wallet_section/assets/io_interface.h"
#include "modules/main/wallet_section/module.h"
#include "modules/main/wallet_section/send/io_interface.h"
#include "services/accounts/dto/keypair.h"
#include "services/wallet_account/service.h"

namespace modules::main::wallet_section {

namespace {

std::string joinedWithColons(const std::vector<std::string>& addresses) {
  std::string out;
  for (const auto& address : addresses) {
    if (!out.empty()) out += ':';
    out += address;
  }
  return out;
}

// The account's address as the wallet stores it, for an address of any letter case; the address
// itself when no account has it.
std::string storedAddressOf(const services::wallet_account::Service* wallet,
                            const std::string& address) {
  if (wallet == nullptr) return address;
  for (const auto& account : wallet->getWalletAccounts())
    if (account && global::equalsIgnoringAsciiCase(account->address, address))
      return account->address;
  return address;
}

}  // namespace

void Module::setFilterAddress(const std::string& typed) {
  auto* wallet = controller_.walletAccountService();
  // Every screen compares addresses exactly: the filter holds the stored form.
  const std::string address = storedAddressOf(wallet, typed);
  const auto keypair = wallet ? wallet->getKeypairByAccountAddress(address) : nullptr;
  view_->setKeypairOperabilityForObservedAccount(
      keypair ? services::accounts::getOperability(*keypair) : std::string());
  filter_.setAddress(address);
  allCollectiblesModule_->setSelectedAccount(address);
  overviewModule_->setIsAllAccounts(false);
  view_->setAddressFilters(address);
  emitFilterChanged();
  notifyFilterChanged();
}

void Module::setFilterAllAddresses() {
  view_->setKeypairOperabilityForObservedAccount("");
  filter_.setAllAddresses();
  allCollectiblesModule_->setSelectedAccount("");
  view_->setAddressFilters(joinedWithColons(filter_.addresses));
  overviewModule_->setIsAllAccounts(true);
  emitFilterChanged();
  notifyFilterChanged();
}

void Module::emitFilterChanged() {
  view_->emitFilterChanged(overviewModule_->getIsAllAccounts() ? std::string()
                                                               : view_->getAddressFilters());
}

void Module::notifyFilterChanged() {
  overviewModule_->filterChanged(filter_.addresses, filter_.chainIds);
  accountsModule_->filterChanged(filter_.addresses, filter_.chainIds);
  sendModule_->filterChanged(filter_.addresses, filter_.chainIds, filter_.isDirty);
  activityController_->setFilterAddressesAndChains(filter_.addresses, filter_.chainIds);
  allTokensModule_->filterChanged(filter_.addresses);
  allCollectiblesModule_->refreshWalletAccounts();
  assetsModule_->filterChanged(filter_.addresses, filter_.chainIds);
  filter_.isDirty = false;
}

void Module::onAccountHiddenChanged() {
  if (overviewModule_->getIsAllAccounts()) {
    filter_.setAllAddresses();
    view_->setAddressFilters(joinedWithColons(filter_.addresses));
  }
  emitFilterChanged();
  notifyFilterChanged();
  setTotalCurrencyBalance();
}

}  // namespace modules::main::wallet_section
