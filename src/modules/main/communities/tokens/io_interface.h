#pragma once

#include "dispatch/module_interface.h"

namespace modules::main::communities::tokens {

// What the community tokens view and the communities screen ask of the community tokens module.
// An operation a module does not override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {};

}  // namespace modules::main::communities::tokens
