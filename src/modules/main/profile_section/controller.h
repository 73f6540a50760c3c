#pragma once

#include "modules/main/profile_section/io_interface.h"

namespace modules::main::profile_section {

// The settings section registers no events and owns nothing: its screens do.
class Controller {
 public:
  explicit Controller(ModuleInterface& delegate) : delegate_(delegate) {}

 private:
  [[maybe_unused]] ModuleInterface& delegate_;
};

}  // namespace modules::main::profile_section
