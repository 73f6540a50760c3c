#pragma once

#include <string_view>

#include "dispatch/module_interface.h"

namespace modules::main::chat_section {

// What the main module, and the section's own view, ask of a chat section module: the personal
// chats, or one community. An operation a module does not override fails with "No
// implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  // Told to every chat section at each activation: the section with that id activates itself
  // and reports its active chat to the main module; the others mark themselves inactive.
  virtual void onActiveSectionChange(std::string_view /*sectionId*/) {
    dispatch::noImplementation();
  }
  // An empty request id acts on the contact's latest request.
  virtual void acceptContactRequest(std::string_view /*publicKey*/,
                                    std::string_view /*contactRequestId*/) {
    dispatch::noImplementation();
  }
  virtual void dismissContactRequest(std::string_view /*publicKey*/,
                                     std::string_view /*contactRequestId*/) {
    dispatch::noImplementation();
  }
};

}  // namespace modules::main::chat_section
