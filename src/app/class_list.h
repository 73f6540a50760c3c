#pragma once

#include <span>

#include "dispatch/class_info.h"

namespace app {

// Every program QObject class with a descriptor of its own: each registers itself where it is
// declared (dispatch/class_registry.h). Not before main runs.
std::span<const dispatch::ClassInfo* const> programClasses();

// Builds the meta-objects of the Qt base classes and of every program class, for
// checks that want them all; the program builds each with the first object of its class.
void buildMetaObjects();

}  // namespace app
