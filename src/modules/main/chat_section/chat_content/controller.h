#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/event_emitter.h"
#include "backend/uuid.h"
#include "modules/main/chat_section/chat_content/io_interface.h"
#include "modules/shared/services.h"
#include "services/chat/service.h"
#include "services/contacts/service.h"

namespace modules::main::chat_section::chat_content {

// The open chat's way to the services: its ids, the chat and contacts services, and the
// events that concern the chat's other party. The rest of the chat's events join it with the
// chat content screen. `release` disconnects what `init` subscribed. UI thread only.
class Controller {
 public:
  Controller(ModuleInterface& delegate, std::string sectionId, std::string chatId,
             bool belongsToCommunity, const shared::Services& services);
  ~Controller() { release(); }
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;

  // Subscribes the contact events; a one-to-one chat's module hears of its other party's.
  void init();
  void release();

  const std::string& getMySectionId() const { return sectionId_; }
  // For a one-to-one chat the other party's public key.
  const std::string& chatId() const { return chatId_; }
  const std::string& getMyChatId() const { return chatId_; }
  bool belongsToCommunity() const { return belongsToCommunity_; }
  // The chat as the chat service holds it (the empty chat when it does not).
  services::chat::ChatDto getChatDetails() const { return chatService_->getChatById(chatId_); }
  // The contact the contacts service holds for the key; every flag false for an unknown one.
  services::contacts::ContactsDto getContactById(std::string_view publicKey) const;

  ModuleInterface& delegate() { return delegate_; }

 private:
  ModuleInterface& delegate_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::string sectionId_;
  std::string chatId_;
  bool belongsToCommunity_ = false;
  std::shared_ptr<services::contacts::Service> contactsService_;
  std::shared_ptr<services::chat::Service> chatService_;
  backend::Lifetime lifetime_;
  std::vector<backend::Uuid> connectionIds_;
};

}  // namespace modules::main::chat_section::chat_content
