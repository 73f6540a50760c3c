#pragma once

// The wallet's all-collectibles screen ("View", published as "walletSectionAllCollectibles"):
// the collectibles model of the section's accounts and chains, the user's collectible
// preferences and the two grouping switches. It forwards all work to the module and holds,
// never makes nor deletes, the model. UI thread only.

#include <memory>

#include "dispatch/qvariant.h"
#include "modules/main/wallet_section/all_collectibles/io_interface.h"
#include "modules/main/wallet_section/collectibles/model.h"
#include "modules/shared/screen.h"

namespace modules::main::wallet_section::all_collectibles {

class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  View(ModuleInterface& delegate, std::shared_ptr<collectibles::Model> allCollectiblesModel);
  void release() override;

  dispatch::QVariant getAllCollectiblesModel() const { return modelVariant_.copy(); }
  // Computed anew on every read: the property has no notify signal.
  dispatch::QVariant getCollectiblePreferencesJson() const;
  // The outcome shows only through the change signal: the answer is always false.
  bool toggleCollectibleGroupByCommunity();
  bool toggleCollectibleGroupByCollection();

  void emitCollectiblePreferencesUpdated(bool result) {
    emitSignal("collectiblePreferencesUpdated", result);
  }

 private:
  std::shared_ptr<collectibles::Model> allCollectiblesModel_;
  dispatch::QVariant modelVariant_;
};

}  // namespace modules::main::wallet_section::all_collectibles
