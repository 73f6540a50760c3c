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

Module::Module(main::ModuleInterface& delegate, std::shared_ptr<backend::EventEmitter> events,
               std::shared_ptr<services::token::Service> /*tokenService*/,
               std::shared_ptr<services::collectible::Service> /*collectibleService*/,
               std::shared_ptr<services::currency::Service> currencyService,
               std::shared_ptr<services::ramp::Service> /*rampService*/,
               std::shared_ptr<services::transaction::Service> transactionService,
               std::shared_ptr<services::wallet_account::Service> walletAccountService,
               std::shared_ptr<services::settings::Service> settingsService,
               std::shared_ptr<services::saved_address::Service> savedAddressService,
               std::shared_ptr<services::following_address::Service> followingAddressService,
               std::shared_ptr<services::network::Service> networkService,
               std::shared_ptr<services::accounts::Service> accountsService,
               std::shared_ptr<services::devices::Service> devicesService,
               std::shared_ptr<services::community_tokens::Service> /*communityTokensService*/,
               std::shared_ptr<core::tasks::ThreadPool> threadpool)
    : delegate_(delegate),
      events_(std::move(events)),
      accountsService_(std::move(accountsService)),
      walletAccountService_(walletAccountService),
      settingsService_(settingsService),
      currencyService_(currencyService),
      savedAddressService_(std::move(savedAddressService)),
      followingAddressService_(std::move(followingAddressService)),
      devicesService_(std::move(devicesService)),
      transactionService_(std::move(transactionService)),
      controller_(*this, settingsService, walletAccountService, currencyService,
                  std::move(networkService)),
      threadpool_(std::move(threadpool)),
      overviewModule_(std::make_unique<overview::Module>(*this, events_, walletAccountService,
                                                         std::move(currencyService))),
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
