#pragma once

#include <memory>

#include "backend/event_emitter.h"
#include "modules/main/communities/tokens/io_interface.h"
#include "modules/main/services.h"

namespace modules::main::communities::tokens {

// The community tokens module works with the bundle's events and its community tokens,
// transaction, network and community services once its token handlers join it.
class Controller {
 public:
  Controller(ModuleInterface& delegate, const Services& /*services*/) : delegate_(delegate) {}

 private:
  [[maybe_unused]] ModuleInterface& delegate_;
};

}  // namespace modules::main::communities::tokens
