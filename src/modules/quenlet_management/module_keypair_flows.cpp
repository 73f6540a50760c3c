// The flows that put a key pair onto a card, add a card's key pair to the wallet and take key
// pairs off the card again, with the account data they share.
#include <algorithm>
#include <exception>
#include <utility>

#include "backend/guarded.h"
#include "core/logging/log.h"
#include "global/global_singleton.h"
#include "global/local_account_settings.h"
#include "global/text_helpers.h"
#include "global/user_profile.h"
#include "modules/quenlet_management/module.h"
#include "services/accounts/service.h"
#include "services/quenlet_v2/service.h"
#include "services/wallet_account/service.h"

namespace modules::quenlet_management {

namespace {

namespace topics = core::logging::topics;
using Kind = Controller::ServiceKind;

constexpr std::string_view kWalletRootPath = "m/44'/60'/0'";
constexpr std::string_view kWalletRootPrefix = "m/44'/60'/0'/";
constexpr std::string_view kNoWalletAccountService = "wallet account service is not available";

// `path` with every "m/44'/60'/0'/" taken out.
std::string relativePath(std::string path) {
  // Each pass removes 13 characters, so the loop ends. "m/44'/60'/0'/0/3" becomes "0/3", while the
  // bare root "m/44'/60'/0'" stays as it is because the prefix includes the final slash.
  for (auto at = path.find(kWalletRootPrefix); at != std::string::npos;
       at = path.find(kWalletRootPrefix))
    path.erase(at, kWalletRootPrefix.size());
  return path;
}

}  // namespace

// Replaces the account data of the previous flow. An empty text is valid and leaves the list
// empty, for a key pair without accounts. On a false return after parsing, the list may be partly
// filled, so callers must not use it then.
bool Module::prepareAccountsData(const std::string& xpub, const std::string& accountsJson) {
  tmpAccountsData_.clear();
  if (accountsJson.empty()) return true;
  const bool read = backend::guarded(
      [&] {
        tmpAccountsData_ = readAccountsJson(accountsJson);
        return true;
      },
      [&](const std::string& text) {
        tmpAccountsData_.clear();
        LOG_ERROR(topics::appController, "error parsing account data json", "err", text);
        return false;
      });
  if (!read) return false;
  std::vector<std::string> paths;
  // Only paths under the wallet root can be derived from this extended key, as it belongs to
  // m/44'/60'/0' and a public key cannot produce hardened steps. Records with other paths stay in
  // the list with the address and public key they were read with.
  for (const auto& record : tmpAccountsData_)
    if (record.path.starts_with(kWalletRootPath)) paths.push_back(relativePath(record.path));
  services::accounts::DerivedAccounts derived;
  controller_.deriveAccountsPublicInfoFromExtendedPublicKeyForPaths(xpub, paths, derived);
  if (derived.derivations.empty()) {
    LOG_ERROR(topics::appController, "failed to derive accounts");
    return false;
  }
  for (const auto& derivation : derived.derivations) {
    const std::string& path = derivation.first;
    const auto& details = derivation.second;
    // The request carried relative paths, but the match is on the record's whole path, such as
    // m/44'/60'/0'/0/0. A derivation fills the first record with its path; one that fits no record
    // fails the whole preparation, since an address would otherwise be lost unnoticed.
    auto record = std::find_if(tmpAccountsData_.begin(), tmpAccountsData_.end(),
                               [&path](const AccountData& r) { return r.path == path; });
    if (record == tmpAccountsData_.end()) {
      LOG_ERROR(topics::appController, "account data not found for path", "path", path);
      return false;
    }
    record->address = details.address;
    record->publicKey = details.publicKey;
  }
  return true;
}

// A profile already on a card passes its password on unchanged; for a regular profile it is hashed
// here. Callers must therefore hand in the plain password, or it would be hashed twice.
std::string Module::walletPassword(const std::string& password) const {
  return global::userProfileInstance()->migratedToColdWallet ? password
                                                             : global::hashPassword(password);
}

void Module::startImportingKeyPair(const std::string& pin, const std::string& seedPhrase,
                                   const std::string& metadataName,
                                   const std::string& metadataAccounts) {
  tmpFlowType_ = FlowType::ImportingKeyPair;
  loadKeyPairToQuenlet(pin, seedPhrase, metadataName, metadataAccounts);
}

// The password is kept because it is needed only after the card has answered, when
// onQuenletLoadSeedPhraseFinished starts the migration in the wallet. The name and accounts come
// from the stored key pair, not from the caller.
void Module::startMigratingNonProfileKeypairToQuenlet(const std::string& password,
                                                      const std::string& pin,
                                                      const std::string& seedPhrase) {
  tmpFlowType_ = FlowType::MigratingNonProfileKeypairToQuenlet;
  tmpPassword_ = password;
  const std::string keyUid = getKeyUidForSeedPhrase(seedPhrase);
  loadKeyPairToQuenlet(pin, seedPhrase, getKeyPairNameForKeyUid(keyUid),
                       getKeyPairAccountPathsJsonForKeyUid(keyUid));
}

void Module::startMigratingProfileKeypairToQuenlet(const std::string& password,
                                                   const std::string& pin,
                                                   const std::string& seedPhrase) {
  tmpFlowType_ = FlowType::MigratingProfileKeypairToQuenlet;
  tmpPassword_ = password;
  // Unlike the non-profile migration, this flow needs the phrase again after the card is loaded:
  // convertProfileKeypairToQuenlet derives the encryption key from it.
  tmpSeedPhrase_ = seedPhrase;
  const std::string keyUid = getKeyUidForSeedPhrase(seedPhrase);
  loadKeyPairToQuenlet(pin, seedPhrase, getKeyPairNameForKeyUid(keyUid),
                       getKeyPairAccountPathsJsonForKeyUid(keyUid));
}

// Common part of the three load flows, whose callers set the flow type first so that errors reach
// the right flow. Everything that can fail in the app, from the phrase to the account data, is
// worked out before the card is written, so these failures leave the card untouched.
void Module::loadKeyPairToQuenlet(const std::string& pin, const std::string& seedPhrase,
                                  const std::string& keypairName, const std::string& accountsJson) {
  tmpKeypairName_ = keypairName;
  services::accounts::Service* accounts =
      controller_.checkServiceSet(Kind::Accounts) ? controller_.accountsService() : nullptr;
  // Cleared first so that a missing accounts service and a rejected phrase both end in the same
  // error, and no key uid of an earlier flow survives.
  tmpKeyUid_.clear();
  if (accounts != nullptr) {
    const auto check = accounts->validateMnemonic(seedPhrase);
    if (check.error.empty()) tmpKeyUid_ = check.keyUID;
  }
  if (tmpKeyUid_.empty()) {
    emitFlowError("failed to get key uid for seed phrase");
    return;
  }
  // The accounts pointer cannot be null here: the key uid is filled only inside the branch that
  // checked it.
  tmpXpub_ = accounts->deriveExtendedPublicKeyAtPath(seedPhrase);
  if (tmpXpub_.empty()) {
    emitFlowError("failed to derive extended public key");
    return;
  }
  if (!prepareAccountsData(tmpXpub_, accountsJson)) {
    emitFlowError("failed to prepare accounts data");
    return;
  }
  std::vector<std::string> metadataPaths;
  // All paths go into the card's metadata, including those outside the wallet root for which
  // nothing was derived.
  for (const auto& record : tmpAccountsData_) metadataPaths.push_back(record.path);
  auto& card = controller_.quenletService();
  card.loadQuenlet(pin, card.generateRandomPUK(), seedPhrase, keypairName, metadataPaths);
}

void Module::onQuenletLoadSeedPhraseFinished(const QuenletExportedKeys& exportedKeys,
                                             const std::string& error) {
  // Only a load flow of this instance waits for the card's load.
  if (!running(FlowType::ImportingKeyPair) &&
      !running(FlowType::MigratingNonProfileKeypairToQuenlet) &&
      !running(FlowType::MigratingProfileKeypairToQuenlet)) {
    LOG_ERROR(topics::appController, "invalid flow type", "flowType",
              tmpFlowType_ ? flowTypeRow(*tmpFlowType_).name : std::string_view());
    return;
  }
  if (!error.empty()) {
    emitFlowError("quenlet load key pair error: " + error);
    return;
  }
  // The card's work is over at this point, so the view learns of it before the app updates its own
  // records. An error signal can still follow, and the flow's final signal comes later.
  view().emitSignal("quenletInteractionSuccessfullyCompleted");
  switch (*tmpFlowType_) {
    case FlowType::ImportingKeyPair:
      // A key pair the app already knows is not stored again: if it is marked as migrated, the
      // import simply succeeds, otherwise it fails. An unknown one is stored with the master
      // address from the card's answer.
      if (isKnownKeyUid(tmpKeyUid_)) {
        if (!isKeypairMigratedToColdWallet(tmpKeyUid_)) {
          emitFlowError(
              "key pair is not migrated to quenlet, cannot be imported to quenlet, keyUid: " +
              tmpKeyUid_);
          return;
        }
      } else {
        masterAddress_ = exportedKeys.masterKey.address;
        const std::string stored = addNewQuenletStoredKeypair();
        if (!stored.empty()) {
          emitFlowError("failed to add new quenlet stored keypair: " + stored);
          return;
        }
      }
      finishFlow("quenletImportKeyPairSuccess");
      return;
    case FlowType::MigratingNonProfileKeypairToQuenlet:
      if (!controller_.checkServiceSet(Kind::WalletAccount)) {
        emitFlowError(std::string(kNoWalletAccountService));
        return;
      }
      // The flow stays open after this call. onNonProfileKeypairMigratedToColdWalletFinished ends
      // it and compares the answer with the key uid sent here.
      controller_.walletAccountService()->migrateNonProfileKeypairToColdWallet(
          tmpKeyUid_, walletPassword(tmpPassword_));
      return;
    case FlowType::MigratingProfileKeypairToQuenlet:
      convertProfileKeypairToQuenlet();
      return;
    default:
      return;
  }
}

// Used in both directions, onto the card and off it. On failure it has already emitted the flow's
// error, so a caller that gets an empty key only returns; a second error would break the rule of
// one final signal.
std::string Module::prepareProfileConversion(const std::string& seedPhrase) {
  services::accounts::GeneratedAccountDto account;
  controller_.createAccountFromMnemonic(seedPhrase, account);
  std::string encryptionPublicKey = account.derivedAccounts.encryption.publicKey;
  if (encryptionPublicKey.empty()) {
    emitFlowError("failed to derive encryption public key from seed phrase");
    return {};
  }
  // "notNow" for the keychain question: the profile's password is about to change.
  auto settings = global::localAccountSettingsInstance();
  // Local settings may not be loaded, hence the null check; the conversion goes on without them.
  if (settings->settings() != nullptr) settings->setStoreToKeychainValue("notNow");
  return encryptionPublicKey;
}

void Module::convertProfileKeypairToQuenlet() {
  const std::string encryptionPublicKey = prepareProfileConversion(tmpSeedPhrase_);
  if (encryptionPublicKey.empty() || !controller_.checkServiceSet(Kind::Accounts)) return;
  // The accounts service reads the card's pairing, raises the profile-migration flag and posts
  // the conversion; "convertingProfileKeypair" follows.
  backend::guarded(
      [&] {
        // The password is handed on as the user gave it, without going through walletPassword.
        controller_.accountsService()->convertRegularProfileKeypairToQuenlet(
            view().getQuenletUid(), tmpPassword_, encryptionPublicKey);
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::appController, "failed to read the quenlet pairings", "err", text);
        emitFlowError("failed to convert profile keypair to quenlet");
      });
}

void Module::onNonProfileKeypairMigratedToColdWalletFinished(const QuenletArgs& args) {
  if (!running(FlowType::MigratingNonProfileKeypairToQuenlet)) return;
  // Success needs both the flag and the key uid this flow was started with.
  if (args.success && args.quenlet.keyUid == tmpKeyUid_) {
    finishFlow("quenletMoveKeyPairSuccess");
    return;
  }
  emitFlowError("failed to migrate key pair to quenlet");
}

// The same event reports both directions of the profile conversion, so only the running flow type
// tells which signal to send. With any other flow the event is just logged, and that flow goes on
// undisturbed.
void Module::onConvertingProfileKeypairFinished(bool success) {
  if (running(FlowType::MigratingProfileKeypairToQuenlet)) {
    if (success)
      finishFlow("quenletMoveProfileKeyPairSuccess");
    else
      emitFlowError("failed to convert profile keypair to quenlet");
    return;
  }
  if (running(FlowType::StoppingQuenletForProfileKeyPair)) {
    if (success)
      finishFlow("stopUsingQuenletForProfileKeyPairSuccess");
    else
      emitFlowError("failed to convert profile keypair to the app");
    return;
  }
  LOG_ERROR(topics::appController, "unexpected flow type on converting profile keypair finished",
            "flowType", tmpFlowType_ ? flowTypeRow(*tmpFlowType_).name : std::string_view());
}

void Module::startAddingKeyPairToMirvokFromQuenlet(const std::string& pin,
                                                   const std::string& keyUid,
                                                   const std::string& metadataName,
                                                   const std::string& metadataAccounts) {
  tmpFlowType_ = FlowType::AddingKeyPairFromQuenlet;
  tmpKeyUid_ = keyUid;
  tmpKeypairName_ = metadataName;
  // The accounts text is parsed only once the card has delivered the extended key, because the
  // addresses are derived from it.
  tmpMetadataAccountsJson_ = metadataAccounts;
  // "keyUid", "path" m/44'/60'/0', "exportMasterAddr" true, "pin", then the card files.
  controller_.quenletService().exportQuenletExtendedPublicKey(tmpKeyUid_, pin);
}

void Module::onQuenletExportExtendedPublicKeyFinished(const std::string& error,
                                                      const QuenletExtendedKey& extendedKey,
                                                      const std::string& masterKeyAddress) {
  if (!running(FlowType::AddingKeyPairFromQuenlet)) return;
  if (!error.empty()) {
    emitFlowError("quenlet export extended public key error: " + error);
    return;
  }
  if (extendedKey.xpub.empty()) {
    emitFlowError("quenlet export extended public key returned empty xpub");
    return;
  }
  // Checked before the extended key and master address are stored in the fields and before
  // anything is written, so an existing key pair is never added a second time.
  if (isKnownKeyUid(tmpKeyUid_)) {
    emitFlowError("key pair already exists in db, cannot be added, keyUid: " + tmpKeyUid_);
    return;
  }
  tmpXpub_ = extendedKey.xpub;
  masterAddress_ = masterKeyAddress;
  if (!prepareAccountsData(tmpXpub_, tmpMetadataAccountsJson_)) {
    emitFlowError("failed to prepare accounts data");
    return;
  }
  // Sent only when the account data is ready, but before storing, so a failure to store can still
  // follow it.
  view().emitSignal("quenletInteractionSuccessfullyCompleted");
  const std::string stored = addNewQuenletStoredKeypair();
  if (!stored.empty()) {
    emitFlowError("failed to add new quenlet stored keypair: " + stored);
    return;
  }
  finishFlow("quenletAddKeyPairSuccess");
}

// Builds the accounts from the flow fields, so the key uid, name, extended key, master address and
// account data must be set before the call. It emits nothing itself: it returns an error text that
// both callers put into their own message, and they take an empty one as success.
std::string Module::addNewQuenletStoredKeypair() {
  std::vector<services::wallet_account::WalletAccountPtr> accounts;
  for (const auto& record : tmpAccountsData_) {
    auto account = std::make_shared<services::wallet_account::WalletAccountDto>();
    account->keyUid = tmpKeyUid_;
    account->name = record.name;
    account->path = record.path;
    account->address = record.address;
    account->publicKey = record.publicKey;
    account->colorId = record.colorId;
    account->emoji = record.emoji;
    account->walletType = "seed";
    accounts.push_back(std::move(account));
  }
  if (!controller_.checkServiceSet(Kind::WalletAccount)) return {};
  return controller_.walletAccountService()->addNewColdWalletStoredKeypair(
      tmpKeyUid_, tmpKeypairName_, tmpXpub_, masterAddress_, accounts);
}

// The key uid is kept for the comparison in onStopUsingQuenletForKeyPairFinished. The new password
// goes through walletPassword, so it is hashed unless the profile itself lives on a card.
void Module::startStopUsingQuenletForKeyPair(const std::string& keyUid,
                                             const std::string& seedPhrase,
                                             const std::string& newPassword) {
  tmpFlowType_ = FlowType::StoppingQuenletForKeyPair;
  tmpKeyUid_ = keyUid;
  tmpSeedPhrase_ = seedPhrase;
  tmpPassword_ = newPassword;
  if (!controller_.checkServiceSet(Kind::WalletAccount)) {
    emitFlowError(std::string(kNoWalletAccountService));
    return;
  }
  controller_.walletAccountService()->migrateNonProfileColdWalletKeypairToApp(
      keyUid, seedPhrase, walletPassword(newPassword));
}

void Module::onStopUsingQuenletForKeyPairFinished(const QuenletArgs& args) {
  if (!running(FlowType::StoppingQuenletForKeyPair)) return;
  if (args.success && args.quenlet.keyUid == tmpKeyUid_) {
    finishFlow("stopUsingQuenletForKeyPairSuccess");
    return;
  }
  emitFlowError("failed to stop using Quenlet for key pair");
}

// No card is involved: the phrase alone yields the encryption key, so the conversion starts at
// once instead of after a card answer. The result arrives in onConvertingProfileKeypairFinished.
// The new password is passed on unhashed, unlike in the flow for other key pairs.
void Module::startStopUsingQuenletForProfileKeyPair(const std::string& seedPhrase,
                                                    const std::string& newPassword) {
  tmpFlowType_ = FlowType::StoppingQuenletForProfileKeyPair;
  tmpSeedPhrase_ = seedPhrase;
  tmpPassword_ = newPassword;
  const std::string encryptionPublicKey = prepareProfileConversion(seedPhrase);
  if (encryptionPublicKey.empty() || !controller_.checkServiceSet(Kind::Accounts)) return;
  controller_.accountsService()->convertQuenletProfileKeypairToRegular(
      seedPhrase, encryptionPublicKey, newPassword);
}

}  // namespace modules::quenlet_management
