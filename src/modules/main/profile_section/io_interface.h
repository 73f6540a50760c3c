#pragma once

#include "dispatch/module_interface.h"

namespace modules::main::profile_section {

// What the settings section's view, its screens and its parent ask of the section's module. An
// operation a module does not override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {};

}  // namespace modules::main::profile_section
