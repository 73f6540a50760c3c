#pragma once

#include <string>
#include <vector>

#include "dispatch/module_interface.h"
#include "services/ramp/service.h"

namespace modules::main::wallet_section::buy_sell_crypto {

// What the buy and sell screen's view and the wallet section ask of the screen, in declaration
// order. An operation a module does not override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  virtual void fetchProviders() { dispatch::noImplementation(); }
  virtual void fetchProviderUrl(const std::string&, const std::string&,
                                const services::ramp::CryptoRampParametersDto&) {
    dispatch::noImplementation();
  }
  virtual void updateRampProviders(const std::vector<services::ramp::CryptoRampDto>&) {
    dispatch::noImplementation();
  }
  virtual void onRampProviderUrlReady(const std::string&, const std::string&) {
    dispatch::noImplementation();
  }
};

}  // namespace modules::main::wallet_section::buy_sell_crypto
