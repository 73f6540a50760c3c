#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "modules/main/profile_section/io_interface.h"
#include "modules/main/profile_section/quenlet/io_interface.h"
#include "modules/main/profile_section/quenlet/view.h"
#include "modules/shared/screen.h"
#include "modules/shared/services.h"

namespace modules::main::profile_section::quenlet {

// The smart-card settings: answers from the wallet account service's stored key pairs and the
// card's pairings file, and resolves one key pair into the view's item. Keeps no other state
// and subscribes nothing. UI thread only.
class Module : public shared::LeafScreenModule<ModuleInterface, View> {
 public:
  Module(profile_section::ModuleInterface& delegate, const shared::Services& services);

  void load() override { loadView(); }

  bool isKnownKeyUid(const std::string& keyUid) override;
  bool allNonProfileKeyPairsMigratedToColdWallet() override;
  bool quenletPairingExists(const std::string& quenletUid) override;
  void getKeyPairItemForKeyUid(const std::string& keyUid) override;
  std::int64_t remainingKeypairCapacity() override;
  std::int64_t remainingAccountCapacity() override;

 private:
  void didLoad() override { delegate_.quenletNewModuleDidLoad(); }

  profile_section::ModuleInterface& delegate_;
  std::shared_ptr<services::wallet_account::Service> walletAccountService_;
  std::shared_ptr<services::settings::Service> settingsService_;
  std::shared_ptr<services::quenlet_v2::Service> quenletService_;
};

}  // namespace modules::main::profile_section::quenlet
