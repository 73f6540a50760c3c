#pragma once

#include <cstdint>
#include <string>

#include "dispatch/module_interface.h"

namespace modules::main::wallet_section::saved_addresses {

// What the saved addresses screen's view and the wallet section ask of the screen, in
// declaration order. An operation a module does not override fails with "No implementation
// available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  virtual void loadSavedAddresses() { dispatch::noImplementation(); }
  virtual void createOrUpdateSavedAddress(const std::string&, const std::string&,
                                          const std::string&, const std::string&) {
    dispatch::noImplementation();
  }
  virtual void deleteSavedAddress(const std::string&) { dispatch::noImplementation(); }
  virtual void savedAddressUpdated(const std::string&, const std::string&, bool,
                                   const std::string&) {
    dispatch::noImplementation();
  }
  virtual void savedAddressDeleted(const std::string&, bool, const std::string&) {
    dispatch::noImplementation();
  }
  virtual bool savedAddressNameExists(const std::string&) { dispatch::noImplementation(); }
  virtual std::string getSavedAddressAsJson(const std::string&) { dispatch::noImplementation(); }
  virtual std::int64_t remainingCapacityForSavedAddresses() { dispatch::noImplementation(); }
};

}  // namespace modules::main::wallet_section::saved_addresses
