#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "backend/event_emitter.h"
#include "backend/event_rows.h"
#include "backend/uuid.h"
#include "modules/main/io_interface.h"
#include "modules/main/section_services.h"
#include "modules/main/services.h"
#include "services/contacts/dto/contacts.h"

namespace modules::main {

// The main module's controller: the services the main module works with, the section last made
// active, and the app-wide events that reach the main module. `init` subscribes them once, in
// the order of `eventTable()`; `release` disconnects them. UI thread only.
class Controller {
 public:
  Controller(ModuleInterface& delegate, const Services& services);
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;
  ~Controller();

  // The app-wide events in subscription order; a row without a handler waits for its operation.
  static std::span<const backend::EventRow<Controller>> eventTable();

  void init();
  // Disconnects every handler `init` registered; later calls do nothing.
  void release();

  // Saves the user's own status; when the save worked, the user profile shows it and the
  // contacts hear it ("contactsStatusUpdated").
  void setCurrentUserStatus(std::int64_t statusType);

  // Emits "makeSectionChatActive" with the three ids; its handler activates the section and,
  // with a chat id, opens the chat.
  void switchTo(std::string_view sectionId, std::string_view chatId, std::string_view messageId);
  // The contacts service's details and record of a key (empty without the service).
  services::contacts::ContactDetails getContactDetails(std::string_view publicKey) const;
  services::contacts::ContactsDto getContactById(std::string_view publicKey) const;

  // The services every chat section module is built over.
  const SectionServices& sectionServices() const { return sectionServices_; }
  const std::shared_ptr<services::contacts::Service>& contactsService() const {
    return contactsService_;
  }
  const std::shared_ptr<services::chat::Service>& chatService() const {
    return sectionServices_.chatService;
  }
  const std::shared_ptr<services::community::Service>& communityService() const {
    return sectionServices_.communityService;
  }
  const std::shared_ptr<backend::EventEmitter>& events() const { return events_; }
  const std::shared_ptr<services::general::Service>& generalService() const {
    return generalService_;
  }
  const std::shared_ptr<services::node::Service>& nodeService() const { return nodeService_; }
  const std::shared_ptr<services::community_tokens::Service>& communityTokensService() const {
    return sectionServices_.communityTokensService;
  }
  const std::shared_ptr<services::network::Service>& networksService() const {
    return sectionServices_.networkService;
  }
  const std::shared_ptr<services::wallet_account::Service>& walletAccountService() const {
    return sectionServices_.walletAccountService;
  }

  ModuleInterface& delegate() const { return delegate_; }
  const std::vector<backend::Uuid>& connectionIds() const { return connectionIds_; }

  std::string activeSectionId;

 private:
  ModuleInterface& delegate_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<services::general::Service> generalService_;
  std::shared_ptr<services::settings::Service> settingsService_;
  std::shared_ptr<services::contacts::Service> contactsService_;
  std::shared_ptr<services::node::Service> nodeService_;
  // What each chat section module is built over; the handlers read some of it too.
  SectionServices sectionServices_;
  std::vector<backend::Uuid> connectionIds_;
  backend::Lifetime lifetime_;
};

}  // namespace modules::main
