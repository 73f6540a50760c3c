#pragma once

#include <string>

#include "dispatch/module_interface.h"

namespace modules::main::browser_section::current_account {

// What the browser section and this screen's view ask of its module. An operation a module does
// not override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  virtual void switchAccountByAddress(const std::string& /*address*/) {
    dispatch::noImplementation();
  }
};

}  // namespace modules::main::browser_section::current_account
