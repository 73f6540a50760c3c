#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "backend/event_emitter.h"
#include "backend/uuid.h"
#include "modules/main/communities/io_interface.h"
#include "modules/main/services.h"

namespace modules::main::communities {

// The services the communities screen works with, and its bus handlers: each one hands an
// event's record to one operation of the module. The handlers are registered by `init` and
// dropped by `release`. UI thread only.
class Controller {
 public:
  Controller(ModuleInterface& delegate, const Services& services)
      : delegate_(delegate),
        events_(services.events),
        communityService_(services.communityService),
        communityTokensService_(services.communityTokensService),
        networksService_(services.networkService),
        tokenService_(services.tokenService),
        chatService_(services.chatService),
        walletAccountService_(services.walletAccountService) {}
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;
  ~Controller() { release(); }

  // Subscribes the module's events in the screen's order; the first "communityDataLoaded"
  // only reaches the module.
  void init();
  // No handler reaches the module afterwards, the pending first "communityDataLoaded" included.
  void release();

  const std::shared_ptr<services::community::Service>& communityService() const {
    return communityService_;
  }
  const std::shared_ptr<services::community_tokens::Service>& communityTokensService() const {
    return communityTokensService_;
  }
  const std::shared_ptr<services::network::Service>& networksService() const {
    return networksService_;
  }
  const std::shared_ptr<services::token::Service>& tokenService() const { return tokenService_; }
  const std::shared_ptr<services::chat::Service>& chatService() const { return chatService_; }
  const std::shared_ptr<services::wallet_account::Service>& walletAccountService() const {
    return walletAccountService_;
  }

  // The community service spectates it and reports with "communitySpectated".
  void spectateCommunity(std::string_view communityId);
  // Never skipped for time: the user asked for it.
  void requestCommunityInfo(std::string_view communityId, bool importing);

 private:
  ModuleInterface& delegate_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<services::community::Service> communityService_;
  std::shared_ptr<services::community_tokens::Service> communityTokensService_;
  std::shared_ptr<services::network::Service> networksService_;
  std::shared_ptr<services::token::Service> tokenService_;
  std::shared_ptr<services::chat::Service> chatService_;
  std::shared_ptr<services::wallet_account::Service> walletAccountService_;
  std::vector<backend::Uuid> connectionIds_;
  // The handlers' owner; gone at `release`, which the one-time handler has no id for.
  std::optional<backend::Lifetime> lifetime_{std::in_place};
};

}  // namespace modules::main::communities
