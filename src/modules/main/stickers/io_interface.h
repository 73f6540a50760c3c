#pragma once

#include "dispatch/module_interface.h"

namespace modules::main::stickers {

// What the stickers view, controller and parent ask of the stickers module. An operation a
// module does not override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {};

}  // namespace modules::main::stickers
