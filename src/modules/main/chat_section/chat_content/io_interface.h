#pragma once

#include <cstdint>
#include <string_view>

#include "dispatch/module_interface.h"
#include "modules/main/chat_section/item.h"

namespace modules::main::chat_section::chat_content {

// What the chat section, the chat content view and controller ask of the screen of one open
// chat. An operation a module does not override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  // The chat became the active item of its section.
  virtual void onMadeActive() { dispatch::noImplementation(); }
  // Another chat of the section became the active one.
  virtual void onMadeInactive() { dispatch::noImplementation(); }
  // The composer and the message list report that they have loaded.
  virtual void inputAreaDidLoad() { dispatch::noImplementation(); }
  virtual void messagesDidLoad() { dispatch::noImplementation(); }
  // Brings one message of the chat into view.
  virtual void scrollToMessage(std::string_view /*messageId*/) { dispatch::noImplementation(); }
  // The chat's list row changed: the header follows it (a one-to-one chat keeps the contact's
  // name and icon) and the list's own rows are refreshed.
  virtual void onChatUpdated(const Item& /*item*/) { dispatch::noImplementation(); }
  // The chat's unread state; nothing left unread clears the highlight.
  virtual void onNotificationsUpdated(bool /*hasUnreadMessages*/,
                                      std::int64_t /*notificationsCount*/) {
    dispatch::noImplementation();
  }
  // The message leaves the pinned messages.
  virtual void onUnpinMessage(std::string_view /*messageId*/) { dispatch::noImplementation(); }
  // The chat's other party changed: is it still, or now, a mutual contact?
  virtual void onMutualContactChanged() { dispatch::noImplementation(); }
};

}  // namespace modules::main::chat_section::chat_content
