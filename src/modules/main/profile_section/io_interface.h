#pragma once

#include "dispatch/module_interface.h"
#include "dispatch/qvariant.h"

namespace modules::main::profile_section {

// What the settings section's view, its screens and its parent ask of the section's module. An
// operation a module does not override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  // The view variant of each settings screen; an empty variant for a screen not built yet.
  virtual dispatch::QVariant getContactsModule() { dispatch::noImplementation(); }
  virtual dispatch::QVariant getProfileModule() { dispatch::noImplementation(); }
  virtual dispatch::QVariant getAdvancedModule() { dispatch::noImplementation(); }
  virtual dispatch::QVariant getDevicesModule() { dispatch::noImplementation(); }
  virtual dispatch::QVariant getSyncModule() { dispatch::noImplementation(); }
  virtual dispatch::QVariant getTevuModule() { dispatch::noImplementation(); }
  virtual dispatch::QVariant getNotificationsModule() { dispatch::noImplementation(); }
  virtual dispatch::QVariant getPrivacyModule() { dispatch::noImplementation(); }
  virtual dispatch::QVariant getEnsUsernamesModule() { dispatch::noImplementation(); }
  virtual dispatch::QVariant getCommunitiesModule() { dispatch::noImplementation(); }
  virtual dispatch::QVariant getQuenletNewModule() { dispatch::noImplementation(); }
  virtual dispatch::QVariant getWalletModule() { dispatch::noImplementation(); }

  // A settings screen whose view has loaded.
  virtual void profileModuleDidLoad() { dispatch::noImplementation(); }
  virtual void contactsModuleDidLoad() { dispatch::noImplementation(); }
  virtual void privacyModuleDidLoad() { dispatch::noImplementation(); }
  virtual void aboutModuleDidLoad() { dispatch::noImplementation(); }
  virtual void advancedModuleDidLoad() { dispatch::noImplementation(); }
  virtual void devicesModuleDidLoad() { dispatch::noImplementation(); }
  virtual void ensUsernamesModuleDidLoad() { dispatch::noImplementation(); }
  virtual void quenletNewModuleDidLoad() { dispatch::noImplementation(); }
  virtual void walletModuleDidLoad() { dispatch::noImplementation(); }
};

}  // namespace modules::main::profile_section
