#pragma once

#include <string>

#include "dispatch/module_interface.h"

namespace modules::main::profile_section::about {

// What the about screen's view and controller ask of its module. An operation a module does not
// override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  virtual std::string getAppVersion() { dispatch::noImplementation(); }
  virtual std::string getGitCommit() { dispatch::noImplementation(); }
  virtual std::string getNodeVersion() { dispatch::noImplementation(); }
  virtual std::string getMirvokCoreVersion() { dispatch::noImplementation(); }
  virtual void versionFetched(bool, const std::string&, const std::string&) {
    dispatch::noImplementation();
  }
  virtual void checkForUpdates() { dispatch::noImplementation(); }
};

}  // namespace modules::main::profile_section::about
