#pragma once

#include <string>
#include <vector>

#include "dispatch/module_interface.h"
#include "services/wallet_account/dto/derived_address.h"

namespace modules::shared {
class KeyPairItem;
}

namespace modules::keypair_import {

// What the key-pair import popup asks of its owner (the wallet section, or the wallet settings):
// to show it once it is ready, and to delete it when it closes. An operation an owner does not
// override fails with "No implementation available".
class DelegateInterface {
 public:
  virtual ~DelegateInterface() = default;
  virtual void onKeypairImportModuleLoaded() { dispatch::noImplementation(); }
  virtual void destroyKeypairImportPopup() { dispatch::noImplementation(); }
};

// The import options an owner opens the popup with, each naming its first state.
enum ImportOption : int {
  kSelectKeypairOption = 1,
  kSelectImportMethodOption = 2,
  kImportSeedPhraseOption = 3,
  kImportPrivateKeyOption = 4,
  kImportQrOption = 5,
  kExportKeypairOption = 6,
};

using DerivedAddresses = std::vector<services::wallet_account::DerivedAddressDto>;

// What the popup's owner, view, states and controller ask of the key-pair import popup.
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  using dispatch::ModuleInterface::load;
  virtual void load(const std::string&, int) { dispatch::noImplementation(); }
  virtual void closeKeypairImportPopup() { dispatch::noImplementation(); }
  virtual void onBackActionClicked() { dispatch::noImplementation(); }
  virtual void onPrimaryActionClicked() { dispatch::noImplementation(); }
  virtual void onSecondaryActionClicked() { dispatch::noImplementation(); }
  virtual void onCancelActionClicked() { dispatch::noImplementation(); }
  virtual void onAuthenticationRequest() { dispatch::noImplementation(); }
  virtual void onUserAuthenticated(const std::string&) { dispatch::noImplementation(); }
  // Checks a typed private key against the key pair being imported.
  virtual void changePrivateKey(const std::string&) { dispatch::noImplementation(); }
  virtual void changeSeedPhrase(const std::string&) { dispatch::noImplementation(); }
  virtual bool validSeedPhrase(const std::string&) { dispatch::noImplementation(); }
  virtual void onAddressDetailsFetched(const DerivedAddresses&, const std::string&) {
    dispatch::noImplementation();
  }
  virtual const shared::KeyPairItem& getSelectedKeypair() { dispatch::noImplementation(); }
  virtual void clearSelectedKeypair() { dispatch::noImplementation(); }
  virtual void setConnectionString(const std::string&) { dispatch::noImplementation(); }
  virtual void setSelectedKeyPairByKeyUid(const std::string&) { dispatch::noImplementation(); }
  virtual void generateConnectionStringForExporting() { dispatch::noImplementation(); }
  virtual std::string validateConnectionString(const std::string&) { dispatch::noImplementation(); }
};

}  // namespace modules::keypair_import
