// How the add-account popup ends its work: an edited account is updated, a new one is stored
// for its kind of origin (after a saved address of the same address has been removed), and an
// entered private key or recovery phrase becomes a new key pair offered as origin.
#include "core/logging/log.h"
#include "core/logging/topics.h"
#include "global/text_helpers.h"
#include "global/user_profile.h"
#include "modules/wallet_add_account/module.h"

namespace modules::wallet_add_account {

namespace {

using core::logging::topics::walletSectionModule;
using shared::KeyPairType;

// What is stored for the selected origin.
struct NewAccount {
  std::string walletType;
  std::string address;
  std::string path;
  std::string publicKey;
  std::string keyUid;
  std::string keypairName;
  bool newKeypair = false;
  bool createKeystoreFile = false;
  bool doPasswordHashing = false;
  bool hideFromTotalBalance = false;
};

// Whether an address's letters carry an EIP-55 checksum: all of one case carry none.
bool hasMixedCase(std::string_view address) {
  if (address.starts_with("0x") || address.starts_with("0X")) address.remove_prefix(2);
  bool lower = false;
  bool upper = false;
  for (const char c : address) {
    lower = lower || (c >= 'a' && c <= 'f');
    upper = upper || (c >= 'A' && c <= 'F');
  }
  return lower && upper;
}

}  // namespace

void Module::finalizeAction() {
  if (view_->getEditMode()) {
    view_->setDisablePopup(true);
    std::string address;
    switch (view_->selectedOrigin().pairType()) {
      case KeyPairType::Profile:
      case KeyPairType::SeedImport:
        address = view_->selectedDerivedAddress().getAddress();
        break;
      case KeyPairType::PrivateKeyImport:
        address = view_->privateKeyAccAddress().getAddress();
        break;
      default:
        address = view_->watchOnlyAccAddress().getAddress();
        break;
    }
    controller_.updateWalletAccount(address, view_->getAccountName(), view_->getSelectedColorId(),
                                    view_->getSelectedEmoji());
    closeAddAccountPopup();  // whatever the update answered
    return;
  }
  if (!storableOrigin()) {
    LOG_ERROR(walletSectionModule, "the selected origin stores no account");
    return;
  }
  if (isAuthenticationNeeded()) {
    authenticate(AddAccountMode::AddingAccount);
    return;
  }
  doAddAccount();
}

bool Module::storableOrigin() const {
  switch (view_->selectedOrigin().pairType()) {
    case KeyPairType::Profile:
    case KeyPairType::SeedImport:
    case KeyPairType::PrivateKeyImport:
      return true;
    default:
      return watchOnlySelected();
  }
}

void Module::doAddAccount() {
  if (!storableOrigin()) {
    LOG_ERROR(walletSectionModule, "the selected origin stores no account");
    view_->setDisablePopup(false);
    return;
  }
  view_->setDisablePopup(true);
  const auto& origin = view_->selectedOrigin();
  const bool onSmartCard = origin.getMigratedToColdWallet();
  const bool profileOnSmartCard = global::userProfileInstance()->migratedToColdWallet;
  NewAccount account;
  account.createKeystoreFile = !onSmartCard;
  account.doPasswordHashing = !profileOnSmartCard;
  account.keypairName = origin.getName();
  const auto& selected = view_->selectedDerivedAddress();
  switch (origin.pairType()) {
    case KeyPairType::Profile:
    case KeyPairType::SeedImport:
      account.walletType = origin.pairType() == KeyPairType::Profile ? "generated" : "seed";
      account.address = selected.getAddress();
      account.path = selected.getPath();
      account.publicKey = selected.getPublicKey();
      account.keyUid = origin.getKeyUid();
      break;
    case KeyPairType::PrivateKeyImport: {
      const auto& generated = controller_.getGeneratedAccount();
      account.walletType = "key";
      account.address = generated.address;
      account.path = "m";
      account.publicKey = generated.publicKey;
      account.keyUid = generated.keyUid;
      break;
    }
    default:
      account.walletType = "watch";
      account.address = view_->watchOnlyAccAddress().getAddress();
      account.keypairName.clear();
      account.createKeystoreFile = false;
      account.doPasswordHashing = false;
      account.hideFromTotalBalance = true;
      break;
  }
  if (account.address.empty()) {
    // Nothing derived or entered (a failed derivation, an unknown key): nothing to store.
    LOG_ERROR(walletSectionModule, "no address to store");
    view_->setDisablePopup(false);
    return;
  }
  if (account.walletType == "watch" && hasMixedCase(account.address) &&
      !controller_.isChecksumValidForAddress(account.address)) {
    // A typed address whose checksum fails holds a typo: storing it would watch another one.
    LOG_ERROR(walletSectionModule, "the address checksum is not valid", "address", account.address);
    view_->setDisablePopup(false);
    return;
  }
  if (origin.pairType() == KeyPairType::SeedImport ||
      origin.pairType() == KeyPairType::PrivateKeyImport)
    account.newKeypair = !controller_.getKeypairByKeyUidFromLocalStore(account.keyUid);

  if (const auto saved = controller_.getSavedAddress(account.address)) {
    // Stored once the user has agreed to remove it and its deletion is reported.
    addressAwaitingRemoval_ = account.address;
    view_->emitSignal("confirmSavedAddressRemoval", saved->name, saved->address);
    return;
  }

  const services::wallet_account::WalletAccountParams params{view_->getAccountName(), account.path,
                                                             view_->getSelectedEmoji(),
                                                             view_->getSelectedColorId()};
  bool stored = false;
  const char* failure = "failed to store account";
  if (!account.newKeypair) {
    stored = controller_.addWalletAccount(
        account.createKeystoreFile, account.doPasswordHashing, view_->getAccountName(),
        account.address, account.path, account.publicKey, account.keyUid, account.walletType,
        view_->getSelectedColorId(), view_->getSelectedEmoji(), account.hideFromTotalBalance);
  } else if (origin.pairType() == KeyPairType::PrivateKeyImport) {
    failure = "failed to store new private key account";
    stored =
        controller_.addNewPrivateKeyKeypair(controller_.getGeneratedAccount().privateKey,
                                            account.doPasswordHashing, account.keypairName, params);
  } else {
    failure = "failed to store new seed phrase account";
    stored = controller_.addNewSeedPhraseKeypair(
        controller_.getSeedPhrase(), account.doPasswordHashing, account.keypairName, params);
  }
  if (!stored) {
    // The popup stays open for another try, which asks for the password again.
    LOG_ERROR(walletSectionModule, failure, "address", account.address);
    forgetPassword();
    view_->setDisablePopup(false);
    return;
  }
  closeAddAccountPopup();
}

void Module::removingSavedAddressConfirmed(const std::string& address) {
  // Only the address whose removal the popup asked about is deleted.
  if (addressAwaitingRemoval_.empty() ||
      !global::equalsIgnoringAsciiCase(address, addressAwaitingRemoval_)) {
    LOG_WARN(walletSectionModule, "saved address removal confirmed without a request");
    return;
  }
  controller_.deleteSavedAddress(addressAwaitingRemoval_);
}

void Module::savedAddressDeleted(const std::string& address, const std::string& error) {
  // Only the deletion of the address being added continues the storing.
  if (addressAwaitingRemoval_.empty() ||
      !global::equalsIgnoringAsciiCase(address, addressAwaitingRemoval_))
    return;
  addressAwaitingRemoval_.clear();
  if (!error.empty()) {
    LOG_ERROR(walletSectionModule, "failed to delete saved address", "address", address, "err",
              error);
    view_->setDisablePopup(false);
    return;
  }
  doAddAccount();
}

bool Module::buildNewKeypairAndAddItToOrigin(std::string_view icon, KeyPairType pairType,
                                             std::string_view derivedFrom) {
  const auto& generated = controller_.getGeneratedAccount();
  if (generated.keyUid.empty()) {
    // An empty or refused key or phrase made no key pair: an origin without a key uid would
    // store nothing the user sees.
    LOG_ERROR(walletSectionModule, "no key pair made from the entered secret");
    return false;
  }
  setSelectedOrigin(shared::newKeyPairItem(generated.keyUid, generated.publicKey,
                                           view_->getNewKeyPairName(), icon, pairType, derivedFrom,
                                           0, false, ""));
  return true;
}

bool Module::buildNewPrivateKeyKeypairAndAddItToOrigin() {
  return buildNewKeypairAndAddItToOrigin("key_pair_private_key", KeyPairType::PrivateKeyImport, "");
}

bool Module::buildNewSeedPhraseKeypairAndAddItToOrigin() {
  return buildNewKeypairAndAddItToOrigin("key_pair_seed_phrase", KeyPairType::SeedImport,
                                         controller_.getGeneratedAccount().address);
}

}  // namespace modules::wallet_add_account
