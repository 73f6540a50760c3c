// Key pairs whose keys were imported, and key pairs moved between the app and the smart card.
#include "core/logging/log.h"
#include "services/wallet_account/event_args.h"
#include "services/wallet_account/service.h"

namespace services::wallet_account {

namespace topics = core::logging::topics;

void Service::updateKeypairOperabilityInLocalStoreAndNotify(
    const std::vector<std::string>& keyUids) {
  if (keyUids.empty()) return;
  auto args = std::make_shared<KeypairsArgs>();
  for (const auto& keyUid : keyUids) {
    const KeypairPtr keypair = getKeypairByKeyUidFromLocalStore(keyUid);
    if (!keypair) {
      LOG_ERROR(topics::walletAccountService, "there is no known keypair", "keyUid", keyUid,
                "procName", "updateKeypairOperabilityInLocalStoreAndNotify");
      return;
    }
    for (const auto& account : keypair->accounts)
      if (account) account->operable = "fully";
    args->keypairs.push_back(keypair);
  }
  events_->emit(kImportedKeypairs, args);
}

void Service::onNonProfileColdWalletKeypairMigratedToApp(const std::string&) {
  // No migration task is posted before the initialisation after login brings the moves.
}

void Service::onNonProfileKeypairMigratedToColdWallet(const std::string&) {
  // No migration task is posted before the initialisation after login brings the moves.
}

}  // namespace services::wallet_account
