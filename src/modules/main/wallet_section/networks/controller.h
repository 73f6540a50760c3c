#pragma once

#include <memory>

#include "backend/subscriptions.h"
#include "modules/main/services.h"
#include "modules/main/wallet_section/networks/io_interface.h"

namespace modules::main::wallet_section::networks {

// The services the networks screen goes through, and its three event handlers (kept by id and
// dropped on release).
class Controller {
 public:
  Controller(ModuleInterface& delegate, const Services& services);

  // Subscribes "walletAccount/networkEnabledUpdated", "walletAccount/chainIdForUrlFetched" and
  // "networkEndPointUpdated", in this order.
  void init();
  void release() { subscriptions_.reset(); }

  services::network::Service* networkService() const { return networkService_.get(); }
  services::wallet_account::Service* walletAccountService() const {
    return walletAccountService_.get();
  }
  services::settings::Service* settingsService() const { return settingsService_.get(); }

 private:
  ModuleInterface& delegate_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<services::network::Service> networkService_;
  std::shared_ptr<services::wallet_account::Service> walletAccountService_;
  std::shared_ptr<services::settings::Service> settingsService_;
  std::unique_ptr<backend::Subscriptions> subscriptions_;
};

}  // namespace modules::main::wallet_section::networks
