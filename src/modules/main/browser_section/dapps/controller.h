#pragma once

#include <memory>

#include "modules/main/browser_section/dapps/io_interface.h"
#include "modules/main/services.h"

namespace modules::main::browser_section::dapps {

// The dApps screen builds its list from the dApp permissions and wallet account services of
// the bundle, once its list exists.
class Controller {
 public:
  Controller(ModuleInterface& delegate, const Services& /*services*/) : delegate_(delegate) {}

 private:
  [[maybe_unused]] ModuleInterface& delegate_;
};

}  // namespace modules::main::browser_section::dapps
