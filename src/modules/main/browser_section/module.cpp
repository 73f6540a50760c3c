#include "modules/main/browser_section/module.h"

#include <utility>

#include "global/global_singleton.h"
#include "modules/main/browser_section/bookmarks/module.h"
#include "modules/main/browser_section/current_account/module.h"
#include "modules/main/browser_section/dapps/module.h"

namespace modules::main::browser_section {

Module::Module(main::ModuleInterface& delegate, std::shared_ptr<backend::EventEmitter> events,
               std::shared_ptr<services::bookmarks::Service> bookmarkService,
               std::shared_ptr<services::network::Service> networkService,
               std::shared_ptr<services::dapp_permissions::Service> dappPermissionsService,
               std::shared_ptr<services::wallet_account::Service> walletAccountService,
               std::shared_ptr<services::token::Service> tokenService,
               std::shared_ptr<services::currency::Service> currencyService,
               std::shared_ptr<services::saved_address::Service> /*savedAddressService*/,
               std::shared_ptr<services::browser_preferences::Service> browserPreferencesService)
    : delegate_(delegate),
      events_(std::move(events)),
      view_(*this),
      bookmarkModule_(
          std::make_unique<bookmarks::Module>(*this, events_, std::move(bookmarkService))),
      dappsModule_(std::make_unique<dapps::Module>(*this, std::move(dappPermissionsService),
                                                   walletAccountService)),
      currentAccountModule_(std::make_unique<current_account::Module>(
          *this, events_, std::move(walletAccountService), std::move(networkService),
          std::move(tokenService), std::move(currencyService))),
      browserPreferencesService_(std::move(browserPreferencesService)) {}

Module::~Module() {
  release();
}

void Module::load() {
  global::engineInstance()->setRootContextProperty("browserSection", view_.variant());
  currentAccountModule_->load();
  bookmarkModule_->load();
  dappsModule_->load();
  view_->load();
}

void Module::checkAllSubmodulesLoaded() {
  if (!bookmarkModule_->isLoaded() || !dappsModule_->isLoaded() ||
      !currentAccountModule_->isLoaded())
    return;
  moduleLoaded_ = true;
  delegate_.browserSectionDidLoad();
}

void Module::release() {
  dispatch::releaseModule(bookmarkModule_);
  dispatch::releaseModule(dappsModule_);
  dispatch::releaseModule(currentAccountModule_);
  view_.release();
}

}  // namespace modules::main::browser_section
