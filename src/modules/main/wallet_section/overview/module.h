#pragma once

#include <memory>

#include "backend/event_emitter.h"
#include "modules/main/services.h"
#include "modules/main/wallet_section/io_interface.h"
#include "modules/main/wallet_section/overview/io_interface.h"

namespace modules::main::wallet_section::overview {

// The wallet's overview screen, as far as the section's filter needs it: whether all accounts
// are shown (not at first). Its view and balances join it with the wallet screens.
class Module : public ModuleInterface {
 public:
  Module(wallet_section::ModuleInterface& delegate, std::shared_ptr<backend::EventEmitter> events,
         std::shared_ptr<services::wallet_account::Service> walletAccountService,
         std::shared_ptr<services::currency::Service> currencyService)
      : delegate_(delegate),
        events_(std::move(events)),
        walletAccountService_(std::move(walletAccountService)),
        currencyService_(std::move(currencyService)) {}

  bool getIsAllAccounts() override { return isAllAccounts_; }
  void release() override {}

 private:
  [[maybe_unused]] wallet_section::ModuleInterface& delegate_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<services::wallet_account::Service> walletAccountService_;
  std::shared_ptr<services::currency::Service> currencyService_;
  bool isAllAccounts_ = false;
};

}  // namespace modules::main::wallet_section::overview
