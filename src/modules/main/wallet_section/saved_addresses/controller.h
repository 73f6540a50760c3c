#pragma once

#include <memory>

#include "backend/subscriptions.h"
#include "modules/main/services.h"
#include "modules/main/wallet_section/saved_addresses/io_interface.h"

namespace modules::main::wallet_section::saved_addresses {

// The saved address service and the settings' network mode, and the screen's four event
// handlers (kept by id and dropped on release).
class Controller {
 public:
  Controller(ModuleInterface& delegate, const Services& services);

  // "walletAccount/networkEnabledUpdated", "savedAddressesUpdated", "savedAddressUpdated" and
  // "savedAddressDeleted", in this order.
  void init();
  void release() { subscriptions_.reset(); }

  services::saved_address::Service* savedAddressService() const {
    return savedAddressService_.get();
  }
  bool testNetworksEnabled() const;

 private:
  ModuleInterface& delegate_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<services::saved_address::Service> savedAddressService_;
  std::shared_ptr<services::settings::Service> settingsService_;
  std::unique_ptr<backend::Subscriptions> subscriptions_;
};

}  // namespace modules::main::wallet_section::saved_addresses
