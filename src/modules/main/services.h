#pragma once

// The main module and its children take the screens' one services bundle.

#include "modules/shared/services.h"

namespace modules::main {

using Services = shared::Services;

}  // namespace modules::main
