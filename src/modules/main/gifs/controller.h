#pragma once

#include <memory>

#include "backend/event_emitter.h"
#include "modules/main/gifs/io_interface.h"
#include "modules/main/services.h"

namespace modules::main::gifs {

// The GIF picker works with the bundle's events and GIF service once its GIF handlers join it
// with the picker's lists.
class Controller {
 public:
  Controller(ModuleInterface& delegate, const Services& /*services*/) : delegate_(delegate) {}

 private:
  [[maybe_unused]] ModuleInterface& delegate_;
};

}  // namespace modules::main::gifs
