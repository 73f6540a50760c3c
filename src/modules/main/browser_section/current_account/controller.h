#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "modules/main/browser_section/current_account/io_interface.h"
#include "modules/main/browser_section/current_account/view.h"
#include "modules/main/services.h"
#include "services/wallet_account/dto/wallet_account.h"

namespace modules::main::browser_section::current_account {

// The current-account screen's way to the wallet accounts and to what an account's balance is
// shown in (the user's currency, its format, the enabled chains). Without the wallet accounts
// service there are no accounts.
class Controller {
 public:
  Controller(ModuleInterface& delegate, const Services& services);

  std::vector<std::shared_ptr<services::wallet_account::WalletAccountDto>> getWalletAccounts()
      const;
  // The values of an account, its balance over the enabled chains in the user's currency.
  AccountValues accountValues(const services::wallet_account::WalletAccountDto& account) const;

 private:
  [[maybe_unused]] ModuleInterface& delegate_;
  Services services_;
};

}  // namespace modules::main::browser_section::current_account
