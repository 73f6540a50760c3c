/*
 * Connects the wallet account and token services to the assets view. Loading publishes the view
 * and subscribes to two events: a balance rebuild resets the grouped model and then refreshes the
 * cache flags, while new market values refresh the flags alone.
 */
#include "modules/main/wallet_section/assets/module.h"

#include "global/global_singleton.h"
#include "services/token/service.h"
#include "services/wallet_account/event_args.h"
#include "services/wallet_account/service.h"

namespace modules::main::wallet_section::assets {

namespace {

// A function-local static, so that the source can return a reference when there is no service.
const std::vector<services::wallet_account::BalanceGroupPtr>& noGroups() {
  static const std::vector<services::wallet_account::BalanceGroupPtr> none;
  return none;
}

}  // namespace

// The view's constructor asks this module for its data source, so walletAccountService_ has to be
// declared, and thus set, before view_.
Module::Module(wallet_section::ModuleInterface& delegate, const Services& services)
    : delegate_(delegate),
      events_(services.events),
      walletAccountService_(services.walletAccountService),
      tokenService_(services.tokenService),
      view_(static_cast<ModuleInterface&>(*this)) {}

GroupedAccountAssetsDataSource Module::getGroupedAccountAssetsDataSource() {
  GroupedAccountAssetsDataSource source;
  // The explicit return type keeps this a reference; a deduced one would copy the list. The
  // captured pointer is raw, so the source relies on the module holding the service.
  source.getGroupedAccountsAssetsList = [wallet = walletAccountService_.get()]() -> const auto& {
    return wallet ? wallet->groupedAssets() : noGroups();
  };
  return source;
}

void Module::load() {
  global::engineInstance()->setRootContextProperty("walletSectionAssets", view_.variant());
  // A second load keeps the existing subscriptions, so no handler runs twice per event.
  if (events_ && !subscriptions_) {
    subscriptions_ = std::make_unique<backend::Subscriptions>(events_);
    subscriptions_->on(services::wallet_account::tokensRebuilt,
                       [this](const backend::Args&) { onTokensRebuilt(); });
    subscriptions_->on(services::token::tokensMarketValuesUpdated,
                       [this](const backend::Args&) { updateCacheFlags(); });
  }
  view_->load();
}

void Module::viewDidLoad() {
  moduleLoaded_ = true;
  delegate_.assetsModuleDidLoad();
}

void Module::release() {
  // The handlers use the view, so they go first.
  subscriptions_.reset();
  view_.release();
}

void Module::onTokensRebuilt() {
  view_->groupedAccountAssetsModel().rebuild();
  updateCacheFlags();
}

void Module::updateCacheFlags() {
  view_->setHasBalanceCache(walletAccountService_ && walletAccountService_->hasBalanceCache());
  view_->setHasMarketValuesCache(tokenService_ && tokenService_->hasMarketDetailsCache() &&
                                 tokenService_->hasPriceValuesCache());
}

}  // namespace modules::main::wallet_section::assets
