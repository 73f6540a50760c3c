#pragma once

#include <memory>
#include <string>

#include "backend/subscriptions.h"
#include "modules/main/profile_section/about/io_interface.h"
#include "modules/shared/services.h"

namespace modules::main::profile_section::about {

// Hands the about screen's two questions to the about service and its "versionFetched" events
// to the module; the handler is dropped at release, so no answer reaches a released screen.
class Controller {
 public:
  Controller(ModuleInterface& delegate, const shared::Services& services);

  void init();
  void release() { subscriptions_.clear(); }
  std::string getNodeVersion();
  void checkForUpdates();

 private:
  ModuleInterface& delegate_;
  std::shared_ptr<services::about::Service> aboutService_;
  backend::Subscriptions subscriptions_;
};

}  // namespace modules::main::profile_section::about
