#pragma once

#include <string>

#include "dispatch/module_interface.h"

namespace modules::keypair_import {

// What the key-pair import popup asks of its owner: to show it once it has loaded, and to
// delete it when it closes. An operation an owner does not override fails with "No
// implementation available".
class DelegateInterface {
 public:
  virtual ~DelegateInterface() = default;
  virtual void onKeypairImportModuleLoaded() { dispatch::noImplementation(); }
  virtual void destroyKeypairImportPopup() { dispatch::noImplementation(); }
};

// The import option that opens the popup at choosing how to import the given key pair.
inline constexpr int kSelectImportMethodOption = 2;

// What the popup's owner and view ask of the key-pair import popup.
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  using dispatch::ModuleInterface::load;
  virtual void load(const std::string&, int) { dispatch::noImplementation(); }
  virtual void closeKeypairImportPopup() { dispatch::noImplementation(); }
  // Checks a typed private key against the key pair being imported.
  virtual void changePrivateKey(const std::string&) { dispatch::noImplementation(); }
};

}  // namespace modules::keypair_import
