#pragma once

#include <memory>
#include <string>
#include <vector>

#include "modules/main/services.h"
#include "modules/main/wallet_section/io_interface.h"

namespace modules::main::wallet_section {

// The services the wallet section's root reads itself; it subscribes nothing.
class Controller {
 public:
  Controller(ModuleInterface& delegate, const Services& services);

  // The addresses of the wallet accounts counted in the total balance, key pair by key pair.
  std::vector<std::string> getWalletAddressesNotHidden() const;

  services::network::Service* networkService() const { return networkService_.get(); }

 private:
  [[maybe_unused]] ModuleInterface& delegate_;
  std::shared_ptr<services::wallet_account::Service> walletAccountService_;
  std::shared_ptr<services::network::Service> networkService_;
};

}  // namespace modules::main::wallet_section
