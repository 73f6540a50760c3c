#include "modules/main/profile_section/module.h"

#include "dispatch/module_interface.h"
#include "global/global_singleton.h"

namespace modules::main::profile_section {

Module::Module(main::ModuleInterface& delegate, const Services& services)
    : delegate_(delegate),
      controller_(*this),
      view_(static_cast<ModuleInterface&>(*this)),
      profileModule_(std::make_unique<profile::Module>(*this, services)) {
  global::engineInstance()->setRootContextProperty("profileSectionModule", view_.variant());
}

void Module::load() {
  profileModule_->load();
}

void Module::release() {
  dispatch::releaseModule(profileModule_);
  view_.release();
}

dispatch::QVariant Module::getProfileModule() {
  return profileModule_ ? profileModule_->getModuleAsVariant() : dispatch::QVariant();
}

void Module::checkAllSubmodulesLoaded() {
  if (profileModule_ && !profileModule_->isLoaded()) return;
  moduleLoaded_ = true;
  delegate_.profileSectionDidLoad();
}

}  // namespace modules::main::profile_section
