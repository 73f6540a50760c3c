#pragma once

#include "dispatch/module_interface.h"
#include "dispatch/qvariant.h"

namespace modules::main::profile_section {

// What the settings section's view, its screens and its parent ask of the section's module: each
// screen's report that its view has loaded, and the view variant of each screen the section's
// view hands to QML (the about screen is published on its own). An operation a module does not
// override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  virtual void profileModuleDidLoad() { dispatch::noImplementation(); }
  virtual dispatch::QVariant getProfileModule() { dispatch::noImplementation(); }
  virtual void contactsModuleDidLoad() { dispatch::noImplementation(); }
  virtual dispatch::QVariant getContactsModule() { dispatch::noImplementation(); }
  virtual void privacyModuleDidLoad() { dispatch::noImplementation(); }
  virtual dispatch::QVariant getPrivacyModule() { dispatch::noImplementation(); }
  virtual void aboutModuleDidLoad() { dispatch::noImplementation(); }
  virtual void advancedModuleDidLoad() { dispatch::noImplementation(); }
  virtual dispatch::QVariant getAdvancedModule() { dispatch::noImplementation(); }
  virtual void devicesModuleDidLoad() { dispatch::noImplementation(); }
  virtual dispatch::QVariant getDevicesModule() { dispatch::noImplementation(); }
  virtual void syncModuleDidLoad() { dispatch::noImplementation(); }
  virtual void tevuModuleDidLoad() { dispatch::noImplementation(); }
  virtual dispatch::QVariant getSyncModule() { dispatch::noImplementation(); }
  virtual dispatch::QVariant getTevuModule() { dispatch::noImplementation(); }
  virtual void notificationsModuleDidLoad() { dispatch::noImplementation(); }
  virtual dispatch::QVariant getNotificationsModule() { dispatch::noImplementation(); }
  virtual void ensUsernamesModuleDidLoad() { dispatch::noImplementation(); }
  virtual dispatch::QVariant getEnsUsernamesModule() { dispatch::noImplementation(); }
  virtual dispatch::QVariant getCommunitiesModule() { dispatch::noImplementation(); }
  virtual void communitiesModuleDidLoad() { dispatch::noImplementation(); }
  virtual void quenletNewModuleDidLoad() { dispatch::noImplementation(); }
  virtual dispatch::QVariant getQuenletNewModule() { dispatch::noImplementation(); }
  virtual void walletModuleDidLoad() { dispatch::noImplementation(); }
  virtual dispatch::QVariant getWalletModule() { dispatch::noImplementation(); }
};

}  // namespace modules::main::profile_section
