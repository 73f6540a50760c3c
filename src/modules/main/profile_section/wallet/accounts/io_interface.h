#pragma once

#include <string>

#include "dispatch/module_interface.h"

namespace modules::main::profile_section::wallet::accounts {

// What the wallet settings' accounts View and the wallet settings ask of the accounts screen. An
// operation a module does not override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  virtual void deleteAccount(const std::string&, const std::string&) {
    dispatch::noImplementation();
  }
  virtual void deleteKeypair(const std::string&, const std::string&) {
    dispatch::noImplementation();
  }
  virtual void refreshWalletAccounts() { dispatch::noImplementation(); }
  virtual void updateAccount(const std::string&, const std::string&, const std::string&,
                             const std::string&) {
    dispatch::noImplementation();
  }
  virtual void moveAccountFinally(int, int) { dispatch::noImplementation(); }
  virtual void renameKeypair(const std::string&, const std::string&) {
    dispatch::noImplementation();
  }
  virtual dispatch::QVariant getCollectiblesModel() { dispatch::noImplementation(); }
  virtual void updateWatchAccountHiddenFromTotalBalance(const std::string&, bool) {
    dispatch::noImplementation();
  }
};

// What the accounts screen reports to the wallet settings.
class DelegateInterface {
 public:
  virtual ~DelegateInterface() = default;
  virtual void accountsModuleDidLoad() { dispatch::noImplementation(); }
};

}  // namespace modules::main::profile_section::wallet::accounts
