#pragma once

#include <string_view>

#include "dispatch/module_interface.h"

namespace modules::main::chat_section::chat_content::messages {

// What the chat content module, the messages view and controller ask of the message list of one
// open chat. An operation a module does not override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  // The chat's first unseen message is known.
  virtual bool isFirstUnseenMessageInitialized() { dispatch::noImplementation(); }
  // Asks for the first unseen message again, and scrolls to it when it is known.
  virtual void resetAndScrollToNewMessagesMarker() { dispatch::noImplementation(); }
  // Asks for the first unseen message again, without scrolling.
  virtual void resetNewMessagesMarker() { dispatch::noImplementation(); }
  // The marker goes and none is put back.
  virtual void removeNewMessagesMarker() { dispatch::noImplementation(); }
  // The fetch-more row goes, and comes back unless the chat's whole history is present.
  virtual void updateChatFetchMoreMessages() { dispatch::noImplementation(); }
  // Pins or unpins one of the chat's messages; the outcome comes as "messagePinned" or
  // "messageUnpinned".
  virtual void pinUnpinMessage(std::string_view /*messageId*/, bool /*pin*/) {
    dispatch::noImplementation();
  }
  // The view shows "loading" until the first page and the first unseen message are in.
  virtual void reevaluateViewLoadingState() { dispatch::noImplementation(); }
  // Brings one message into view; nothing for an empty id.
  virtual void scrollToMessage(std::string_view /*messageId*/) { dispatch::noImplementation(); }
};

}  // namespace modules::main::chat_section::chat_content::messages
