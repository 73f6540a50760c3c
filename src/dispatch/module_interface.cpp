/*
 * Raises the shared ValueError for module operations left without an override.
 */
#include "dispatch/module_interface.h"

namespace dispatch {

void noImplementation() {
  throw core::ValueError("No implementation available");
}

}  // namespace dispatch
