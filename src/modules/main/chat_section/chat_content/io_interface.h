#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dispatch/module_interface.h"
#include "dispatch/qvariant.h"
#include "modules/main/chat_section/item.h"
#include "services/chat/dto/chat.h"
#include "services/chat/dto/message.h"
#include "services/chat/dto/signal_records.h"
#include "services/message/dto/pinned_message.h"

namespace modules::main::chat_section::chat_content {

// What the chat section, the chat content view and controller ask of the screen of one open
// chat. An operation a module does not override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  using dispatch::ModuleInterface::load;
  // The chat's first activation: subscriptions, header, then the three submodules.
  virtual void load(const Item& /*item*/) { dispatch::noImplementation(); }
  // The chat's list row changed: the header follows it (a one-to-one chat keeps the contact's
  // name and icon) and the list's own rows are refreshed.
  virtual void onChatUpdated(const Item& /*item*/) { dispatch::noImplementation(); }
  // The chat's unread state; nothing left unread clears the highlight.
  virtual void onNotificationsUpdated(bool /*hasUnreadMessages*/,
                                      std::int64_t /*notificationsCount*/) {
    dispatch::noImplementation();
  }

  // The pinned messages and their reactions (controller).
  virtual void newPinnedMessagesLoaded(
      const std::vector<services::message::PinnedMessageDto>& /*pinnedMessages*/,
      const std::vector<services::chat::ReactionDto>& /*reactions*/) {
    dispatch::noImplementation();
  }
  // The message leaves the pinned messages.
  virtual void onUnpinMessage(std::string_view /*messageId*/) { dispatch::noImplementation(); }
  virtual void onPinMessage(std::string_view /*messageId*/,
                            std::string_view /*actionInitiatedBy*/) {
    dispatch::noImplementation();
  }
  virtual void onMessageEdited(const services::chat::MessageDto& /*message*/) {
    dispatch::noImplementation();
  }
  virtual void onChatMuted() { dispatch::noImplementation(); }
  virtual void onChatUnmuted() { dispatch::noImplementation(); }
  virtual void onReactionAdded(std::string_view /*messageId*/, std::string_view /*emoji*/,
                               std::string_view /*reactionId*/) {
    dispatch::noImplementation();
  }
  virtual void onReactionRemoved(std::string_view /*messageId*/, std::string_view /*emoji*/,
                                 std::string_view /*reactionId*/) {
    dispatch::noImplementation();
  }
  virtual void toggleReactionFromOthers(std::string_view /*messageId*/, std::string_view /*emoji*/,
                                        std::string_view /*reactionId*/,
                                        std::string_view /*reactionFrom*/) {
    dispatch::noImplementation();
  }
  virtual void onReactionsLoaded(std::string_view /*messageId*/,
                                 const std::vector<services::chat::ReactionDto>& /*reactions*/) {
    dispatch::noImplementation();
  }
  // A contact's names, icon or trust changed: the pinned rows and a one-to-one header follow.
  virtual void onContactDetailsUpdated(std::string_view /*contactId*/) {
    dispatch::noImplementation();
  }
  virtual void onCommunityChannelEdited(const services::chat::ChatDto& /*chat*/) {
    dispatch::noImplementation();
  }
  virtual void onChatRenamed(std::string_view /*newName*/) { dispatch::noImplementation(); }
  virtual void onGroupChatDetailsUpdated(std::string_view /*newName*/,
                                         std::string_view /*newColor*/,
                                         std::string_view /*newImage*/) {
    dispatch::noImplementation();
  }

  // The composer and the message list report that they have loaded.
  virtual void inputAreaDidLoad() { dispatch::noImplementation(); }
  virtual void messagesDidLoad() { dispatch::noImplementation(); }

  // The view's operations.
  virtual dispatch::QVariant getInputAreaModule() { dispatch::noImplementation(); }
  virtual dispatch::QVariant getMessagesModule() { dispatch::noImplementation(); }
  virtual dispatch::QVariant getUsersModule() { dispatch::noImplementation(); }
  virtual void unpinMessage(std::string_view /*messageId*/) { dispatch::noImplementation(); }
  virtual std::string getMyChatId() { dispatch::noImplementation(); }
  virtual void muteChat(std::int64_t /*interval*/) { dispatch::noImplementation(); }
  virtual void unmuteChat() { dispatch::noImplementation(); }
  virtual void unblockChat() { dispatch::noImplementation(); }
  virtual void markAllMessagesRead() { dispatch::noImplementation(); }
  virtual void markMessageRead(std::string_view /*msgID*/) { dispatch::noImplementation(); }
  virtual void clearChatHistory() { dispatch::noImplementation(); }
  virtual void leaveChat() { dispatch::noImplementation(); }
  // Owner, Admin or TokenMaster of the community, or of the group chat.
  virtual bool amIChatAdmin() { dispatch::noImplementation(); }

  // The chat's other party changed: is it still, or now, a mutual contact?
  virtual void onMutualContactChanged() { dispatch::noImplementation(); }
  // The chat became the active item of its section.
  virtual void onMadeActive() { dispatch::noImplementation(); }
  // Another chat of the section became the active one.
  virtual void onMadeInactive() { dispatch::noImplementation(); }
  // Brings one message of the chat into view.
  virtual void scrollToMessage(std::string_view /*messageId*/) { dispatch::noImplementation(); }
};

}  // namespace modules::main::chat_section::chat_content
