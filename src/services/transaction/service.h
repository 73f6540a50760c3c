#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "backend/event_emitter.h"
#include "dispatch/qobject_base.h"

namespace core::tasks {
class ThreadPool;
}

namespace services {
namespace currency {
class Service;
}
namespace network {
class Service;
}
namespace settings {
class Service;
}
namespace token {
class Service;
}
}  // namespace services

namespace services::transaction {

// The wallet's sends: routes, signing and the transactions' lives, told as the events of
// event_args.h. It holds its collaborators and signs messages. UI thread only.
class Service : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  Service(std::shared_ptr<backend::EventEmitter> events,
          std::shared_ptr<core::tasks::ThreadPool> threadpool,
          std::shared_ptr<currency::Service> currencyService,
          std::shared_ptr<network::Service> networkService,
          std::shared_ptr<settings::Service> settingsService,
          std::shared_ptr<token::Service> tokenService);

  void init() {}

  struct Signature {
    std::string signature;  // as the backend answers it
    std::string error;      // empty on success
  };
  // Signs `hash` with the account's key; `hashedPassword` is already hashed by the caller and
  // never reaches a log. The backend is called synchronously.
  Signature signMessage(std::string_view address, std::string_view hashedPassword,
                        std::string_view hash);

 private:
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<core::tasks::ThreadPool> threadpool_;
  std::shared_ptr<currency::Service> currencyService_;
  std::shared_ptr<network::Service> networkService_;
  std::shared_ptr<settings::Service> settingsService_;
  std::shared_ptr<token::Service> tokenService_;
};

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool,
                                    std::shared_ptr<currency::Service> currencyService,
                                    std::shared_ptr<network::Service> networkService,
                                    std::shared_ptr<settings::Service> settingsService,
                                    std::shared_ptr<token::Service> tokenService);

}  // namespace services::transaction
