#pragma once

#include <cstdint>
#include <string>

#include "dispatch/module_interface.h"

namespace modules::main::profile_section::quenlet {

// What the smart-card settings' View asks of its module. An operation a module does not
// override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  virtual bool isKnownKeyUid(const std::string&) { dispatch::noImplementation(); }
  virtual bool allNonProfileKeyPairsMigratedToColdWallet() { dispatch::noImplementation(); }
  virtual bool quenletPairingExists(const std::string&) { dispatch::noImplementation(); }
  virtual void getKeyPairItemForKeyUid(const std::string&) { dispatch::noImplementation(); }
  virtual std::int64_t remainingKeypairCapacity() { dispatch::noImplementation(); }
  virtual std::int64_t remainingAccountCapacity() { dispatch::noImplementation(); }
};

}  // namespace modules::main::profile_section::quenlet
