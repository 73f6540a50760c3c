/*
 * Shares ownership of four services for as long as the controller lives and lends them out as raw
 * pointers, so a caller tests for null and does not keep a pointer beyond the controller.
 */
#pragma once

#include <memory>

#include "modules/main/services.h"
#include "modules/main/wallet_section/accounts/io_interface.h"

namespace modules::main::wallet_section::accounts {

// The services the accounts screen reads; the module subscribes, not the controller.
class Controller {
 public:
  Controller(ModuleInterface& delegate, const Services& services);

  services::wallet_account::Service* walletAccountService() const {
    return walletAccountService_.get();
  }
  services::network::Service* networkService() const { return networkService_.get(); }
  services::currency::Service* currencyService() const { return currencyService_.get(); }
  services::settings::Service* settingsService() const { return settingsService_.get(); }

 private:
  // Held by reference, so the delegate must outlive the controller; no method here reads it.
  [[maybe_unused]] ModuleInterface& delegate_;
  std::shared_ptr<services::wallet_account::Service> walletAccountService_;
  std::shared_ptr<services::network::Service> networkService_;
  std::shared_ptr<services::currency::Service> currencyService_;
  std::shared_ptr<services::settings::Service> settingsService_;
};

}  // namespace modules::main::wallet_section::accounts
