/*
 * Turns stored key pair records into the items the screens list. buildKeyPairsList passes each
 * record to buildKeyPairItem, which sets name, picture and type by the kind of key pair and then
 * adds the accounts; the filters run afterwards, on the finished item. A record without accounts
 * gives a null item, which the list builder drops and a direct caller has to check for.
 */
#include "modules/shared/keypairs.h"

#include "core/logging/log.h"
#include "global/user_profile.h"

namespace modules::shared {

namespace {

using core::logging::topics::sharedKeypairs;

// The balance starts at zero and is not looked up here. The "wallet" icon is a fallback, passed
// just when the account has no emoji.
std::shared_ptr<KeyPairAccountItem> accountItem(
    const services::wallet_account::WalletAccountDto& account, bool areTestNetworksEnabled) {
  return newKeyPairAccountItem(
      account.name, account.path, account.address, account.publicKey, account.emoji,
      account.colorId, account.emoji.empty() ? "wallet" : "", newZeroBalance(), true,
      account.operable, account.isWallet, areTestNetworksEnabled, account.hideFromTotalBalance);
}

}  // namespace

std::shared_ptr<KeyPairItem> buildKeyPairItem(const KeypairDto& keypair,
                                              bool areTestNetworksEnabled) {
  if (keypair.accounts.empty()) {
    LOG_ERROR(sharedKeypairs, "there must not be any keypair without accounts", "keyUid",
              keypair.keyUid);
    return nullptr;
  }
  // front() needs the empty check above. The type starts as Unknown and stays so when keypairType
  // matches none of the branches below.
  auto item =
      newKeyPairItem(keypair.keyUid, keypair.accounts.front()->publicKey, keypair.name, "",
                     KeyPairType::Unknown, keypair.derivedFrom, keypair.lastUsedDerivationIndex,
                     !keypair.coldWalletType.empty(), keypair.syncedFrom);
  if (keypair.keypairType == "profile") {
    const auto profile = global::userProfileInstance();
    item->setPubKey(profile->getPubKey());
    item->setName(profile->getName());
    item->setImage(profile->getThumbnailImage());
    item->setPairType(static_cast<int>(KeyPairType::Profile));
  } else if (keypair.keypairType == "seed") {
    item->setIcon("key_pair_seed_phrase");
    item->setPairType(static_cast<int>(KeyPairType::SeedImport));
  } else if (keypair.keypairType == "key") {
    item->setIcon("objects");
    item->setPairType(static_cast<int>(KeyPairType::PrivateKeyImport));
  }
  for (const auto& account : keypair.accounts) {
    // A key pair with nothing but chat accounts still gives an item, with an empty account list.
    if (account->isChat) continue;
    item->accounts().addItem(accountItem(*account, areTestNetworksEnabled));
    // Has to follow addItem, because it concerns the last account in the list.
    item->setLastAccountAsObservedAccount();
    item->emitSignal("operabilityChanged");
  }
  return item;
}

std::vector<std::shared_ptr<KeyPairItem>> buildKeyPairsList(
    const std::vector<std::shared_ptr<KeypairDto>>& keypairs, bool skipMigratedPairs,
    bool skipPrivateKeyPairs, bool areTestNetworksEnabled) {
  std::vector<std::shared_ptr<KeyPairItem>> items;
  for (const auto& keypair : keypairs) {
    if (!keypair) continue;
    auto item = buildKeyPairItem(*keypair, areTestNetworksEnabled);
    if (!item) continue;
    if (skipMigratedPairs && item->getMigratedToColdWallet()) continue;
    if (item->pairType() == KeyPairType::Profile) {
      // Inserting at the front puts the profile first wherever it stands in the input: seed,
      // profile, key comes out as profile, seed, key.
      items.insert(items.begin(), std::move(item));
    } else if (!(skipPrivateKeyPairs && item->pairType() == KeyPairType::PrivateKeyImport)) {
      items.push_back(std::move(item));
    }
  }
  if (items.empty()) {
    LOG_DEBUG(sharedKeypairs,
              "sm_there is no any key pair for the logged in user that is not already migrated "
              "to a quenlet");
  }
  return items;
}

}  // namespace modules::shared
