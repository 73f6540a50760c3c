/*
 * Ties the add-account popup to its surroundings with two sets of virtual operations: the popup
 * calls its owner through the small one, and is itself called through the large one. The default
 * bodies compile without an override, so a forgotten one shows at the first call and not at build
 * time. Longer work is split into a request and a later answer: authentication comes back through
 * onUserAuthenticated, and the deletion of a saved address through savedAddressDeleted. A request
 * that has returned therefore does not mean that anything is stored yet.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "dispatch/module_interface.h"
#include "services/accounts/dto/generated_account.h"
#include "services/wallet_account/dto/derived_address.h"

namespace modules::wallet_add_account {

// What the add-account popup asks of its owner: to show it once it has loaded, and to delete it
// when it closes. An operation an owner does not override fails with "No implementation
// available".
class DelegateInterface {
 public:
  virtual ~DelegateInterface() = default;
  // Comes only at the end of a load that found its data; a load that fails logs and returns, so an
  // owner must not count on this call.
  virtual void onAddAccountModuleLoaded() { dispatch::noImplementation(); }
  virtual void destroyAddAccountPopup() { dispatch::noImplementation(); }
};

using DerivedAddresses = std::vector<services::wallet_account::DerivedAddressDto>;
using Derivations = std::map<std::string, services::accounts::DerivedAccountDetails>;

// What the popup's owner, view, states and controller ask of the add-account popup.
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  // True opens the popup with the watch-only option selected, false with the first key pair.
  virtual void loadForAddingAccount(bool) { dispatch::noImplementation(); }
  virtual void loadForEditingAccount(const std::string&) { dispatch::noImplementation(); }
  virtual void closeAddAccountPopup() { dispatch::noImplementation(); }
  virtual std::string getSeedPhrase() { dispatch::noImplementation(); }
  virtual void onBackActionClicked() { dispatch::noImplementation(); }
  virtual void onPrimaryActionClicked() { dispatch::noImplementation(); }
  virtual void onSecondaryActionClicked() { dispatch::noImplementation(); }
  virtual void onTertiaryActionClicked() { dispatch::noImplementation(); }
  virtual void onQuaternaryActionClicked() { dispatch::noImplementation(); }
  virtual void onCancelActionClicked() { dispatch::noImplementation(); }
  virtual void finalizeAction() { dispatch::noImplementation(); }
  virtual void authenticateForEditingDerivationPath() { dispatch::noImplementation(); }
  // Takes the password, then the key uid it was given for. An empty password means the
  // authentication did not succeed.
  virtual void onUserAuthenticated(const std::string&, const std::string&) {
    dispatch::noImplementation();
  }
  // Takes the key uid of an item in the origin model, not an address.
  virtual void changeSelectedOrigin(const std::string&) { dispatch::noImplementation(); }
  virtual void changeDerivationPath(const std::string&) { dispatch::noImplementation(); }
  virtual void changeSelectedDerivedAddress(const std::string&) { dispatch::noImplementation(); }
  virtual void changeWatchOnlyAccountAddress(const std::string&) { dispatch::noImplementation(); }
  virtual void changePrivateKey(const std::string&) { dispatch::noImplementation(); }
  virtual void changeSeedPhrase(const std::string&) { dispatch::noImplementation(); }
  // True only for a phrase that is valid and whose key pair is not stored yet, so a correct phrase
  // can still get false.
  virtual bool validSeedPhrase(const std::string&) { dispatch::noImplementation(); }
  virtual void resetDerivationPath() { dispatch::noImplementation(); }
  virtual void onDerivedAddressesFetched(const DerivedAddresses&, const std::string&) {
    dispatch::noImplementation();
  }
  virtual void onDerivedAddressesFromMnemonicFetched(const DerivedAddresses&, const std::string&) {
    dispatch::noImplementation();
  }
  virtual void onAddressesFromNotImportedMnemonicFetched(const Derivations&, const std::string&) {
    dispatch::noImplementation();
  }
  virtual void updateDerivedAddresses(const DerivedAddresses&, const std::string&, bool) {
    dispatch::noImplementation();
  }
  virtual void startScanningForActivity() { dispatch::noImplementation(); }
  // Whether a key pair was offered: none when nothing was made of the entered key or phrase.
  virtual bool buildNewPrivateKeyKeypairAndAddItToOrigin() { dispatch::noImplementation(); }
  virtual bool buildNewSeedPhraseKeypairAndAddItToOrigin() { dispatch::noImplementation(); }
  // Only starts the deletion, and only for the address the popup asked about; storing goes on in
  // savedAddressDeleted.
  virtual void removingSavedAddressConfirmed(const std::string&) { dispatch::noImplementation(); }
  virtual void removingSavedAddressRejected() { dispatch::noImplementation(); }
  // Takes the address, then the error; an empty error means the address was deleted.
  virtual void savedAddressDeleted(const std::string&, const std::string&) {
    dispatch::noImplementation();
  }
  virtual bool isChecksumValidForAddress(const std::string&) { dispatch::noImplementation(); }
  virtual std::int64_t remainingAccountCapacity() { dispatch::noImplementation(); }
  virtual std::int64_t remainingKeypairCapacity() { dispatch::noImplementation(); }
  virtual std::int64_t remainingWatchOnlyAccountCapacity() { dispatch::noImplementation(); }
};

}  // namespace modules::wallet_add_account
