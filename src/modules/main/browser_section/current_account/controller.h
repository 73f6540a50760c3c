#pragma once

#include <memory>

#include "backend/event_emitter.h"
#include "modules/main/browser_section/current_account/io_interface.h"
#include "modules/main/services.h"

namespace modules::main::browser_section::current_account {

// The browser's account is chosen and shown with the wallet account, network, token and
// currency services of the bundle, once its operations exist.
class Controller {
 public:
  Controller(ModuleInterface& delegate, const Services& /*services*/) : delegate_(delegate) {}

 private:
  [[maybe_unused]] ModuleInterface& delegate_;
};

}  // namespace modules::main::browser_section::current_account
