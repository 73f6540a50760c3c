#pragma once

// The wallet's balances grouped by asset ("View", published as "walletSectionAssets"): the
// grouped model and whether the balance and market value caches are filled (false until the
// first look). UI thread only.

#include <memory>

#include "dispatch/qvariant.h"
#include "modules/main/wallet_section/assets/io_interface.h"
#include "modules/main/wallet_section/assets/models.h"
#include "modules/shared/screen.h"

namespace modules::main::wallet_section::assets {

class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  explicit View(ModuleInterface& delegate);
  void release() override;

  dispatch::QVariant getGroupedAccountAssetsModel() const { return modelVariant_.copy(); }
  dispatch::QVariant getHasBalanceCache() const { return dispatch::QVariant(hasBalanceCache_); }
  dispatch::QVariant getHasMarketValuesCache() const {
    return dispatch::QVariant(hasMarketValuesCache_);
  }

  // Each emits its signal only when the value changes.
  void setHasBalanceCache(bool value);
  void setHasMarketValuesCache(bool value);

  Model& groupedAccountAssetsModel() const { return *groupedAccountAssetsModel_; }
  bool hasBalanceCache() const { return hasBalanceCache_; }
  bool hasMarketValuesCache() const { return hasMarketValuesCache_; }

 private:
  std::shared_ptr<Model> groupedAccountAssetsModel_;
  dispatch::QVariant modelVariant_;
  bool hasBalanceCache_ = false;
  bool hasMarketValuesCache_ = false;
};

}  // namespace modules::main::wallet_section::assets
