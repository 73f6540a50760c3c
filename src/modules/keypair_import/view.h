#pragma once

// The key-pair import popup's QObject ("View"), which QML reaches through its owner's view: the
// current state (its wrapper), the profile's key pairs to choose from, the key pair being
// imported, the account row of a typed private key with whether the key is that key pair's, and
// the connection string entered for importing or made for exporting. Its objects are made with
// it and refilled in place, except the key-pair list, made on first use. UI thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dispatch/qvariant.h"
#include "modules/keypair_import/io_interface.h"
#include "modules/keypair_import/state_wrapper.h"
#include "modules/shared/derived_address_item.h"
#include "modules/shared/keypair_model.h"
#include "modules/shared/screen.h"

namespace modules::keypair_import {

class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  explicit View(ModuleInterface& delegate);
  // The wrapper's four actions reach the module through this view, queued.
  void connectWrapper();
  void release() override;

  dispatch::QVariant getCurrentState() const { return currentStateVariant_.copy(); }
  dispatch::QVariant getSelectedKeypairAsVariant() const { return selectedKeypairVariant_.copy(); }
  dispatch::QVariant getPrivateKeyAccAddressVariant() const {
    return privateKeyAccAddressVariant_.copy();
  }
  bool getEnteredPrivateKeyMatchTheKeypair() const { return enteredPrivateKeyMatchTheKeypair_; }
  // Empty until the list was made.
  dispatch::QVariant getKeypairModel() const;
  std::string getConnectionString() const { return connectionString_; }
  std::string getConnectionStringError() const { return connectionStringError_; }
  void authenticationCompleted(const std::string& password, const std::string& pin,
                               const std::string& keyUid);

  // Each emits its signal, also when nothing changed.
  void setConnectionString(std::string_view value);
  void setConnectionStringError(std::string_view value);
  void setPrivateKeyAccAddress(const shared::DerivedAddressFields& fields);
  void setEnteredPrivateKeyMatchTheKeypair(bool value);
  void emitAuthenticationRequested(const std::string& keyUid);
  // Makes the list on first use, then replaces its rows in one reset.
  void createKeypairModel(std::vector<std::shared_ptr<shared::KeyPairItem>> items);

  StateWrapper& currentState() const { return *currentState_; }
  shared::KeyPairItem& selectedKeypair() const { return *selectedKeypair_; }
  const shared::DerivedAddressItem& privateKeyAccAddress() const { return *privateKeyAccAddress_; }
  const shared::KeyPairModel* keypairModel() const { return keypairModel_.get(); }

 private:
  std::shared_ptr<StateWrapper> currentState_;
  dispatch::QVariant currentStateVariant_;
  std::shared_ptr<shared::KeyPairModel> keypairModel_;
  dispatch::QVariant keypairModelVariant_;
  std::shared_ptr<shared::KeyPairItem> selectedKeypair_;
  dispatch::QVariant selectedKeypairVariant_;
  std::shared_ptr<shared::DerivedAddressItem> privateKeyAccAddress_;
  dispatch::QVariant privateKeyAccAddressVariant_;
  bool enteredPrivateKeyMatchTheKeypair_ = false;
  std::string connectionString_;
  std::string connectionStringError_;
};

// An item with empty texts, pair type Unknown and no accounts, or carrying only a key uid.
std::shared_ptr<shared::KeyPairItem> emptyKeypairItem(std::string_view keyUid = "");

}  // namespace modules::keypair_import
