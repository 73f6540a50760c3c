#pragma once

#include <span>

#include "dispatch/class_info.h"

namespace app {

// Every program QObject class with a descriptor of its own. A class joins by
// adding its `staticClassInfo` to the list in class_list.cpp.
std::span<const dispatch::ClassInfo* const> programClasses();

// Builds the meta-objects of the Qt base classes and of every program class, for
// checks that want them all; the program builds each with the first object of its class.
void buildMetaObjects();

}  // namespace app
