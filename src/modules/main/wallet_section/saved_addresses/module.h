#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
  // A create asked for here, until the service answers it: whether its address was new then (no
  // entry of its mode listed, and no earlier create of it under way).
  struct PendingCreate {
    std::string name;
    std::string address;
    bool isTest = false;
    bool isNew = false;
  };

  void didLoad() override { delegate_.savedAddressesModuleDidLoad(); }
  // Whether the answered create was new; none for an answer of no create of this screen. Two
  // creates of one address may answer in either order: the name tells them apart.
  std::optional<bool> takePendingCreate(const std::string& name, const std::string& address,
                                        bool isTest);

  wallet_section::ModuleInterface& delegate_;
  Controller controller_;
  std::vector<PendingCreate> pendingCreates_;  // in the order they were asked for
};

}  // namespace modules::main::wallet_section::saved_addresses
