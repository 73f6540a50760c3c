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
      quenletNewModule_(std::make_unique<quenlet::Module>(*this, services)),
      walletModule_(std::make_unique<wallet::Module>(*this, services)) {
  global::engineInstance()->setRootContextProperty("profileSectionModule", view_.variant());
}

void Module::load() {
  profileModule_->load();
  contactsModule_->load();
  quenletNewModule_->load();
  walletModule_->load();
}

void Module::release() {
  dispatch::releaseModule(profileModule_);
  dispatch::releaseModule(contactsModule_);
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

dispatch::QVariant Module::getQuenletNewModule() {
  return quenletNewModule_ ? quenletNewModule_->getModuleAsVariant() : dispatch::QVariant();
}

dispatch::QVariant Module::getWalletModule() {
  return walletModule_ ? walletModule_->getModuleAsVariant() : dispatch::QVariant();
}

void Module::checkAllSubmodulesLoaded() {
  if (profileModule_ && !profileModule_->isLoaded()) return;
  if (contactsModule_ && !contactsModule_->isLoaded()) return;
  if (quenletNewModule_ && !quenletNewModule_->isLoaded()) return;
  if (walletModule_ && !walletModule_->isLoaded()) return;
  moduleLoaded_ = true;
  delegate_.profileSectionDidLoad();
}

}  // namespace modules::main::profile_section
