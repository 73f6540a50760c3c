#pragma once

#include "dispatch/module_interface.h"

namespace modules::main::gifs {

// What the GIF picker's view, controller and parent ask of its module. An operation a module
// does not override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {};

}  // namespace modules::main::gifs
