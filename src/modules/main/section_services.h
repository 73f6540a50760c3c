#pragma once

// The services the chat and community sections are built over, in the order the main module
// hands them to each chat section module it creates. Shared references; the application
// controller owns the services.

#include <memory>

#include "backend/event_emitter.h"
#include "modules/main/services.h"

namespace modules::main {

struct SectionServices {
  std::shared_ptr<backend::EventEmitter> events;
  std::shared_ptr<services::settings::Service> settingsService;
  std::shared_ptr<services::node_configuration::Service> nodeConfigurationService;
  std::shared_ptr<services::contacts::Service> contactsService;
  std::shared_ptr<services::chat::Service> chatService;
  std::shared_ptr<services::community::Service> communityService;
  std::shared_ptr<services::message::Service> messageService;
  std::shared_ptr<services::mailservers::Service> mailserversService;
  std::shared_ptr<services::wallet_account::Service> walletAccountService;
  std::shared_ptr<services::token::Service> tokenService;
  std::shared_ptr<services::community_tokens::Service> communityTokensService;
  std::shared_ptr<services::shared_urls::Service> sharedUrlsService;
  std::shared_ptr<services::network::Service> networkService;
};

}  // namespace modules::main
