#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "backend/subscriptions.h"
#include "modules/main/profile_section/notifications/io_interface.h"
#include "modules/shared/services.h"
#include "services/contacts/dto/contacts.h"
#include "services/settings/dto/settings.h"

namespace modules::main::profile_section::notifications {

using services::contacts::ContactDetails;
using services::settings::NotificationsExemptions;

// Reads chats, contacts, communities and stored exemptions for the notifications screen, saves
// and deletes exemptions, and hands the eleven chat and community events that change the list
// to the module; the handlers are dropped at release.
class Controller {
 public:
  Controller(ModuleInterface& delegate, const shared::Services& services);

  void init();
  void release() { subscriptions_.clear(); }

  // Hands each active one-to-one and group chat outside communities to `visit`, in the chat
  // service's order, without a copy; `visit` changes no chat.
  void visitActivePersonalChats(const std::function<void(const ChatDto&)>& visit) const;
  ChatDto getChatById(std::string_view chatId) const;
  // Valid until the contacts service next changes its table.
  const ContactDetails& getContactDetails(std::string_view id) const;
  // The community service's store, in its own order.
  const std::vector<CommunityDto>& getAllCommunities() const;
  // Never fails: what cannot be read keeps its default.
  NotificationsExemptions getNotifSettingExemptions(std::string_view id) const;
  // True when stored (or deleted).
  bool setNotifSettingExemptions(std::string_view id, const NotificationsExemptions& exemptions);
  bool deleteExemptions(std::string_view id);

 private:
  ModuleInterface& delegate_;
  std::shared_ptr<services::settings::Service> settingsService_;
  std::shared_ptr<services::chat::Service> chatService_;
  std::shared_ptr<services::contacts::Service> contactService_;
  std::shared_ptr<services::community::Service> communityService_;
  backend::Subscriptions subscriptions_;
};

}  // namespace modules::main::profile_section::notifications
