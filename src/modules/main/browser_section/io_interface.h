#pragma once

#include <string>
#include <vector>

#include "dispatch/module_interface.h"

namespace modules::main::browser_section {

// What the browser section's view, submodules and parent ask of its root module. An operation a
// module does not override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  // The section became the active one.
  virtual void onActivated() { dispatch::noImplementation(); }
  virtual void bookmarkDidLoad() { dispatch::noImplementation(); }
  virtual void dappsDidLoad() { dispatch::noImplementation(); }
  virtual void purgePreferenceCategory(const std::string& /*category*/,
                                       const std::vector<std::string>& /*validKeys*/) {
    dispatch::noImplementation();
  }
  virtual void putPreference(const std::string& /*category*/, const std::string& /*prefKey*/,
                             const std::string& /*value*/) {
    dispatch::noImplementation();
  }
  virtual std::string getPreference(const std::string& /*category*/,
                                    const std::string& /*prefKey*/) {
    dispatch::noImplementation();
  }
};

}  // namespace modules::main::browser_section
