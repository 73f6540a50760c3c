#pragma once

#include "dispatch/module_interface.h"

namespace modules::main::chat_section::chat_content {

// What the chat section, the chat content view and controller ask of the screen of one open
// chat. An operation a module does not override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  // The chat became the active item of its section.
  virtual void onMadeActive() { dispatch::noImplementation(); }
};

}  // namespace modules::main::chat_section::chat_content
