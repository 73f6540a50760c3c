#pragma once

// Every program class with a descriptor of its own joins this list where it is declared: the
// MIRVOK_QOBJECT line registers the class's descriptor getter while the program (or a test
// program) starts, before main runs. So a class is listed, and a list model checked, without
// anyone adding it to a list by hand. The descriptors themselves are built on first use.

#include <vector>

#include "dispatch/class_info.h"

namespace dispatch {

using ClassInfoGetter = const ClassInfo& (*)();

// Called by the MIRVOK_QOBJECT line of each class, once per class; always true.
bool registerClass(ClassInfoGetter getter) noexcept;

// Every class registered in this process, a test program's own classes included, ordered by
// class name and then by the file that defines the descriptor. Not before main runs.
std::vector<const ClassInfo*> registeredClasses();

// A class whose descriptor is defined in the program's own sources (a test program's classes
// are not).
bool isProgramClass(const ClassInfo& info);

}  // namespace dispatch
