#include "modules/main/chat_section/chat_content/messages/module.h"

#include <utility>

namespace modules::main::chat_section::chat_content::messages {

Module::Module(std::string chatId, const shared::Services& services)
    : chatId_(std::move(chatId)),
      messageService_(services.messageService),
      chatService_(services.chatService),
      view_(dispatch::make<View>()),
      viewVariant_(*view_) {}

void Module::resetAndScrollToNewMessagesMarker() {
  firstUnseenMessageState_.fetching = true;
  firstUnseenMessageState_.scrollToWhenFetched = true;
  messageService_->getFirstUnseenMessageIdFor(chatId_);
}

void Module::resetNewMessagesMarker() {
  firstUnseenMessageState_.fetching = true;
  firstUnseenMessageState_.scrollToWhenFetched = false;
  messageService_->getFirstUnseenMessageIdFor(chatId_);
}

void Module::removeNewMessagesMarker() {
  hasNewMessagesMarker_ = false;
  auto& model = view_->model();
  model.firstUnseenMessageId.clear();
  model.resetNewMessagesMarker();
}

shared::message_item::ItemPtr Module::createFetchMoreMessagesItem() const {
  services::chat::MessageDto row;
  row.id = std::string(kFetchMoreMessagesId);
  row.contentType = core::types::ContentType::FetchMoreMessagesButton;
  row.clock = -1;
  services::contacts::ContactDetails sender;
  sender.dto.id = chatId_;
  return shared::message_item::createMessageItem(row, "", sender, false, "", "", {}, {}, {}, {}, "",
                                                 "", "");
}

void Module::updateChatFetchMoreMessages() {
  auto& model = view_->model();
  model.removeItem(kFetchMoreMessagesId);
  if (chatService_) {
    const services::chat::ChatDto chat = chatService_->getChatById(chatId_);
    // A channel whose first message is known, and reached, has its whole history.
    if (chat.chatType == services::chat::ChatType::CommunityChat &&
        chat.firstMessageTimestamp != 0 &&
        (chat.firstMessageTimestamp >= chat.syncedFrom || chat.firstMessageTimestamp == 1))
      return;
  }
  model.insertItems({createFetchMoreMessagesItem()});
}

void Module::pinUnpinMessage(std::string_view messageId, bool pin) {
  messageService_->pinUnpinMessage(chatId_, messageId, pin);
}

void Module::setFirstUnseenMessageFound() {
  firstUnseenMessageState_.initialized = true;
  firstUnseenMessageState_.fetching = false;
  hasNewMessagesMarker_ = true;
}

void Module::reevaluateViewLoadingState() {
  const auto& state = firstUnseenMessageState_;
  view_->setLoading(!initialMessagesLoaded_ || !state.initialized || state.fetching ||
                    view_->getMessageSearchOngoing());
}

void Module::scrollToMessage(std::string_view messageId) {
  if (messageId.empty()) return;
  // Fetching the message's page joins with the message list; the target is kept for it.
  scrollTarget_ = std::string(messageId);
}

void Module::release() {
  viewVariant_ = dispatch::QVariant();
  view_->release();
}

}  // namespace modules::main::chat_section::chat_content::messages
