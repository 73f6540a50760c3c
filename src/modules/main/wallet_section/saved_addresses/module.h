#pragma once

#include <cstdint>
#include <string>

#include "modules/main/services.h"
#include "modules/main/wallet_section/io_interface.h"
#include "modules/main/wallet_section/saved_addresses/controller.h"
#include "modules/main/wallet_section/saved_addresses/io_interface.h"
#include "modules/main/wallet_section/saved_addresses/view.h"
#include "modules/shared/screen.h"

namespace modules::main::wallet_section::saved_addresses {

// The wallet's address book, per network mode: the list the saved address service holds,
// reloaded whole at every change it reports, and the entry operations, which the service
// carries out in the background. Events of the other mode are dropped. UI thread only.
class Module : public shared::LeafScreenModule<ModuleInterface, View> {
 public:
  Module(wallet_section::ModuleInterface& delegate, const Services& services);

  void load() override;
  void release() override;

  void loadSavedAddresses() override;
  void createOrUpdateSavedAddress(const std::string& name, const std::string& address,
                                  const std::string& ens, const std::string& colorId) override;
  void deleteSavedAddress(const std::string& address) override;
  void savedAddressUpdated(const std::string& name, const std::string& address, bool isTestAddress,
                           const std::string& errorMsg) override;
  void savedAddressDeleted(const std::string& address, bool isTestAddress,
                           const std::string& errorMsg) override;
  bool savedAddressNameExists(const std::string& name) override;
  std::string getSavedAddressAsJson(const std::string& address) override;
  std::int64_t remainingCapacityForSavedAddresses() override;

 private:
  void didLoad() override { delegate_.savedAddressesModuleDidLoad(); }

  wallet_section::ModuleInterface& delegate_;
  Controller controller_;
};

}  // namespace modules::main::wallet_section::saved_addresses
