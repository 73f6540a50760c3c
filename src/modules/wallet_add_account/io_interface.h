#pragma once

#include <string>

#include "dispatch/module_interface.h"

namespace modules::wallet_add_account {

// What the add-account popup asks of its owner: to show it once it has loaded, and to delete it
// when it closes. An operation an owner does not override fails with "No implementation
// available".
class DelegateInterface {
 public:
  virtual ~DelegateInterface() = default;
  virtual void onAddAccountModuleLoaded() { dispatch::noImplementation(); }
  virtual void destroyAddAccountPopup() { dispatch::noImplementation(); }
};

// What the popup's owner and view ask of the add-account popup.
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  virtual void loadForAddingAccount(bool) { dispatch::noImplementation(); }
  virtual void loadForEditingAccount(const std::string&) { dispatch::noImplementation(); }
  virtual void closeAddAccountPopup() { dispatch::noImplementation(); }
};

}  // namespace modules::wallet_add_account
