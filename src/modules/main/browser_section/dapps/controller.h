#pragma once

#include <memory>

#include "modules/main/browser_section/dapps/io_interface.h"
#include "modules/main/services.h"

namespace modules::main::browser_section::dapps {

// The services the dApps screen builds its list from.
class Controller {
 public:
  Controller(ModuleInterface& delegate,
             std::shared_ptr<services::dapp_permissions::Service> dappPermissionsService,
             std::shared_ptr<services::wallet_account::Service> walletAccountService)
      : delegate_(delegate),
        dappPermissionsService_(std::move(dappPermissionsService)),
        walletAccountService_(std::move(walletAccountService)) {}

 private:
  [[maybe_unused]] ModuleInterface& delegate_;
  std::shared_ptr<services::dapp_permissions::Service> dappPermissionsService_;
  std::shared_ptr<services::wallet_account::Service> walletAccountService_;
};

}  // namespace modules::main::browser_section::dapps
