#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/subscriptions.h"
#include "modules/shared/services.h"
#include "services/chat/dto/chat.h"

namespace modules::main::chat_section::chat_content::users {

class ModuleInterface;

// Stores a contact record for every member the contacts service does not know yet, so that
// each member's key has one.
void cacheMemberContacts(services::contacts::Service& contacts,
                         const std::vector<services::chat::ChatMember>& members);

// The member list's way to the services: its ids and flags, and the contact, profile and
// member events it follows, all held in one `Subscriptions` that `release` drops. Member events
// are heard for its own chat only. UI thread only.
class Controller {
 public:
  Controller(ModuleInterface& delegate, std::string sectionId, std::string chatId,
             bool belongsToCommunity, bool isUsersListAvailable, const shared::Services& services);
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;

  // The four contact and profile events always; the trust, status, contact and member events
  // only for a chat with a member list. Once.
  void init();
  void release() { subscriptions_.clear(); }
  std::size_t subscriptionCount() const { return subscriptions_.size(); }

  ModuleInterface& delegate() { return delegate_; }
  const std::string& sectionId() const { return sectionId_; }
  const std::string& chatId() const { return chatId_; }
  bool belongsToCommunity() const { return belongsToCommunity_; }
  bool isUsersListAvailable() const { return isUsersListAvailable_; }
  const std::shared_ptr<services::contacts::Service>& contactsService() const {
    return contactsService_;
  }
  const std::shared_ptr<services::chat::Service>& chatService() const { return chatService_; }
  const std::shared_ptr<services::community::Service>& communityService() const {
    return communityService_;
  }

 private:
  ModuleInterface& delegate_;
  backend::Subscriptions subscriptions_;
  std::string sectionId_;
  std::string chatId_;
  bool belongsToCommunity_ = false;
  bool isUsersListAvailable_ = false;
  std::shared_ptr<services::contacts::Service> contactsService_;
  std::shared_ptr<services::chat::Service> chatService_;
  std::shared_ptr<services::community::Service> communityService_;
  // Held for the chat's sake; no operation uses it.
  std::shared_ptr<services::message::Service> messageService_;
};

}  // namespace modules::main::chat_section::chat_content::users
