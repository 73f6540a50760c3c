/*
 * Registers the chat queue's class with the bridge under its name, without signals, slots or
 * properties.
 */
#include "global/loader_deactivator.h"

#include "dispatch/class_builder.h"

namespace global {

const dispatch::ClassInfo& LoaderDeactivator::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<LoaderDeactivator>("LoaderDeactivator").build();
  return info;
}

}  // namespace global
