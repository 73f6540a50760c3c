/*
 * Turns the wallet section's filter into one header item and one balance for the view.
 * setIsAllAccounts only stores its flag, so it has to be called before the filterChanged that
 * should use it. The view gets the header first and then either the total or an empty amount.
 */
#include "modules/main/wallet_section/overview/module.h"

#include "global/global_singleton.h"
#include "modules/shared/wallet_account_item.h"
#include "services/currency/service.h"
#include "services/token/service.h"
#include "services/wallet_account/service.h"

namespace modules::main::wallet_section::overview {

Module::Module(wallet_section::ModuleInterface& delegate, const Services& services)
    : delegate_(delegate),
      walletAccountService_(services.walletAccountService),
      currencyService_(services.currencyService),
      view_(static_cast<ModuleInterface&>(*this)) {}

namespace {

// Makes a new object for each call, because the view releases the amount it replaces.
std::shared_ptr<services::currency::CurrencyAmount> emptyAmount() {
  return services::currency::newCurrencyAmount(0.0, "", "", 0, true);
}

}  // namespace

void Module::load() {
  global::engineInstance()->setRootContextProperty("walletSectionOverview", view_.variant());
  view_->load();
}

// The flag is set before the section is told, so isLoaded already answers true while the section
// handles the report.
void Module::viewDidLoad() {
  moduleLoaded_ = true;
  view_->setCurrencyBalance(emptyAmount());
  delegate_.overviewModuleDidLoad();
}

void Module::filterChanged(const std::vector<std::string>& addresses,
                           const std::vector<std::int64_t>& chainIds) {
  if (!walletAccountService_) return;
  const auto accounts = walletAccountService_->getAccountsByAddresses(addresses);
  // With no matching account the header and balance keep their last values.
  if (accounts.empty()) return;
  bool loading = false;
  // One loading account is enough. The token service is asked only when no account is loading.
  for (const auto& account : accounts) loading = loading || account->assetsLoading;
  if (!loading)
    if (const auto* tokens = walletAccountService_->tokenService())
      loading = tokens->tokensPricesLoading() || tokens->tokensMarketDetailsLoading();

  OverviewItem item;
  item.balanceLoading = loading;
  item.isAllAccounts = isAllAccounts_;
  // For all accounts the name, address, ens and emoji stay empty and only the colours are
  // gathered; otherwise the first account found is shown.
  if (isAllAccounts_) {
    for (const auto& account : accounts) item.colorIds.push_back(account->colorId);
    item.canSend = true;
  } else {
    const auto& shown = *accounts.front();
    item.name = shown.name;
    item.mixedcaseAddress = shown.mixedcaseAddress;
    item.ens = shown.ens;
    item.colorId = shown.colorId;
    item.emoji = shown.emoji;
    item.isWatchOnlyAccount = shown.walletType == "watch";
    item.canSend = shared::accountCanSend(shown.walletType, shown.operable);
  }
  view_->setData(item);

  // While anything loads, an empty amount stands in for a total that could be incomplete.
  if (loading || !currencyService_) {
    view_->setCurrencyBalance(emptyAmount());
    return;
  }
  const auto format = currencyService_->getCurrencyFormat(walletAccountService_->getCurrency());
  view_->setCurrencyBalance(shared::currencyAmountToItem(
      walletAccountService_->getTotalCurrencyBalance(addresses, chainIds), format));
}

}  // namespace modules::main::wallet_section::overview
