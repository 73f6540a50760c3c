#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backend/subscriptions.h"
#include "modules/main/services.h"
#include "modules/main/wallet_section/assets/io_interface.h"
#include "modules/main/wallet_section/assets/view.h"
#include "modules/main/wallet_section/io_interface.h"
#include "modules/shared/screen.h"

namespace modules::main::wallet_section::assets {

// The wallet's balances grouped by asset. `load` subscribes the balance rebuild and the market
// values (kept by id and dropped on release); the models read the wallet account service's
// list, so a rebuild only makes the missing per-group models and resets. UI thread only.
class Module : public ModuleInterface {
 public:
  Module(wallet_section::ModuleInterface& delegate, const Services& services);

  void load() override;
  bool isLoaded() override { return moduleLoaded_; }
  void viewDidLoad() override;
  dispatch::QVariant getModuleAsVariant() override { return view_.variant().copy(); }
  void release() override;
  GroupedAccountAssetsDataSource getGroupedAccountAssetsDataSource() override;
  void filterChanged(const std::vector<std::string>&, const std::vector<std::int64_t>&) override {}

  // "walletAccount/tokensRebuilt", and the cache flags it ends with.
  void onTokensRebuilt();
  void updateCacheFlags();

  View& view() const { return view_.view(); }

 private:
  wallet_section::ModuleInterface& delegate_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<services::wallet_account::Service> walletAccountService_;
  std::shared_ptr<services::token::Service> tokenService_;
  shared::OwnedView<View> view_;
  bool moduleLoaded_ = false;
  std::unique_ptr<backend::Subscriptions> subscriptions_;
};

}  // namespace modules::main::wallet_section::assets
