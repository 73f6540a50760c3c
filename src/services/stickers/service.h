#pragma once

#include <memory>
#include <string>

#include "backend/event_emitter.h"
#include "dispatch/qobject_base.h"

namespace core::tasks {
class ThreadPool;
}

namespace services {
namespace settings {
class Service;
}
namespace wallet_account {
class Service;
}
namespace transaction {
class Service;
}
namespace network {
class Service;
}
namespace chat {
class Service;
}
namespace token {
class Service;
}
}  // namespace services

namespace services::stickers {

// The sticker market: the address of the market's contract on the application's chain. UI
// thread only; the backend call is synchronous.
class Service : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  Service(std::shared_ptr<backend::EventEmitter> events,
          std::shared_ptr<core::tasks::ThreadPool> threadpool,
          std::shared_ptr<settings::Service> settingsService,
          std::shared_ptr<wallet_account::Service> walletAccountService,
          std::shared_ptr<transaction::Service> transactionService,
          std::shared_ptr<network::Service> networkService,
          std::shared_ptr<chat::Service> chatService, std::shared_ptr<token::Service> tokenService);

  // The address on the application's chain; empty when the backend refuses (logged) or the
  // chain cannot be resolved (the network service then ends the application).
  std::string getStickerMarketAddress();

 private:
  std::shared_ptr<core::tasks::ThreadPool> threadpool_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<settings::Service> settingsService_;
  std::shared_ptr<wallet_account::Service> walletAccountService_;
  std::shared_ptr<transaction::Service> transactionService_;
  std::shared_ptr<network::Service> networkService_;
  std::shared_ptr<chat::Service> chatService_;
  std::shared_ptr<token::Service> tokenService_;
};

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool,
                                    std::shared_ptr<settings::Service> settingsService,
                                    std::shared_ptr<wallet_account::Service> walletAccountService,
                                    std::shared_ptr<transaction::Service> transactionService,
                                    std::shared_ptr<network::Service> networkService,
                                    std::shared_ptr<chat::Service> chatService,
                                    std::shared_ptr<token::Service> tokenService);

}  // namespace services::stickers
