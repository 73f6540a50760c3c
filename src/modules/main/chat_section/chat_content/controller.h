#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "backend/subscriptions.h"
#include "modules/main/chat_section/chat_content/io_interface.h"
#include "modules/shared/services.h"
#include "services/chat/service.h"
#include "services/contacts/service.h"

namespace modules::main::chat_section::chat_content {

// The open chat's way to the services: its ids and flags, the services, and the chat's event
// subscriptions, all held in one `Subscriptions` that `release` drops. Chat events are heard
// for its own chat only; the other party's contact events only in a one-to-one chat. UI thread
// only.
class Controller {
 public:
  Controller(ModuleInterface& delegate, std::string sectionId, std::string chatId,
             bool belongsToCommunity, bool isUsersListAvailable, shared::SharedServices services);
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;

  // Subscribes the chat's events, once.
  void init();
  void release() { subscriptions_.clear(); }
  std::size_t subscriptionCount() const { return subscriptions_.size(); }

  const std::string& getMySectionId() const { return sectionId_; }
  // For a one-to-one chat the other party's public key.
  const std::string& chatId() const { return chatId_; }
  const std::string& getMyChatId() const { return chatId_; }
  bool belongsToCommunity() const { return belongsToCommunity_; }
  bool isUsersListAvailable() const { return isUsersListAvailable_; }
  // The chat as the chat service holds it (the empty chat when it does not).
  services::chat::ChatDto getChatDetails() const;
  // The contact the contacts service holds for the key; every flag false for an unknown one.
  services::contacts::ContactsDto getContactById(std::string_view publicKey) const;
  services::contacts::ContactDetails getContactDetails(std::string_view publicKey) const;
  const shared::Services& services() const { return *services_; }

  ModuleInterface& delegate() { return delegate_; }

 private:
  ModuleInterface& delegate_;
  backend::Subscriptions subscriptions_;
  std::string sectionId_;
  std::string chatId_;
  bool belongsToCommunity_ = false;
  bool isUsersListAvailable_ = false;
  shared::SharedServices services_;
};

}  // namespace modules::main::chat_section::chat_content
