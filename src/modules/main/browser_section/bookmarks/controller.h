#pragma once

#include <memory>

#include "backend/event_emitter.h"
#include "modules/main/browser_section/bookmarks/io_interface.h"
#include "modules/main/services.h"

namespace modules::main::browser_section::bookmarks {

// The bookmarks screen works with the bundle's events and bookmark service once its bookmark
// handlers join it.
class Controller {
 public:
  Controller(ModuleInterface& delegate, const Services& /*services*/) : delegate_(delegate) {}

 private:
  [[maybe_unused]] ModuleInterface& delegate_;
};

}  // namespace modules::main::browser_section::bookmarks
