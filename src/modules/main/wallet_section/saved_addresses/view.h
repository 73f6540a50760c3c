#pragma once

// The wallet's address book ("View", published as "walletSectionSavedAddresses"): the saved
// addresses model, the entry operations QML asks for, and the two signals that tell QML how a
// change the service reported went. UI thread only.

#include <memory>
#include <string>

#include "dispatch/qvariant.h"
#include "modules/main/wallet_section/saved_addresses/io_interface.h"
#include "modules/main/wallet_section/saved_addresses/model.h"
#include "modules/shared/screen.h"

namespace modules::main::wallet_section::saved_addresses {

class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  explicit View(ModuleInterface& delegate);
  void release() override;

  dispatch::QVariant getModelVariant() const { return modelVariant_.copy(); }
  Model& model() const { return *model_; }

  void emitSavedAddressAddedOrUpdated(bool added, const std::string& name,
                                      const std::string& address, const std::string& errorMsg) {
    emitSignal("savedAddressAddedOrUpdated", added, name, address, errorMsg);
  }
  void emitSavedAddressDeleted(const std::string& name, const std::string& address,
                               const std::string& errorMsg) {
    emitSignal("savedAddressDeleted", name, address, errorMsg);
  }

 private:
  std::shared_ptr<Model> model_;
  dispatch::QVariant modelVariant_;
};

}  // namespace modules::main::wallet_section::saved_addresses
