#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modules/main/services.h"
#include "modules/main/wallet_section/io_interface.h"

namespace modules::main::wallet_section {

// The services the wallet section's root and its filter read; it subscribes nothing. An absent
// service answers nothing.
class Controller {
 public:
  Controller(ModuleInterface& delegate, const Services& services);

  // The addresses of the wallet accounts counted in the total balance, by position.
  std::vector<std::string> getWalletAddressesNotHidden() const;
  // The address of the first wallet account by position; none without accounts.
  std::optional<std::string> getFirstWalletAddress() const;
  std::vector<std::int64_t> getEnabledChainIds() const;
  std::size_t getCurrentNetworksCount() const;

  services::settings::Service* settingsService() const { return settingsService_.get(); }
  services::wallet_account::Service* walletAccountService() const {
    return walletAccountService_.get();
  }
  services::currency::Service* currencyService() const { return currencyService_.get(); }
  services::transaction::Service* transactionService() const { return transactionService_.get(); }

 private:
  [[maybe_unused]] ModuleInterface& delegate_;
  std::shared_ptr<services::settings::Service> settingsService_;
  std::shared_ptr<services::wallet_account::Service> walletAccountService_;
  std::shared_ptr<services::currency::Service> currencyService_;
  std::shared_ptr<services::network::Service> networkService_;
  std::shared_ptr<services::transaction::Service> transactionService_;
};

}  // namespace modules::main::wallet_section
