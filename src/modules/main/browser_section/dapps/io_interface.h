#pragma once

#include <string>

#include "dispatch/module_interface.h"

namespace modules::main::browser_section::dapps {

// What the browser section and this screen's view ask of its module. An operation a module does
// not override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  // The section became the active one.
  virtual void onActivated() { dispatch::noImplementation(); }
  virtual void loadDapps() { dispatch::noImplementation(); }
  virtual bool hasPermission(const std::string& /*hostname*/, const std::string& /*address*/,
                             const std::string& /*permission*/) {
    dispatch::noImplementation();
  }
  virtual void disconnectAddress(const std::string& /*dapp*/, const std::string& /*address*/) {
    dispatch::noImplementation();
  }
  virtual void removePermission(const std::string& /*dapp*/, const std::string& /*address*/,
                                const std::string& /*permission*/) {
    dispatch::noImplementation();
  }
  virtual void disconnect(const std::string& /*dapp*/) { dispatch::noImplementation(); }
  virtual void fetchDapps() { dispatch::noImplementation(); }
  virtual void addPermission(const std::string& /*hostname*/, const std::string& /*address*/,
                             const std::string& /*permission*/) {
    dispatch::noImplementation();
  }
};

}  // namespace modules::main::browser_section::dapps
