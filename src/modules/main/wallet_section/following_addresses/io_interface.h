#pragma once

#include <cstdint>
#include <string>

#include "dispatch/module_interface.h"

namespace modules::main::wallet_section::following_addresses {

// What the followed addresses screen's view and the wallet section ask of the screen, in
// declaration order. An operation a module does not override fails with "No implementation
// available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  virtual void loadFollowingAddresses(const std::string&) { dispatch::noImplementation(); }
  virtual void fetchFollowingAddresses(const std::string&, const std::string&, std::int64_t,
                                       std::int64_t) {
    dispatch::noImplementation();
  }
  virtual std::int64_t getTotalFollowingCount() { dispatch::noImplementation(); }
};

}  // namespace modules::main::wallet_section::following_addresses
