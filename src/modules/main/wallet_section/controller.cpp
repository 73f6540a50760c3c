#include "modules/main/wallet_section/controller.h"

#include "services/wallet_account/service.h"

namespace modules::main::wallet_section {

Controller::Controller(ModuleInterface& delegate, const Services& services)
    : delegate_(delegate),
      walletAccountService_(services.walletAccountService),
      networkService_(services.networkService) {}

std::vector<std::string> Controller::getWalletAddressesNotHidden() const {
  std::vector<std::string> addresses;
  if (!walletAccountService_) return addresses;
  for (const auto& account : walletAccountService_->getWalletAccounts())
    if (!account->hideFromTotalBalance) addresses.push_back(account->address);
  return addresses;
}

}  // namespace modules::main::wallet_section
