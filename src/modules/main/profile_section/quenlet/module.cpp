/*
 * Answers the smart-card settings' questions from the wallet account, settings and pairing
 * services, and fills the view's key-pair item on request. The service pointers may be null, and
 * each method then falls back to a fixed answer. Key pairs marked removed are treated as absent by
 * the lookups here.
 */
#include "modules/main/profile_section/quenlet/module.h"

#include "modules/shared/keypairs.h"
#include "services/quenlet_v2/service.h"
#include "services/settings/service.h"
#include "services/wallet_account/service.h"

namespace modules::main::profile_section::quenlet {

Module::Module(profile_section::ModuleInterface& delegate, const shared::Services& services)
    : delegate_(delegate),
      walletAccountService_(services.walletAccountService),
      settingsService_(services.settingsService),
      quenletService_(services.quenletServiceV2) {}

bool Module::isKnownKeyUid(const std::string& keyUid) {
  if (!walletAccountService_) return false;
  const auto keypair = walletAccountService_->getKeypairByKeyUidFromLocalStore(keyUid);
  return keypair && !keypair->removed;
}

bool Module::allNonProfileKeyPairsMigratedToColdWallet() {
  // With no service there is no key pair left to migrate, the same answer as for an empty list.
  if (!walletAccountService_) return true;
  for (const auto& keypair : walletAccountService_->getKeypairsFromLocalStore()) {
    // A profile pair without a cold wallet does not count, so together with one migrated pair it
    // still gives true.
    if (!keypair || keypair->keypairType == "profile" || keypair->removed) continue;
    if (keypair->coldWalletType.empty()) return false;
  }
  return true;
}

bool Module::quenletPairingExists(const std::string& quenletUid) {
  return quenletService_ && quenletService_->hasPairing(quenletUid);
}

void Module::getKeyPairItemForKeyUid(const std::string& keyUid) {
  const auto keypair = walletAccountService_
                           ? walletAccountService_->getKeypairByKeyUidFromLocalStore(keyUid)
                           : nullptr;
  std::shared_ptr<shared::KeyPairItem> item;
  if (keypair && !keypair->removed) {
    // Without a settings service, test networks count as off.
    const bool testNetworks = settingsService_ && settingsService_->settings.testNetworksEnabled;
    item = shared::buildKeyPairItem(*keypair, testNetworks);
  }
  // An unknown or removed key pair still refills the view, so the pair resolved before does not
  // stay on show.
  if (!item) item = newEmptyKeyPairItem();
  view().setKeyPairItem(*item);
  // Only a source: the view's own item holds its accounts now.
  item->release();
}

// Without the service this reads as no room left.
std::int64_t Module::remainingKeypairCapacity() {
  return walletAccountService_ ? walletAccountService_->remainingKeypairCapacity() : 0;
}

std::int64_t Module::remainingAccountCapacity() {
  return walletAccountService_ ? walletAccountService_->remainingAccountCapacity() : 0;
}

}  // namespace modules::main::profile_section::quenlet
