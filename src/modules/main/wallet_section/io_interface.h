#pragma once

#include <string>

#include "dispatch/module_interface.h"
#include "modules/keypair_import/io_interface.h"
#include "modules/wallet_add_account/io_interface.h"

namespace modules::main::wallet_section {

// What the wallet section's view, submodules, popups and parent ask of the section's root, in
// the order of its declaration. An operation a module does not override fails with "No
// implementation available".
class ModuleInterface : public dispatch::ModuleInterface,
                        public wallet_add_account::DelegateInterface,
                        public keypair_import::DelegateInterface {
 public:
  // One account becomes the observed account; or every account counted in the total is shown.
  virtual void setFilterAddress(const std::string&) { dispatch::noImplementation(); }
  virtual void setFilterAllAddresses() { dispatch::noImplementation(); }
  // Saves the currency; the settings announce it once saved.
  virtual void updateCurrency(const std::string&) { dispatch::noImplementation(); }
  // The settings' currency in upper case ("USD" when none is stored).
  virtual std::string getCurrentCurrency() { dispatch::noImplementation(); }
  // The total of the accounts counted in it, on the filter's chains, into the view.
  virtual void setTotalCurrencyBalance() { dispatch::noImplementation(); }
  // The amount in the format of `key` (a currency symbol or token key), as its JSON text.
  virtual std::string getCurrencyAmount(double, const std::string&) {
    dispatch::noImplementation();
  }
  // The screens report that they have loaded (both send screens call `sendModuleDidLoad`).
  virtual void accountsModuleDidLoad() { dispatch::noImplementation(); }
  virtual void allTokensModuleDidLoad() { dispatch::noImplementation(); }
  virtual void allCollectiblesModuleDidLoad() { dispatch::noImplementation(); }
  virtual void assetsModuleDidLoad() { dispatch::noImplementation(); }
  virtual void networksModuleDidLoad() { dispatch::noImplementation(); }
  virtual void savedAddressesModuleDidLoad() { dispatch::noImplementation(); }
  virtual void followingAddressesModuleDidLoad() { dispatch::noImplementation(); }
  virtual void buySellCryptoModuleDidLoad() { dispatch::noImplementation(); }
  virtual void sendModuleDidLoad() { dispatch::noImplementation(); }
  virtual void overviewModuleDidLoad() { dispatch::noImplementation(); }
  // The add-account popup, for a new account or on an existing one.
  virtual void runAddAccountPopup(bool) { dispatch::noImplementation(); }
  virtual void runEditAccountPopup(const std::string&) { dispatch::noImplementation(); }
  virtual dispatch::QVariant getAddAccountModule() { dispatch::noImplementation(); }
  // Decodes a transaction's input data in the background; the answer is "transactionDecoded".
  virtual void fetchDecodedTxData(const std::string&, const std::string&) {
    dispatch::noImplementation();
  }
  // The key-pair import popup for the observed account's key pair.
  virtual void runKeypairImportPopup() { dispatch::noImplementation(); }
  virtual dispatch::QVariant getKeypairImportModule() { dispatch::noImplementation(); }
  virtual bool hasPairedDevices() { dispatch::noImplementation(); }
  virtual std::string getRpcStats() { dispatch::noImplementation(); }
  virtual void resetRpcStats() { dispatch::noImplementation(); }
  // Whether the profile can sign for every address of the JSON array of texts.
  virtual bool canProfileProveOwnershipOfProvidedAddresses(const std::string&) {
    dispatch::noImplementation();
  }
  virtual void reloadAccountTokens() { dispatch::noImplementation(); }
  virtual bool isChecksumValidForAddress(const std::string&) { dispatch::noImplementation(); }
};

}  // namespace modules::main::wallet_section
