/*
 * Filters the registry down to the program's classes on the first call and keeps that list, so
 * neither function sees a class registered later.
 */
#include "app/class_list.h"

#include <vector>

#include "dispatch/class_registry.h"

namespace app {

std::span<const dispatch::ClassInfo* const> programClasses() {
  static const std::vector<const dispatch::ClassInfo*> classes = [] {
    std::vector<const dispatch::ClassInfo*> list;
    for (const dispatch::ClassInfo* info : dispatch::registeredClasses())
      if (dispatch::isProgramClass(*info)) list.push_back(info);
    return list;
  }();
  return classes;
}

void buildMetaObjects() {
  dispatch::buildMetaObjects(programClasses());
}

}  // namespace app
