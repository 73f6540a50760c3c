#pragma once

// The popup's QObject ("View"), which QML reaches through its owner's view: the key pair being
// imported, and the account row of a typed private key with whether the key is that key pair's.
// Closing the popup is forwarded to its owner. UI thread only.

#include <memory>

#include "dispatch/qvariant.h"
#include "modules/keypair_import/io_interface.h"
#include "modules/shared/derived_address_item.h"
#include "modules/shared/keypair_model.h"
#include "modules/shared/screen.h"

namespace modules::keypair_import {

class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  explicit View(ModuleInterface& delegate);
  void release() override;

  dispatch::QVariant getPrivateKeyAccAddress() const { return privateKeyAccAddressVariant_.copy(); }
  bool getEnteredPrivateKeyMatchTheKeypair() const { return enteredPrivateKeyMatchTheKeypair_; }
  dispatch::QVariant getSelectedKeypair() const;

  // Each emits its signal, also when nothing changed.
  void setPrivateKeyAccAddress(shared::DerivedAddressFields fields);
  void setEnteredPrivateKeyMatchTheKeypair(bool value);
  // Takes the key pair being imported (releasing the one before).
  void setSelectedKeypair(std::shared_ptr<shared::KeyPairItem> keypair);

  const shared::DerivedAddressItem& privateKeyAccAddress() const { return *privateKeyAccAddress_; }
  const std::shared_ptr<shared::KeyPairItem>& selectedKeypair() const { return selectedKeypair_; }

 private:
  std::shared_ptr<shared::DerivedAddressItem> privateKeyAccAddress_;
  dispatch::QVariant privateKeyAccAddressVariant_;
  bool enteredPrivateKeyMatchTheKeypair_ = false;
  std::shared_ptr<shared::KeyPairItem> selectedKeypair_;
};

}  // namespace modules::keypair_import
