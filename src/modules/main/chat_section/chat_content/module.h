#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dispatch/qvariant.h"
#include "modules/main/chat_section/chat_content/controller.h"
#include "modules/main/chat_section/chat_content/input_area/module.h"
#include "modules/main/chat_section/chat_content/io_interface.h"
#include "modules/main/chat_section/chat_content/messages/module.h"
#include "modules/main/chat_section/chat_content/users/module.h"
#include "modules/main/chat_section/chat_content/view.h"
#include "modules/main/chat_section/io_interface.h"
#include "modules/main/section_services.h"
#include "modules/shared/message_item.h"
#include "modules/shared/screen.h"

namespace modules::main::chat_section::chat_content {

// The screen of one open chat: its load and load report, the header (`ChatDetails`) and how it
// follows the chat's and the other party's events, the pinned messages, what becoming the
// active chat does, and the chat operations QML starts. UI thread only.
class Module : public ModuleInterface {
 public:
  Module(chat_section::ModuleInterface& delegate, std::string sectionId,
         const services::chat::ChatDto& chat, bool belongsToCommunity,
         const shared::SharedServices& services);
  // The same over a bundle of its own.
  Module(chat_section::ModuleInterface& delegate, std::string sectionId,
         const services::chat::ChatDto& chat, bool belongsToCommunity,
         const SectionServices& services);

  // Subscribes, works out the header, loads the member list, fills the header in one step,
  // then loads the composer and the message list; the chat section hears once all three have
  // loaded.
  void load(const Item& item) override;
  bool isLoaded() override { return moduleLoaded_; }
  void viewDidLoad() override { checkAllSubmodulesLoaded(); }
  void inputAreaDidLoad() override { checkAllSubmodulesLoaded(); }
  void messagesDidLoad() override { checkAllSubmodulesLoaded(); }

  void onMadeActive() override;
  // The new-messages marker goes once nothing is left unread; the details turn inactive.
  void onMadeInactive() override;
  void scrollToMessage(std::string_view messageId) override;
  void onMutualContactChanged() override;
  void onChatUpdated(const Item& item) override;
  void onNotificationsUpdated(bool hasUnreadMessages, std::int64_t notificationsCount) override;
  void onChatMuted() override;
  void onChatUnmuted() override;
  void onCommunityChannelEdited(const services::chat::ChatDto& chat) override;
  void onChatRenamed(std::string_view newName) override;
  void onGroupChatDetailsUpdated(std::string_view newName, std::string_view newColor,
                                 std::string_view newImage) override;
  void onContactDetailsUpdated(std::string_view contactId) override;

  void newPinnedMessagesLoaded(const std::vector<services::message::PinnedMessageDto>& pinned,
                               const std::vector<services::chat::ReactionDto>& reactions) override;
  void onPinMessage(std::string_view messageId, std::string_view actionInitiatedBy) override;
  void onUnpinMessage(std::string_view messageId) override;
  void onMessageEdited(const services::chat::MessageDto& message) override;
  void onReactionAdded(std::string_view messageId, std::string_view emoji,
                       std::string_view reactionId) override;
  void onReactionRemoved(std::string_view messageId, std::string_view emoji,
                         std::string_view reactionId) override;
  void toggleReactionFromOthers(std::string_view messageId, std::string_view emoji,
                                std::string_view reactionId,
                                std::string_view reactionFrom) override;
  void onReactionsLoaded(std::string_view messageId,
                         const std::vector<services::chat::ReactionDto>& reactions) override;
  // One pinned row: the message as the list shows it, marked pinned by actionInitiatedBy, with
  // the given reactions that are its own.
  shared::message_item::ItemPtr buildPinnedMessageItem(
      const services::chat::MessageDto& message, std::string_view actionInitiatedBy,
      const std::vector<services::chat::ReactionDto>& reactions);

  dispatch::QVariant getInputAreaModule() override {
    return inputAreaModule_->getModuleAsVariant();
  }
  dispatch::QVariant getMessagesModule() override { return messagesModule_->getModuleAsVariant(); }
  dispatch::QVariant getUsersModule() override { return usersModule_->getModuleAsVariant(); }
  void unpinMessage(std::string_view messageId) override;
  std::string getMyChatId() override { return controller_.chatId(); }
  void muteChat(std::int64_t interval) override;
  void unmuteChat() override;
  void unblockChat() override;
  void markAllMessagesRead() override;
  void markMessageRead(std::string_view msgID) override;
  void clearChatHistory() override;
  void leaveChat() override;
  bool amIChatAdmin() override;

  dispatch::QVariant getModuleAsVariant() override { return view_.variant().copy(); }
  // Handlers first, then the view, then the composer, the message list and the member list.
  void release() override;

  Controller& controller() { return controller_; }
  View& view() { return view_.view(); }
  input_area::Module& inputAreaModule() { return *inputAreaModule_; }
  messages::Module& messagesModule() { return *messagesModule_; }
  users::Module& usersModule() { return *usersModule_; }

 private:
  // A mutual contact has added us and been added, and is neither removed nor blocked.
  bool isMutualContact();
  // The first run that finds the composer, the message list and the member list loaded marks
  // the chat loaded and tells the section.
  void checkAllSubmodulesLoaded();
  // The message's parsed text as HTML, channel tags read from the section's community.
  std::string renderMessageText(const std::vector<services::chat::ParsedText>& parsedText);

  chat_section::ModuleInterface& delegate_;
  shared::OwnedView<View> view_;
  Controller controller_;
  std::unique_ptr<input_area::Module> inputAreaModule_;
  std::unique_ptr<messages::Module> messagesModule_;
  std::unique_ptr<users::Module> usersModule_;
  bool moduleLoaded_ = false;
};

}  // namespace modules::main::chat_section::chat_content
