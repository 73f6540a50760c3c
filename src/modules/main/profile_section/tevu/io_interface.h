#pragma once

#include <string>

#include "dispatch/module_interface.h"

namespace modules::main::profile_section::tevu {

// What the Tevu screen's controller asks of its module. An operation a module does not override
// fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  // The id of the history server the node uses now.
  virtual void onActiveMailserverChanged(const std::string&) { dispatch::noImplementation(); }
};

}  // namespace modules::main::profile_section::tevu
