#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "backend/event_emitter.h"
#include "backend/uuid.h"
#include "modules/main/communities/tokens/io_interface.h"
#include "modules/main/services.h"

namespace modules::main::communities::tokens {

// The services the community tokens module works with, and its eight bus handlers: each hands
// an event's record to one operation of the module (the token cache refresh goes to the
// service itself). The handlers are registered by `init` under kept ids and dropped by
// `release`. UI thread only.
class Controller {
 public:
  Controller(ModuleInterface& delegate, const Services& services)
      : delegate_(delegate),
        events_(services.events),
        communityTokensService_(services.communityTokensService),
        transactionService_(services.transactionService),
        networksService_(services.networkService),
        communityService_(services.communityService),
        walletAccountService_(services.walletAccountService) {}
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;
  ~Controller() { release(); }

  void init();
  // No handler reaches the module afterwards.
  void release();

  ModuleInterface& delegate() const { return delegate_; }
  const std::shared_ptr<services::community_tokens::Service>& communityTokensService() const {
    return communityTokensService_;
  }
  const std::shared_ptr<services::transaction::Service>& transactionService() const {
    return transactionService_;
  }
  const std::shared_ptr<services::network::Service>& networksService() const {
    return networksService_;
  }
  const std::shared_ptr<services::community::Service>& communityService() const {
    return communityService_;
  }
  const std::shared_ptr<services::wallet_account::Service>& walletAccountService() const {
    return walletAccountService_;
  }

 private:
  ModuleInterface& delegate_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<services::community_tokens::Service> communityTokensService_;
  std::shared_ptr<services::transaction::Service> transactionService_;
  std::shared_ptr<services::network::Service> networksService_;
  std::shared_ptr<services::community::Service> communityService_;
  std::shared_ptr<services::wallet_account::Service> walletAccountService_;
  std::vector<backend::Uuid> connectionIds_;
  std::optional<backend::Lifetime> lifetime_{std::in_place};
};

}  // namespace modules::main::communities::tokens
