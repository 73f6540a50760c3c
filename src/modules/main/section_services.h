#pragma once

// The chat and community sections take the screens' one services bundle; the main module hands
// each chat section module it creates the services it was built over.

#include "modules/shared/services.h"

namespace modules::main {

using SectionServices = shared::Services;

}  // namespace modules::main
