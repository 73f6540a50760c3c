// The store operations of the wallet account service.
#include "core/logging/log.h"
#include "services/wallet_account/event_args.h"
#include "services/wallet_account/service.h"

namespace services::wallet_account {

namespace topics = core::logging::topics;

void Service::storeKeypair(const KeypairPtr& keypair) {
  if (!keypair || keypair->keyUid.empty()) {
    LOG_ERROR(topics::walletAccountService, "trying to store a keypair with empty keyUid");
    return;
  }
  if (keypairs_.contains(keypair->keyUid)) {
    LOG_ERROR(topics::walletAccountService, "trying to store an already existing keypair");
    return;
  }
  keypairs_.emplace(keypair->keyUid, keypair);
}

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

}  // namespace services::wallet_account
