#pragma once

#include <string_view>

#include "dispatch/module_interface.h"

namespace modules::quenlet_channel {

// What the card channel module's view and controller ask of it. An operation a module does not
// override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  virtual void setQuenletChannelState(std::string_view /*state*/) { dispatch::noImplementation(); }
  virtual void cancelQuenletOperation() { dispatch::noImplementation(); }
};

}  // namespace modules::quenlet_channel
