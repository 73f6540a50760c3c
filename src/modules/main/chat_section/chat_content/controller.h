#pragma once

#include <memory>
#include <string>

#include "services/chat/service.h"

namespace modules::main::chat_section::chat_content {

// The open chat's way to the services: its ids and the chat service. The event subscriptions
// join it with the chat content screen.
class Controller {
 public:
  Controller(std::string sectionId, std::string chatId, bool belongsToCommunity,
             std::shared_ptr<services::chat::Service> chatService);

  const std::string& getMySectionId() const { return sectionId_; }
  const std::string& getMyChatId() const { return chatId_; }
  bool belongsToCommunity() const { return belongsToCommunity_; }
  // The chat as the chat service holds it (the empty chat when it does not).
  services::chat::ChatDto getChatDetails() const { return chatService_->getChatById(chatId_); }

 private:
  std::string sectionId_;
  std::string chatId_;
  bool belongsToCommunity_ = false;
  std::shared_ptr<services::chat::Service> chatService_;
};

}  // namespace modules::main::chat_section::chat_content
