/*
 * Answers questions about wallet accounts and networks by asking the services afresh at each call;
 * it keeps the service pointers but no copy of their data, so two calls can differ when accounts
 * or networks change in between.
 */
#include "modules/main/wallet_section/controller.h"

#include "services/network/service.h"
#include "services/wallet_account/service.h"

namespace modules::main::wallet_section {

Controller::Controller(ModuleInterface& delegate, const Services& services)
    : delegate_(delegate),
      settingsService_(services.settingsService),
      walletAccountService_(services.walletAccountService),
      currencyService_(services.currencyService),
      networkService_(services.networkService),
      transactionService_(services.transactionService) {}

std::vector<std::string> Controller::getWalletAddressesNotHidden() const {
  std::vector<std::string> addresses;
  if (!walletAccountService_) return addresses;
  for (const auto& account : walletAccountService_->getWalletAccounts())
    if (!account->hideFromTotalBalance) addresses.push_back(account->address);
  return addresses;
}

std::optional<std::string> Controller::getFirstWalletAddress() const {
  if (!walletAccountService_) return std::nullopt;
  // Held in a local so that the test for empty and front() see the same list.
  const auto accounts = walletAccountService_->getWalletAccounts();
  if (accounts.empty()) return std::nullopt;
  return accounts.front()->address;
}

std::vector<std::int64_t> Controller::getEnabledChainIds() const {
  // Without the service the list is empty, just as when no chain is enabled.
  if (!networkService_) return {};
  return networkService_->getEnabledChainIds();
}

std::size_t Controller::getCurrentNetworksCount() const {
  if (!networkService_) return 0;
  return networkService_->getCurrentNetworks().size();
}

}  // namespace modules::main::wallet_section
