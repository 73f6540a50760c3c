#pragma once

// The addresses a wallet address follows ("View", published as
// "walletSectionFollowingAddresses"): the last page that arrived and the user's total. UI thread
// only.

#include <memory>
#include <string>

#include "dispatch/qvariant.h"
#include "modules/main/wallet_section/following_addresses/io_interface.h"
#include "modules/main/wallet_section/following_addresses/model.h"
#include "modules/shared/screen.h"

namespace modules::main::wallet_section::following_addresses {

class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  explicit View(ModuleInterface& delegate);
  void release() override;

  dispatch::QVariant getModelVariant() const { return modelVariant_.copy(); }
  Model& model() const { return *model_; }

  // The total, then the user whose page is shown.
  void emitUpdated(const std::string& userAddress);

 private:
  std::shared_ptr<Model> model_;
  dispatch::QVariant modelVariant_;
};

}  // namespace modules::main::wallet_section::following_addresses
