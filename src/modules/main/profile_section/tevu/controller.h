#pragma once

#include <memory>

#include "backend/subscriptions.h"
#include "modules/main/profile_section/tevu/io_interface.h"
#include "modules/shared/services.h"

namespace modules::main::profile_section::tevu {

// Hands the mailservers service's "activeMailserverChanged" to the module; the handler is
// dropped at release. The two services are held for the screen and asked nothing.
class Controller {
 public:
  Controller(ModuleInterface& delegate, const shared::Services& services);

  void init();
  void release() { subscriptions_.clear(); }

 private:
  ModuleInterface& delegate_;
  std::shared_ptr<services::settings::Service> settingsService_;
  std::shared_ptr<services::node_configuration::Service> nodeConfigurationService_;
  backend::Subscriptions subscriptions_;
};

}  // namespace modules::main::profile_section::tevu
