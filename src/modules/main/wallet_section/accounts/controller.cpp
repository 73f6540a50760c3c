/*
 * Copies the service pointers the accounts screen needs out of the shared set; one that is null
 * there stays null here.
 */
#include "modules/main/wallet_section/accounts/controller.h"

namespace modules::main::wallet_section::accounts {

Controller::Controller(ModuleInterface& delegate, const Services& services)
    : delegate_(delegate),
      walletAccountService_(services.walletAccountService),
      networkService_(services.networkService),
      currencyService_(services.currencyService),
      settingsService_(services.settingsService) {}

}  // namespace modules::main::wallet_section::accounts
