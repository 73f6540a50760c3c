#pragma once

#include <memory>

#include "backend/event_emitter.h"
#include "modules/main/io_interface.h"
#include "modules/main/profile_section/controller.h"
#include "modules/main/profile_section/io_interface.h"
#include "modules/main/services.h"

namespace modules::main::profile_section {

// The settings section's root: tells the main module once every settings screen has loaded.
// It has no screens of its own to wait for, so it counts as loaded as soon as it loads. UI
// thread only.
class Module : public ModuleInterface {
 public:
  Module(main::ModuleInterface& delegate, std::shared_ptr<backend::EventEmitter> /*events*/,
         std::shared_ptr<services::accounts::Service> /*accountsService*/,
         std::shared_ptr<services::settings::Service> /*settingsService*/,
         std::shared_ptr<services::profile::Service> /*profileService*/,
         std::shared_ptr<services::contacts::Service> /*contactsService*/,
         std::shared_ptr<services::about::Service> /*aboutService*/,
         std::shared_ptr<services::privacy::Service> /*privacyService*/,
         std::shared_ptr<services::node_configuration::Service> /*nodeConfigurationService*/,
         std::shared_ptr<services::devices::Service> /*devicesService*/,
         std::shared_ptr<services::chat::Service> /*chatService*/,
         std::shared_ptr<services::ens::Service> /*ensService*/,
         std::shared_ptr<services::wallet_account::Service> /*walletAccountService*/,
         std::shared_ptr<services::general::Service> /*generalService*/,
         std::shared_ptr<services::community::Service> /*communityService*/,
         std::shared_ptr<services::network::Service> /*networkService*/,
         std::shared_ptr<services::token::Service> /*tokenService*/,
         std::shared_ptr<services::node::Service> /*nodeService*/)
      : delegate_(delegate), controller_(*this) {}

  void load() override { checkAllSubmodulesLoaded(); }
  bool isLoaded() override { return moduleLoaded_; }
  void release() override {}

 private:
  // No guard: every run after the screens have loaded reports again.
  void checkAllSubmodulesLoaded() {
    moduleLoaded_ = true;
    delegate_.profileSectionDidLoad();
  }

  main::ModuleInterface& delegate_;
  Controller controller_;
  bool moduleLoaded_ = false;
};

}  // namespace modules::main::profile_section
