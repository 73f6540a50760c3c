#pragma once

#include "dispatch/module_interface.h"

namespace modules::main::wallet_section {

// What the wallet section's view, controller, submodules and parent ask of the wallet section's
// root module. An operation a module does not override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  // The send screens report that they have loaded.
  virtual void sendModuleDidLoad() { dispatch::noImplementation(); }
  // The total of the accounts counted in it, on the filter's chains, into the view.
  virtual void setTotalCurrencyBalance() { dispatch::noImplementation(); }
};

}  // namespace modules::main::wallet_section
