#pragma once

#include <memory>
#include <string>

#include "backend/event_emitter.h"
#include "modules/main/app_search/io_interface.h"
#include "modules/main/services.h"

namespace modules::main::app_search {

// The services the app search asks, and where it searches: the active section and chat, and the
// location and sub-location the user chose. Its search handlers join it with the search results.
class Controller {
 public:
  Controller(ModuleInterface& delegate, const Services& services)
      : delegate_(delegate),
        contactsService_(services.contactsService),
        chatService_(services.chatService),
        communityService_(services.communityService) {}

  const std::shared_ptr<services::contacts::Service>& contactsService() const {
    return contactsService_;
  }
  const std::shared_ptr<services::chat::Service>& chatService() const { return chatService_; }
  const std::shared_ptr<services::community::Service>& communityService() const {
    return communityService_;
  }

  std::string activeSectionId;
  std::string activeChatId;
  std::string searchLocation;
  std::string searchSubLocation;

 private:
  [[maybe_unused]] ModuleInterface& delegate_;
  std::shared_ptr<services::contacts::Service> contactsService_;
  std::shared_ptr<services::chat::Service> chatService_;
  std::shared_ptr<services::community::Service> communityService_;
};

}  // namespace modules::main::app_search
