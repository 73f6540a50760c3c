#pragma once

#include "dotherside.h"

namespace dispatch {

// The one table of model callbacks every program list model is created with;
// each entry forwards to the model object. Nothing thrown leaves a callback.
const DosQAbstractItemModelCallbacks& modelCallbacks();

}  // namespace dispatch
