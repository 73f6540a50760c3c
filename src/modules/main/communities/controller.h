#pragma once

#include <memory>
#include <string_view>

#include "backend/event_emitter.h"
#include "modules/main/communities/io_interface.h"
#include "modules/main/services.h"

namespace modules::main::communities {

// The services the communities screen works with; spectating goes to the community service.
// Its community handlers join it with the communities screen.
class Controller {
 public:
  Controller(ModuleInterface& delegate, const Services& services)
      : delegate_(delegate),
        communityService_(services.communityService),
        chatService_(services.chatService),
        walletAccountService_(services.walletAccountService) {}

  const std::shared_ptr<services::community::Service>& communityService() const {
    return communityService_;
  }
  const std::shared_ptr<services::chat::Service>& chatService() const { return chatService_; }
  const std::shared_ptr<services::wallet_account::Service>& walletAccountService() const {
    return walletAccountService_;
  }

  // The community service spectates it and reports with "communitySpectated".
  void spectateCommunity(std::string_view communityId);
  // Never skipped for time: the user asked for it.
  void requestCommunityInfo(std::string_view communityId, bool importing);

 private:
  [[maybe_unused]] ModuleInterface& delegate_;
  std::shared_ptr<services::community::Service> communityService_;
  std::shared_ptr<services::chat::Service> chatService_;
  std::shared_ptr<services::wallet_account::Service> walletAccountService_;
};

}  // namespace modules::main::communities
