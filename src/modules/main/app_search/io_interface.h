#pragma once

#include <string_view>

#include "dispatch/module_interface.h"

namespace modules::main::app_search {

// What the app search's view, controller and parent ask of its module. An operation a module
// does not override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  // The chat the user looks at now, in its section.
  virtual void onActiveChatChange(std::string_view /*sectionId*/, std::string_view /*chatId*/) {
    dispatch::noImplementation();
  }
  // When the search points at that chat, it moves to the chat's section.
  virtual void updateSearchLocationIfPointToChatWithId(std::string_view /*chatId*/) {
    dispatch::noImplementation();
  }
  // Fills the chat search model from the chat service's chats, once, at its first count.
  virtual void buildChatSearchModel() { dispatch::noImplementation(); }
};

}  // namespace modules::main::app_search
