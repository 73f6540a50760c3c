#include "modules/main/wallet_section/controller.h"

#include <utility>

#include "services/wallet_account/service.h"

namespace modules::main::wallet_section {

Controller::Controller(ModuleInterface& delegate,
                       std::shared_ptr<services::settings::Service> settingsService,
                       std::shared_ptr<services::wallet_account::Service> walletAccountService,
                       std::shared_ptr<services::currency::Service> currencyService,
                       std::shared_ptr<services::network::Service> networkService)
    : delegate_(delegate),
      settingsService_(std::move(settingsService)),
      walletAccountService_(std::move(walletAccountService)),
      currencyService_(std::move(currencyService)),
      networkService_(std::move(networkService)) {}

std::vector<std::string> Controller::getWalletAddressesNotHidden() const {
  std::vector<std::string> addresses;
  if (!walletAccountService_) return addresses;
  for (const auto& account : walletAccountService_->getWalletAccounts())
    if (!account->hideFromTotalBalance) addresses.push_back(account->address);
  return addresses;
}

}  // namespace modules::main::wallet_section
