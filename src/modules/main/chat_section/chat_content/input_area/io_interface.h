#pragma once

#include "dispatch/module_interface.h"

namespace modules::main::chat_section::chat_content::input_area {

// What the composer's view, controller and parent ask of the input area module. An operation a
// module does not override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  // Turns link previews on or off for the whole profile.
  virtual void setLinkPreviewEnabled(bool) { dispatch::noImplementation(); }
};

}  // namespace modules::main::chat_section::chat_content::input_area
