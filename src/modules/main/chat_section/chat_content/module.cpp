#include "modules/main/chat_section/chat_content/module.h"

#include <utility>

namespace modules::main::chat_section::chat_content {

Module::Module(std::string sectionId, const services::chat::ChatDto& chat, bool belongsToCommunity,
               std::shared_ptr<services::chat::Service> chatService,
               std::shared_ptr<services::message::Service> messageService)
    : view_(dispatch::make<View>()),
      viewVariant_(*view_),
      controller_(std::move(sectionId), chat.id, belongsToCommunity, std::move(chatService)),
      messagesModule_(std::make_unique<messages::Module>(chat.id, std::move(messageService))) {
  view_->chatDetails().setIdentity(chat.id, static_cast<std::int64_t>(chat.chatType));
}

void Module::onMadeActive() {
  messages::ModuleInterface& messages = *messagesModule_;
  if (messages.isFirstUnseenMessageInitialized()) {
    if (controller_.getChatDetails().unviewedMessagesCount > 0) messages.resetNewMessagesMarker();
  } else {
    messages.resetAndScrollToNewMessagesMarker();
  }
  messages.reevaluateViewLoadingState();
  view_->chatDetails().setActive(true);
}

void Module::release() {
  messagesModule_->release();
  viewVariant_ = dispatch::QVariant();
  view_->release();
}

}  // namespace modules::main::chat_section::chat_content
