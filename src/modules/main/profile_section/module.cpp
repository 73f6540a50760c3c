#include "modules/main/profile_section/module.h"

#include "dispatch/module_interface.h"
#include "global/global_singleton.h"

namespace modules::main::profile_section {

Module::Module(main::ModuleInterface& delegate, const Services& services)
    : delegate_(delegate), view_(static_cast<ModuleInterface&>(*this)), controller_(*this) {
  profileModule_ = std::make_unique<profile::Module>(*this, services);
  contactsModule_ = std::make_unique<contacts::Module>(*this, services);
  privacyModule_ = std::make_unique<privacy::Module>(*this, services);
  aboutModule_ = std::make_unique<about::Module>(*this, services);
  aboutModule_->publishView();
  advancedModule_ = std::make_unique<advanced::Module>(*this, services);
  devicesModule_ = std::make_unique<devices::Module>(*this, services);
  syncModule_ = std::make_unique<sync::Module>(*this, services);
  tevuModule_ = std::make_unique<tevu::Module>(*this, services);
  notificationsModule_ = std::make_unique<notifications::Module>(*this, services);
  ensUsernamesModule_ = std::make_unique<ens_usernames::Module>(*this, services);
  communitiesModule_ = std::make_unique<communities::Module>(*this, services);
  quenletNewModule_ = std::make_unique<quenlet::Module>(*this, services);
  walletModule_ = std::make_unique<wallet::Module>(*this, services);
  global::engineInstance()->setRootContextProperty("profileSectionModule", view_.variant());
}

void Module::load() {
  // The view reports at once, before any screen has loaded.
  view_->load();
  eachScreen([](auto& screen) {
    screen->load();
    return true;
  });
}

void Module::release() {
  eachScreen([](auto& screen) {
    dispatch::releaseModule(screen);
    return true;
  });
  view_.release();
}

void Module::checkAllSubmodulesLoaded() {
  // A screen released already counts as not loaded.
  if (!eachScreen([](auto& screen) { return screen && screen->isLoaded(); })) return;
  moduleLoaded_ = true;
  delegate_.profileSectionDidLoad();
}

}  // namespace modules::main::profile_section
