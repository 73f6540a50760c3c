#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend/event_emitter.h"
#include "backend/uuid.h"
#include "modules/main/services.h"
#include "modules/main/wallet_section/all_collectibles/io_interface.h"

namespace modules::main::wallet_section::all_collectibles {

// The services the all-collectibles screen reads, and its account and network handlers, kept
// by id and dropped on release.
class Controller {
 public:
  Controller(ModuleInterface& delegate, const Services& services);
  ~Controller();

  // The three wallet account and network events.
  void init();
  void release();

  services::collectible::Service* collectibleService() const { return collectibleService_.get(); }
  const std::shared_ptr<services::network::Service>& networkService() const {
    return networkService_;
  }
  services::settings::Service* settingsService() const { return settingsService_.get(); }
  // Every wallet account's address, in the service's order.
  std::vector<std::string> getWalletAddresses() const;
  std::vector<std::int64_t> getCurrentChainIds() const;

  void onAccountsChanged() { delegate_.refreshWalletAccounts(); }
  void onNetworksChanged() { delegate_.refreshNetworks(); }

 private:
  ModuleInterface& delegate_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<services::collectible::Service> collectibleService_;
  std::shared_ptr<services::network::Service> networkService_;
  std::shared_ptr<services::wallet_account::Service> walletAccountService_;
  std::shared_ptr<services::settings::Service> settingsService_;
  std::vector<backend::Uuid> connectionIds_;
  backend::Lifetime lifetime_;
};

}  // namespace modules::main::wallet_section::all_collectibles
