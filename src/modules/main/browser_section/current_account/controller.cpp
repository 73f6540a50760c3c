/*
 * Gathers what the screen shows of one account, turning its balance into an amount object.
 * Currency, chains and format each come from their own service, and each has a fallback when that
 * service is absent. The currency code is read first because the format is looked up by it.
 */
#include "modules/main/browser_section/current_account/controller.h"

#include "modules/shared/wallet_account_item.h"
#include "services/currency/service.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/wallet_account/service.h"

namespace modules::main::browser_section::current_account {

Controller::Controller(ModuleInterface& delegate, const Services& services)
    : delegate_(delegate), services_(services) {}

std::vector<std::shared_ptr<services::wallet_account::WalletAccountDto>>
Controller::getWalletAccounts() const {
  if (!services_.walletAccountService) return {};
  return services_.walletAccountService->getWalletAccounts();
}

AccountValues Controller::accountValues(
    const services::wallet_account::WalletAccountDto& account) const {
  const std::string currency =
      services_.settingsService ? services_.settingsService->getCurrency() : std::string("USD");
  // Without the network service the balance is asked for with an empty chain list.
  const auto chainIds = services_.networkService ? services_.networkService->getEnabledChainIds()
                                                 : std::vector<std::int64_t>{};
  const auto format = services_.currencyService
                          ? services_.currencyService->getCurrencyFormat(currency)
                          : services::currency::CurrencyFormatDto{};
  // The wallet service is used untested: the account passed in must come from getWalletAccounts(),
  // which gives none when that service is absent.
  const double balance =
      services_.walletAccountService->getTotalCurrencyBalance({account.address}, chainIds);
  // The order follows the fields of AccountValues; four of them are plain strings in a row with
  // others, so a swap would still compile.
  return {account.name,    account.address,    account.path,
          account.colorId, account.walletType, shared::currencyAmountToItem(balance, format),
          account.emoji};
}

}  // namespace modules::main::browser_section::current_account
