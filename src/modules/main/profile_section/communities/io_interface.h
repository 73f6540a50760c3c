#pragma once

#include <string>

#include "dispatch/module_interface.h"

namespace modules::main::profile_section::communities {

// What the communities screen's view asks of its module. An operation a module does not
// override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  virtual void leaveCommunity(const std::string&) { dispatch::noImplementation(); }
  // The mute type as QML gave it: the community service judges it.
  virtual void setCommunityMuted(const std::string&, int) { dispatch::noImplementation(); }
};

}  // namespace modules::main::profile_section::communities
