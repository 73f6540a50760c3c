#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dispatch/module_interface.h"

namespace modules::main::wallet_section::overview {

// What the wallet section asks of its overview screen. An operation a module does not override
// fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  // Whether the overview shows all accounts rather than one.
  virtual bool getIsAllAccounts() { dispatch::noImplementation(); }
  virtual void setIsAllAccounts(bool) { dispatch::noImplementation(); }
  // The header for the filter's accounts and chains.
  virtual void filterChanged(const std::vector<std::string>&, const std::vector<std::int64_t>&) {
    dispatch::noImplementation();
  }
};

}  // namespace modules::main::wallet_section::overview
