#pragma once

// The smart-card settings as QML sees them ("View"): questions about the stored key pairs and
// the card pairings, answered on demand, and one key-pair item QML points at a chosen key pair.
// The item is the same object for the view's whole life, refilled in place. UI thread only.

#include <memory>

#include "dispatch/qvariant.h"
#include "modules/main/profile_section/quenlet/io_interface.h"
#include "modules/shared/keypair_model.h"
#include "modules/shared/screen.h"

namespace modules::main::profile_section::quenlet {

class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  explicit View(ModuleInterface& delegate);
  void release() override;

  dispatch::QVariant getKeyPairItem() const { return keyPairItemVariant_.copy(); }
  // Takes the item's values, then notifyKeyPairItemChanged.
  void setKeyPairItem(const shared::KeyPairItem& item);

  const shared::KeyPairItem& keyPairItem() const { return *keyPairItem_; }

 private:
  std::shared_ptr<shared::KeyPairItem> keyPairItem_;
  dispatch::QVariant keyPairItemVariant_;
};

// A key pair with every text empty, pair type Unknown and no accounts.
std::shared_ptr<shared::KeyPairItem> newEmptyKeyPairItem();

}  // namespace modules::main::profile_section::quenlet
