#pragma once

#include <memory>

#include "modules/main/io_interface.h"
#include "modules/main/profile_section/about/module.h"
#include "modules/main/profile_section/advanced/module.h"
#include "modules/main/profile_section/communities/module.h"
#include "modules/main/profile_section/contacts/module.h"
#include "modules/main/profile_section/controller.h"
#include "modules/main/profile_section/devices/module.h"
#include "modules/main/profile_section/ens_usernames/module.h"
#include "modules/main/profile_section/io_interface.h"
#include "modules/main/profile_section/notifications/module.h"
#include "modules/main/profile_section/privacy/module.h"
#include "modules/main/profile_section/profile/module.h"
#include "modules/main/profile_section/quenlet/module.h"
#include "modules/main/profile_section/sync/module.h"
#include "modules/main/profile_section/tevu/module.h"
#include "modules/main/profile_section/view.h"
#include "modules/main/profile_section/wallet/module.h"
#include "modules/main/services.h"
#include "modules/shared/screen.h"

namespace modules::main::profile_section {

// The settings section's root: builds every settings screen, publishes the about screen's view
// as "aboutModule" and its own as "profileSectionModule", loads the screens, and tells the main
// module each time it finds all of them loaded. Holds no settings state and subscribes nothing
// itself. The screens are built, loaded, checked and released in the order of their fields.
// UI thread only.
class Module : public ModuleInterface {
 public:
  Module(main::ModuleInterface& delegate, const Services& services);

  void load() override;
  bool isLoaded() override { return moduleLoaded_; }
  void viewDidLoad() override { checkAllSubmodulesLoaded(); }
  void release() override;

  void profileModuleDidLoad() override { checkAllSubmodulesLoaded(); }
  dispatch::QVariant getProfileModule() override { return variantOf(profileModule_); }
  void contactsModuleDidLoad() override { checkAllSubmodulesLoaded(); }
  dispatch::QVariant getContactsModule() override { return variantOf(contactsModule_); }
  void privacyModuleDidLoad() override { checkAllSubmodulesLoaded(); }
  dispatch::QVariant getPrivacyModule() override { return variantOf(privacyModule_); }
  void aboutModuleDidLoad() override { checkAllSubmodulesLoaded(); }
  void advancedModuleDidLoad() override { checkAllSubmodulesLoaded(); }
  dispatch::QVariant getAdvancedModule() override { return variantOf(advancedModule_); }
  void devicesModuleDidLoad() override { checkAllSubmodulesLoaded(); }
  dispatch::QVariant getDevicesModule() override { return variantOf(devicesModule_); }
  void syncModuleDidLoad() override { checkAllSubmodulesLoaded(); }
  void tevuModuleDidLoad() override { checkAllSubmodulesLoaded(); }
  dispatch::QVariant getSyncModule() override { return variantOf(syncModule_); }
  dispatch::QVariant getTevuModule() override { return variantOf(tevuModule_); }
  void notificationsModuleDidLoad() override { checkAllSubmodulesLoaded(); }
  dispatch::QVariant getNotificationsModule() override { return variantOf(notificationsModule_); }
  void ensUsernamesModuleDidLoad() override { checkAllSubmodulesLoaded(); }
  dispatch::QVariant getEnsUsernamesModule() override { return variantOf(ensUsernamesModule_); }
  dispatch::QVariant getCommunitiesModule() override { return variantOf(communitiesModule_); }
  void communitiesModuleDidLoad() override { checkAllSubmodulesLoaded(); }
  void quenletNewModuleDidLoad() override { checkAllSubmodulesLoaded(); }
  dispatch::QVariant getQuenletNewModule() override { return variantOf(quenletNewModule_); }
  void walletModuleDidLoad() override { checkAllSubmodulesLoaded(); }
  dispatch::QVariant getWalletModule() override { return variantOf(walletModule_); }

  View& view() const { return view_.view(); }
  sync::Module& syncModule() const { return *syncModule_; }
  tevu::Module& tevuModule() const { return *tevuModule_; }
  notifications::Module& notificationsModule() const { return *notificationsModule_; }
  communities::Module& communitiesModule() const { return *communitiesModule_; }
  quenlet::Module* quenletNewModule() const { return quenletNewModule_.get(); }
  wallet::Module* walletModule() const { return walletModule_.get(); }

 private:
  // A released screen gives the empty variant.
  template <class M>
  static dispatch::QVariant variantOf(const std::unique_ptr<M>& screen) {
    return screen ? screen->getModuleAsVariant() : dispatch::QVariant();
  }
  // Runs `visit` on each screen's field in field order while it answers true; true when every
  // screen was visited.
  template <class Visit>
  bool eachScreen(Visit&& visit) {
    return visit(profileModule_) && visit(contactsModule_) && visit(privacyModule_) &&
           visit(aboutModule_) && visit(advancedModule_) && visit(devicesModule_) &&
           visit(syncModule_) && visit(tevuModule_) && visit(notificationsModule_) &&
           visit(ensUsernamesModule_) && visit(communitiesModule_) && visit(quenletNewModule_) &&
           visit(walletModule_);
  }
  // No guard: every report that finds all the screens loaded tells the main module again.
  void checkAllSubmodulesLoaded();

  main::ModuleInterface& delegate_;
  shared::OwnedView<View> view_;
  Controller controller_;
  bool moduleLoaded_ = false;
  std::unique_ptr<profile::Module> profileModule_;
  std::unique_ptr<contacts::Module> contactsModule_;
  std::unique_ptr<privacy::Module> privacyModule_;
  std::unique_ptr<about::Module> aboutModule_;
  std::unique_ptr<advanced::Module> advancedModule_;
  std::unique_ptr<devices::Module> devicesModule_;
  std::unique_ptr<sync::Module> syncModule_;
  std::unique_ptr<tevu::Module> tevuModule_;
  std::unique_ptr<notifications::Module> notificationsModule_;
  std::unique_ptr<ens_usernames::Module> ensUsernamesModule_;
  std::unique_ptr<communities::Module> communitiesModule_;
  std::unique_ptr<quenlet::Module> quenletNewModule_;
  std::unique_ptr<wallet::Module> walletModule_;
};

}  // namespace modules::main::profile_section
