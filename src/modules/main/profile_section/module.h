#pragma once

#include <memory>

#include "modules/main/io_interface.h"
#include "modules/main/profile_section/about/module.h"
#include "modules/main/profile_section/advanced/module.h"
#include "modules/main/profile_section/contacts/module.h"
#include "modules/main/profile_section/controller.h"
#include "modules/main/profile_section/devices/module.h"
#include "modules/main/profile_section/ens_usernames/module.h"
#include "modules/main/profile_section/io_interface.h"
#include "modules/main/profile_section/privacy/module.h"
#include "modules/main/profile_section/profile/module.h"
#include "modules/main/profile_section/quenlet/module.h"
#include "modules/main/profile_section/view.h"
#include "modules/main/profile_section/wallet/module.h"
#include "modules/main/services.h"
#include "modules/shared/screen.h"

namespace modules::main::profile_section {

// The settings section's root: publishes its view as "profileSectionModule", builds the
// settings screens that exist, loads them, and tells the main module once every one of them
// has loaded. A screen not built yet answers an empty variant. UI thread only.
class Module : public ModuleInterface {
 public:
  Module(main::ModuleInterface& delegate, const Services& services);

  void load() override;
  bool isLoaded() override { return moduleLoaded_; }
  void release() override;

  dispatch::QVariant getProfileModule() override;
  dispatch::QVariant getContactsModule() override;
  dispatch::QVariant getAdvancedModule() override;
  dispatch::QVariant getDevicesModule() override;
  dispatch::QVariant getSyncModule() override { return {}; }
  dispatch::QVariant getTevuModule() override { return {}; }
  dispatch::QVariant getNotificationsModule() override { return {}; }
  dispatch::QVariant getPrivacyModule() override;
  dispatch::QVariant getEnsUsernamesModule() override;
  dispatch::QVariant getCommunitiesModule() override { return {}; }
  dispatch::QVariant getQuenletNewModule() override;
  dispatch::QVariant getWalletModule() override;

  void profileModuleDidLoad() override { checkAllSubmodulesLoaded(); }
  void contactsModuleDidLoad() override { checkAllSubmodulesLoaded(); }
  void privacyModuleDidLoad() override { checkAllSubmodulesLoaded(); }
  void aboutModuleDidLoad() override { checkAllSubmodulesLoaded(); }
  void advancedModuleDidLoad() override { checkAllSubmodulesLoaded(); }
  void devicesModuleDidLoad() override { checkAllSubmodulesLoaded(); }
  void ensUsernamesModuleDidLoad() override { checkAllSubmodulesLoaded(); }
  void quenletNewModuleDidLoad() override { checkAllSubmodulesLoaded(); }
  void walletModuleDidLoad() override { checkAllSubmodulesLoaded(); }

  View& view() const { return view_.view(); }
  quenlet::Module* quenletNewModule() const { return quenletNewModule_.get(); }
  wallet::Module* walletModule() const { return walletModule_.get(); }
  ens_usernames::Module* ensUsernamesModule() const { return ensUsernamesModule_.get(); }

 private:
  // No guard: every run after the screens have loaded reports again.
  void checkAllSubmodulesLoaded();

  main::ModuleInterface& delegate_;
  Controller controller_;
  shared::OwnedView<View> view_;
  std::unique_ptr<profile::Module> profileModule_;
  std::unique_ptr<contacts::Module> contactsModule_;
  std::unique_ptr<privacy::Module> privacyModule_;
  std::unique_ptr<about::Module> aboutModule_;
  std::unique_ptr<advanced::Module> advancedModule_;
  std::unique_ptr<devices::Module> devicesModule_;
  std::unique_ptr<ens_usernames::Module> ensUsernamesModule_;
  std::unique_ptr<quenlet::Module> quenletNewModule_;
  std::unique_ptr<wallet::Module> walletModule_;
  bool moduleLoaded_ = false;
};

}  // namespace modules::main::profile_section
