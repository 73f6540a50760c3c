#include "modules/main/wallet_section/module.h"

#include <utility>

#include "global/global_singleton.h"
#include "modules/main/wallet_section/overview/module.h"
#include "modules/shared/wallet_account_item.h"
#include "services/currency/service.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/wallet_account/service.h"

namespace modules::main::wallet_section {

Module::Module(main::ModuleInterface& delegate, const Services& services,
               std::shared_ptr<core::tasks::ThreadPool> threadpool)
    : delegate_(delegate),
      walletAccountService_(services.walletAccountService),
      settingsService_(services.settingsService),
      currencyService_(services.currencyService),
      controller_(*this, services),
      threadpool_(std::move(threadpool)),
      overviewModule_(std::make_unique<overview::Module>(*this, services)),
      view_(*this) {}

Module::~Module() {
  release();
}

void Module::load() {
  global::engineInstance()->setRootContextProperty("walletSection", view_.variant());
  view_->load();
}

void Module::checkAllSubmodulesLoaded() {
  filter_.addresses = controller_.getWalletAddressesNotHidden();
  if (auto* networks = controller_.networkService()) {
    filter_.chainIds = networks->getEnabledChainIds();
    filter_.allChainsEnabled = filter_.chainIds.size() == networks->getCurrentNetworks().size();
  }
  filter_.isDirty = true;
  view_->emitFilterChanged(overviewModule_->getIsAllAccounts() ? std::string()
                                                               : view_->getAddressFilters());
  moduleLoaded_ = true;
  delegate_.walletSectionDidLoad();
  view_->setWalletReady();
}

void Module::setTotalCurrencyBalance() {
  if (!walletAccountService_ || !settingsService_ || !currencyService_) return;
  const double total = walletAccountService_->getTotalCurrencyBalance(
      controller_.getWalletAddressesNotHidden(), filter_.chainIds);
  const auto format = currencyService_->getCurrencyFormat(settingsService_->getCurrency());
  view_->setTotalCurrencyBalance(shared::currencyAmountToItem(total, format));
}

void Module::release() {
  dispatch::releaseModule(overviewModule_);
  view_.release();
}

}  // namespace modules::main::wallet_section
