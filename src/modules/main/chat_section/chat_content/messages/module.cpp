#include "modules/main/chat_section/chat_content/messages/module.h"

#include <utility>

namespace modules::main::chat_section::chat_content::messages {

Module::Module(std::string chatId, const shared::Services& services)
    : chatId_(std::move(chatId)),
      messageService_(services.messageService),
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
