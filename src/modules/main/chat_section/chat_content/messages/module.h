#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "backend/uuid.h"
#include "dispatch/qvariant.h"
#include "modules/main/chat_section/chat_content/messages/controller.h"
#include "modules/main/chat_section/chat_content/messages/early_statuses.h"
#include "modules/main/chat_section/chat_content/messages/io_interface.h"
#include "modules/main/chat_section/chat_content/messages/view.h"
#include "modules/shared/message_item.h"
#include "modules/shared/screen.h"
#include "modules/shared/services.h"

namespace modules::main::chat_section::chat_content::messages {

// Where the search for the chat's first unseen message stands.
struct FirstUnseenMessageState {
  bool initialized = false;  // found
  bool fetching = false;
  bool scrollToWhenFetched = false;
};

// The ids of the rows that close the list at its old end.
inline constexpr std::string_view kFetchMoreMessagesId = "fetch-more_messages-message-id";
inline constexpr std::string_view kChatIdentifierId = "chat-identifier-message-id";

// The message list of one open chat: its pages and marker rows, the first unseen message and
// the loading flag, the search for a message and the scroll to it, and the operations on single
// messages (reactions, edits, removals, read marks, delivery states). UI thread only.
class Module : public ModuleInterface {
 public:
  Module(std::string sectionId, std::string chatId, bool belongsToCommunity,
         const shared::Services& services);
  // The same over a bundle shared with others.
  Module(std::string sectionId, std::string chatId, bool belongsToCommunity,
         shared::SharedServices services);

  // Subscribes, then the view loads.
  void load() override;
  bool isLoaded() override { return moduleLoaded_; }
  // The marker rows, the chat's identifier and the admin flags; then the list counts as loaded.
  void viewDidLoad() override;
  dispatch::QVariant getModuleAsVariant() override { return view_.variant().copy(); }
  // Handlers first, then the view with its model.
  void release() override;

  // Filling and paging.
  void updateChatIdentifier() override;
  void updateChatFetchMoreMessages() override;
  void newMessagesLoaded(const std::vector<services::chat::MessageDto>& messages,
                         const std::vector<services::chat::ReactionDto>& reactions) override;
  void messagesAdded(const std::vector<services::chat::MessageDto>& messages) override;
  void loadMoreMessages() override;
  void onHistoryCleared() override;
  void onChatMemberUpdated(std::string_view memberId) override;
  void onMailserverSynced(std::int64_t syncedFrom) override;
  void resetNewMessagesMarker() override;
  void removeNewMessagesMarker() override;
  void resetAndScrollToNewMessagesMarker() override;
  void onFirstUnseenMessageLoaded(std::string_view messageId) override;
  bool isFirstUnseenMessageInitialized() override { return firstUnseenMessageState_.initialized; }
  void reevaluateViewLoadingState() override;
  void scrollToMessage(std::string_view messageId) override;
  void onGetMessageById(const backend::Uuid& requestId, std::string_view messageId,
                        const services::chat::MessageDto& message, std::string_view error) override;
  void forceLinkPreviewsLocalData(std::string_view messageId) override;

  // Single messages.
  void toggleReaction(std::string_view messageId, std::string_view emoji) override;
  void onReactionAdded(std::string_view messageId, std::string_view emoji,
                       std::string_view reactionId) override;
  void onReactionRemoved(std::string_view messageId, std::string_view emoji,
                         std::string_view reactionId) override;
  void onReactionActionFailed(std::string_view messageId, std::string_view emoji,
                              std::string_view reactionId, bool addAction,
                              std::string_view error) override;
  void toggleReactionFromOthers(std::string_view messageId, std::string_view emoji,
                                std::string_view reactionId, std::string_view reactedBy) override;
  void setEditModeOnAndScrollToLastMessage(std::string_view pubkey) override;
  void onMessageEdited(const services::chat::MessageDto& message) override;
  void updateContactDetails(std::string_view contactId) override;
  bool amIChatAdmin() override;
  bool pinMessageAllowedForMembers() override;
  void updateCommunityDetails(const services::community::CommunityDto& community) override;
  void onMessageRemoved(std::string_view messageId, std::string_view removedBy) override;
  void resendChatMessage(std::string_view messageId) override;
  void markAllMessagesRead() override;
  void markMessagesAsRead(const std::vector<std::string>& messageIds) override;
  void onEnvelopeSent(const std::vector<std::string>& messageIds) override;
  void onEnvelopeExpired(const std::vector<std::string>& messageIds) override;
  void onMessageDelivered(std::string_view messageId) override;

  // Forwards.
  void onPinMessage(std::string_view messageId, std::string_view actionInitiatedBy) override;
  void onUnpinMessage(std::string_view messageId) override;
  void markMessageAsUnread(std::string_view messageId) override;
  void onMarkMessageAsUnread(std::string_view messageId) override;
  void onSendingMessageSuccess(const services::chat::MessageDto& message) override;
  void onSendingMessageError(std::string_view error) override;
  void pinUnpinMessage(std::string_view messageId, bool pin) override;
  std::string getSectionId() override { return controller_.sectionId(); }
  std::string getChatId() override { return controller_.chatId(); }
  std::int64_t getNumberOfPinnedMessages() override;
  void deleteMessage(std::string_view messageId) override;
  void onMessagesDeleted(const std::vector<std::string>& messageIds) override;
  void editMessage(std::string_view messageId, std::string_view updatedMsg) override;
  void fillGaps(std::string_view messageId) override;
  void leaveChat() override;

  // List items from message records, in their order (albums merged, replaced rows removed).
  std::vector<shared::message_item::ItemPtr> buildMessageItems(
      const std::vector<services::chat::MessageDto>& messages,
      const std::vector<services::chat::ReactionDto>& reactions);

  const FirstUnseenMessageState& firstUnseenMessageState() const {
    return firstUnseenMessageState_;
  }
  Controller& controller() { return controller_; }
  View& view() const { return view_.view(); }
  shared::message_model::Model& model() const { return view_->model(); }

 private:
  bool hasMoreMessagesToRequest(const services::chat::ChatDto& chat, std::int64_t syncedFrom) const;
  services::chat::ChatDto chat() const;
  shared::message_item::ItemPtr createFetchMoreMessagesItem() const;
  shared::message_item::ItemPtr createChatIdentifierItem() const;
  void startLoadingMoreForSearchedMessage();
  void updateLinkPreviewsContacts(const shared::message_item::MessageModelItem& item,
                                  bool requestFromNetwork);
  void updateLinkPreviewsCommunites(const shared::message_item::MessageModelItem& item,
                                    bool requestFromNetwork);
  std::string renderText(const std::vector<services::chat::ParsedText>& parsedText) const;
  std::string renderText(const std::vector<services::chat::ParsedText>& parsedText,
                         const std::vector<services::chat::ChatDto>& chats) const;
  // The channels of the section's community, in the community service's cache (valid until it
  // next changes); none outside a community.
  const std::vector<services::chat::ChatDto>& sectionChats() const;
  services::contacts::ContactDetails contactDetails(std::string_view id) const;
  // A delivery state for a row, or held until the message arrives.
  void setOutgoingStatus(std::string_view messageId, std::string_view status);
  // The held states of the messages that have just joined the list.
  void applyEarlyStatuses(const std::vector<shared::message_item::ItemPtr>& items);

  // A removal the user asked for before the backend named the reaction it added.
  struct WaitingRemoval {
    std::string messageId;
    std::string emoji;
    std::string localId;
  };

  shared::OwnedView<View> view_;
  Controller controller_;
  bool moduleLoaded_ = false;
  bool initialMessagesLoaded_ = false;
  FirstUnseenMessageState firstUnseenMessageState_;
  backend::Uuid getMessageRequestId_{};
  // Reaction ids made here that the backend has not replaced yet.
  std::vector<std::string> localReactionIds_;
  std::vector<WaitingRemoval> waitingRemovals_;
  EarlyStatuses earlyStatuses_;
};

}  // namespace modules::main::chat_section::chat_content::messages
