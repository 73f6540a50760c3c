#include "modules/main/chat_section/chat_content/controller.h"

#include <utility>

namespace modules::main::chat_section::chat_content {

Controller::Controller(std::string sectionId, std::string chatId, bool belongsToCommunity,
                       std::shared_ptr<services::chat::Service> chatService)
    : sectionId_(std::move(sectionId)),
      chatId_(std::move(chatId)),
      belongsToCommunity_(belongsToCommunity),
      chatService_(std::move(chatService)) {}

}  // namespace modules::main::chat_section::chat_content
