#include "modules/main/profile_section/module.h"

#include "dispatch/module_interface.h"
#include "global/global_singleton.h"

namespace modules::main::profile_section {

Module::Module(main::ModuleInterface& delegate, const Services& services)
    : delegate_(delegate),
      controller_(*this),
      view_(static_cast<ModuleInterface&>(*this)),
      profileModule_(std::make_unique<profile::Module>(*this, services)),
      contactsModule_(std::make_unique<contacts::Module>(*this, services)),
      privacyModule_(std::make_unique<privacy::Module>(*this, services)),
      aboutModule_(std::make_unique<about::Module>(*this, services)),
      advancedModule_(std::make_unique<advanced::Module>(*this, services)),
      devicesModule_(std::make_unique<devices::Module>(*this, services)),
      ensUsernamesModule_(std::make_unique<ens_usernames::Module>(*this, services)),
      quenletNewModule_(std::make_unique<quenlet::Module>(*this, services)),
      walletModule_(std::make_unique<wallet::Module>(*this, services)) {
  global::engineInstance()->setRootContextProperty("profileSectionModule", view_.variant());
  aboutModule_->publishView();
}

void Module::load() {
  profileModule_->load();
  contactsModule_->load();
  privacyModule_->load();
  aboutModule_->load();
  advancedModule_->load();
  devicesModule_->load();
  ensUsernamesModule_->load();
  quenletNewModule_->load();
  walletModule_->load();
}

void Module::release() {
  dispatch::releaseModule(profileModule_);
  dispatch::releaseModule(contactsModule_);
  dispatch::releaseModule(privacyModule_);
  dispatch::releaseModule(aboutModule_);
  dispatch::releaseModule(advancedModule_);
  dispatch::releaseModule(devicesModule_);
  dispatch::releaseModule(ensUsernamesModule_);
  dispatch::releaseModule(quenletNewModule_);
  dispatch::releaseModule(walletModule_);
  view_.release();
}

dispatch::QVariant Module::getProfileModule() {
  return profileModule_ ? profileModule_->getModuleAsVariant() : dispatch::QVariant();
}

dispatch::QVariant Module::getContactsModule() {
  return contactsModule_ ? contactsModule_->getModuleAsVariant() : dispatch::QVariant();
}

dispatch::QVariant Module::getPrivacyModule() {
  return privacyModule_ ? privacyModule_->getModuleAsVariant() : dispatch::QVariant();
}

dispatch::QVariant Module::getAdvancedModule() {
  return advancedModule_ ? advancedModule_->getModuleAsVariant() : dispatch::QVariant();
}

dispatch::QVariant Module::getDevicesModule() {
  return devicesModule_ ? devicesModule_->getModuleAsVariant() : dispatch::QVariant();
}

dispatch::QVariant Module::getEnsUsernamesModule() {
  return ensUsernamesModule_ ? ensUsernamesModule_->getModuleAsVariant() : dispatch::QVariant();
}

dispatch::QVariant Module::getQuenletNewModule() {
  return quenletNewModule_ ? quenletNewModule_->getModuleAsVariant() : dispatch::QVariant();
}

dispatch::QVariant Module::getWalletModule() {
  return walletModule_ ? walletModule_->getModuleAsVariant() : dispatch::QVariant();
}

void Module::checkAllSubmodulesLoaded() {
  if (profileModule_ && !profileModule_->isLoaded()) return;
  if (contactsModule_ && !contactsModule_->isLoaded()) return;
  if (privacyModule_ && !privacyModule_->isLoaded()) return;
  if (aboutModule_ && !aboutModule_->isLoaded()) return;
  if (advancedModule_ && !advancedModule_->isLoaded()) return;
  if (devicesModule_ && !devicesModule_->isLoaded()) return;
  if (ensUsernamesModule_ && !ensUsernamesModule_->isLoaded()) return;
  if (quenletNewModule_ && !quenletNewModule_->isLoaded()) return;
  if (walletModule_ && !walletModule_->isLoaded()) return;
  moduleLoaded_ = true;
  delegate_.profileSectionDidLoad();
}

}  // namespace modules::main::profile_section
