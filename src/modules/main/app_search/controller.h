#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/event_emitter.h"
#include "backend/uuid.h"
#include "modules/main/app_search/io_interface.h"
#include "modules/main/app_search/result_items.h"
#include "modules/main/services.h"
#include "services/contacts/dto/contacts.h"

namespace services::message {
struct MessagesArgs;
}

namespace modules::main::app_search {

// The services the app search asks, its eleven subscriptions (kept by id and disconnected at
// `release`) and where it searches: the active section and chat, the location and sub-location
// the user chose, the term and what each shown result leads to. UI thread only.
class Controller {
 public:
  Controller(ModuleInterface& delegate, const Services& services);
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;
  ~Controller() { release(); }

  // Subscribes the handlers, each under an id kept for `release`.
  void init();
  void release();

  ModuleInterface& delegate() const { return delegate_; }
  backend::EventEmitter* events() const { return events_.get(); }
  const std::shared_ptr<services::contacts::Service>& contactsService() const {
    return contactsService_;
  }
  const std::shared_ptr<services::chat::Service>& chatService() const { return chatService_; }
  const std::shared_ptr<services::community::Service>& communityService() const {
    return communityService_;
  }
  const std::shared_ptr<services::message::Service>& messageService() const {
    return messageService_;
  }
  const std::vector<backend::Uuid>& connectionIds() const { return connectionIds_; }

  // Posts the search and remembers it: an answer for any other search is dropped.
  void asyncSearchMessages(const std::vector<std::string>& communityIds,
                           const std::vector<std::string>& chatIds);
  // No search is under way any more: every answer still to come is stale.
  void forgetPostedSearch() { posted_.reset(); }
  // The search's answer, when it answers the search posted last.
  void onSearchMessagesLoaded(const services::message::MessagesArgs& answer);

  std::string activeSectionId;
  std::string activeChatId;
  std::string searchLocation;
  std::string searchSubLocation;
  std::string searchTerm;
  ResultItems resultItems;

 private:
  struct PostedSearch {
    std::string term;
    std::vector<std::string> communityIds;
    std::vector<std::string> chatIds;
  };

  ModuleInterface& delegate_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<services::contacts::Service> contactsService_;
  std::shared_ptr<services::chat::Service> chatService_;
  std::shared_ptr<services::community::Service> communityService_;
  std::shared_ptr<services::message::Service> messageService_;
  std::optional<PostedSearch> posted_;
  std::vector<backend::Uuid> connectionIds_;
  backend::Lifetime lifetime_;
};

}  // namespace modules::main::app_search
