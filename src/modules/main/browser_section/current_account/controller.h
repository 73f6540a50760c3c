#pragma once

#include <memory>

#include "backend/event_emitter.h"
#include "modules/main/browser_section/current_account/io_interface.h"
#include "modules/main/services.h"

namespace modules::main::browser_section::current_account {

// The services the browser's account is chosen from and shown with.
class Controller {
 public:
  Controller(ModuleInterface& delegate, std::shared_ptr<backend::EventEmitter> events,
             std::shared_ptr<services::wallet_account::Service> walletAccountService,
             std::shared_ptr<services::network::Service> networkService,
             std::shared_ptr<services::token::Service> tokenService,
             std::shared_ptr<services::currency::Service> currencyService)
      : delegate_(delegate),
        events_(std::move(events)),
        walletAccountService_(std::move(walletAccountService)),
        networkService_(std::move(networkService)),
        tokenService_(std::move(tokenService)),
        currencyService_(std::move(currencyService)) {}

 private:
  [[maybe_unused]] ModuleInterface& delegate_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<services::wallet_account::Service> walletAccountService_;
  std::shared_ptr<services::network::Service> networkService_;
  std::shared_ptr<services::token::Service> tokenService_;
  std::shared_ptr<services::currency::Service> currencyService_;
};

}  // namespace modules::main::browser_section::current_account
