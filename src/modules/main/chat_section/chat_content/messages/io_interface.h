#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "backend/uuid.h"
#include "dispatch/module_interface.h"
#include "services/chat/dto/message.h"
#include "services/chat/dto/signal_records.h"
#include "services/community/dto/community.h"

namespace modules::main::chat_section::chat_content::messages {

// What the chat content module, the messages view and controller ask of the message list of one
// open chat. An operation a module does not override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  // The identifier row and the view's chat colour, icon and type follow the chat.
  virtual void updateChatIdentifier() { dispatch::noImplementation(); }
  // The fetch-more row goes, and comes back unless the chat's whole history is present.
  virtual void updateChatFetchMoreMessages() { dispatch::noImplementation(); }
  virtual void newMessagesLoaded(const std::vector<services::chat::MessageDto>& /*messages*/,
                                 const std::vector<services::chat::ReactionDto>& /*reactions*/) {
    dispatch::noImplementation();
  }
  virtual void onReactionAdded(std::string_view /*messageId*/, std::string_view /*emoji*/,
                               std::string_view /*reactionId*/) {
    dispatch::noImplementation();
  }
  virtual void onReactionRemoved(std::string_view /*messageId*/, std::string_view /*emoji*/,
                                 std::string_view /*reactionId*/) {
    dispatch::noImplementation();
  }
  virtual void onReactionActionFailed(std::string_view /*messageId*/, std::string_view /*emoji*/,
                                      std::string_view /*reactionId*/, bool /*addAction*/,
                                      std::string_view /*error*/) {
    dispatch::noImplementation();
  }
  virtual void toggleReactionFromOthers(std::string_view /*messageId*/, std::string_view /*emoji*/,
                                        std::string_view /*reactionId*/,
                                        std::string_view /*reactedBy*/) {
    dispatch::noImplementation();
  }
  virtual void onPinMessage(std::string_view /*messageId*/,
                            std::string_view /*actionInitiatedBy*/) {
    dispatch::noImplementation();
  }
  virtual void onUnpinMessage(std::string_view /*messageId*/) { dispatch::noImplementation(); }
  virtual void markMessageAsUnread(std::string_view /*messageId*/) { dispatch::noImplementation(); }
  virtual void onMarkMessageAsUnread(std::string_view /*messageId*/) {
    dispatch::noImplementation();
  }
  virtual void messagesAdded(const std::vector<services::chat::MessageDto>& /*messages*/) {
    dispatch::noImplementation();
  }
  virtual void onSendingMessageSuccess(const services::chat::MessageDto& /*message*/) {
    dispatch::noImplementation();
  }
  virtual void onSendingMessageError(std::string_view /*error*/) { dispatch::noImplementation(); }
  virtual void onEnvelopeSent(const std::vector<std::string>& /*messageIds*/) {
    dispatch::noImplementation();
  }
  virtual void onEnvelopeExpired(const std::vector<std::string>& /*messageIds*/) {
    dispatch::noImplementation();
  }
  virtual void onMessageDelivered(std::string_view /*messageId*/) { dispatch::noImplementation(); }
  virtual void updateContactDetails(std::string_view /*contactId*/) {
    dispatch::noImplementation();
  }
  virtual void onMessageEdited(const services::chat::MessageDto& /*message*/) {
    dispatch::noImplementation();
  }
  // Brings one message into view, paging it in first when it is not loaded.
  virtual void scrollToMessage(std::string_view /*messageId*/) { dispatch::noImplementation(); }
  virtual void onChatMemberUpdated(std::string_view /*memberId*/) { dispatch::noImplementation(); }
  virtual void loadMoreMessages() { dispatch::noImplementation(); }
  // The user's reaction with the emoji comes or goes at once; the backend is asked afterwards.
  virtual void toggleReaction(std::string_view /*messageId*/, std::string_view /*emoji*/) {
    dispatch::noImplementation();
  }
  // Pins or unpins one of the chat's messages; the outcome comes as "messagePinned" or
  // "messageUnpinned".
  virtual void pinUnpinMessage(std::string_view /*messageId*/, bool /*pin*/) {
    dispatch::noImplementation();
  }
  virtual std::string getSectionId() { dispatch::noImplementation(); }
  virtual std::string getChatId() { dispatch::noImplementation(); }
  virtual bool amIChatAdmin() { dispatch::noImplementation(); }
  virtual bool pinMessageAllowedForMembers() { dispatch::noImplementation(); }
  virtual std::int64_t getNumberOfPinnedMessages() { dispatch::noImplementation(); }
  virtual void deleteMessage(std::string_view /*messageId*/) { dispatch::noImplementation(); }
  virtual void onMessageRemoved(std::string_view /*messageId*/, std::string_view /*removedBy*/) {
    dispatch::noImplementation();
  }
  virtual void onMessagesDeleted(const std::vector<std::string>& /*messageIds*/) {
    dispatch::noImplementation();
  }
  virtual void editMessage(std::string_view /*messageId*/, std::string_view /*updatedMsg*/) {
    dispatch::noImplementation();
  }
  virtual void onHistoryCleared() { dispatch::noImplementation(); }
  virtual void fillGaps(std::string_view /*messageId*/) { dispatch::noImplementation(); }
  virtual void leaveChat() { dispatch::noImplementation(); }
  virtual void onMailserverSynced(std::int64_t /*syncedFrom*/) { dispatch::noImplementation(); }
  virtual void resendChatMessage(std::string_view /*messageId*/) { dispatch::noImplementation(); }
  // Asks for the first unseen message again, without scrolling.
  virtual void resetNewMessagesMarker() { dispatch::noImplementation(); }
  // The marker goes and none is put back.
  virtual void removeNewMessagesMarker() { dispatch::noImplementation(); }
  // Asks for the first unseen message again, and scrolls to it when it is known.
  virtual void resetAndScrollToNewMessagesMarker() { dispatch::noImplementation(); }
  virtual void markAllMessagesRead() { dispatch::noImplementation(); }
  virtual void markMessagesAsRead(const std::vector<std::string>& /*messageIds*/) {
    dispatch::noImplementation();
  }
  virtual void updateCommunityDetails(const services::community::CommunityDto& /*community*/) {
    dispatch::noImplementation();
  }
  virtual void onFirstUnseenMessageLoaded(std::string_view /*messageId*/) {
    dispatch::noImplementation();
  }
  // The chat's first unseen message is known.
  virtual bool isFirstUnseenMessageInitialized() { dispatch::noImplementation(); }
  // The view shows "loading" until the first page and the first unseen message are in.
  virtual void reevaluateViewLoadingState() { dispatch::noImplementation(); }
  virtual void onGetMessageById(const backend::Uuid& /*requestId*/, std::string_view /*messageId*/,
                                const services::chat::MessageDto& /*message*/,
                                std::string_view /*error*/) {
    dispatch::noImplementation();
  }
  virtual void forceLinkPreviewsLocalData(std::string_view /*messageId*/) {
    dispatch::noImplementation();
  }
  // Puts the user's newest editable message into edit mode and scrolls to it.
  virtual void setEditModeOnAndScrollToLastMessage(std::string_view /*pubkey*/) {
    dispatch::noImplementation();
  }
};

}  // namespace modules::main::chat_section::chat_content::messages
