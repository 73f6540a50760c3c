/*
 * Keeps each object that QML sees beside a variant for it, and offers the pair twice: the getters
 * in the first half hand QML a copy of the variant, while the accessors after "For the module"
 * hand C++ code a reference to the object itself. Calls from the user come in through the public
 * slots and are passed to the inherited delegate_; results come back through the module's setters.
 * The single addresses are read through const references and replaced through their setters,
 * whereas the origin and the two list models can be changed directly through the references
 * returned.
 */
#pragma once

// The add-account popup's QObject ("View"), which QML reaches through its owner's
// "addAccountModule": the state wrapper, the origins and the chosen one, the derived addresses
// and the three single addresses, the texts the user edits and four flags. The objects behind
// its variants are made once and change in place. Slots that act go to the module. UI thread
// only.

#include <memory>
#include <string>
#include <string_view>

#include "modules/shared/derived_address_model.h"
#include "modules/shared/keypair_model.h"
#include "modules/shared/screen.h"
#include "modules/wallet_add_account/io_interface.h"
#include "modules/wallet_add_account/state_wrapper.h"

namespace modules::wallet_add_account {

class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  explicit View(ModuleInterface& delegate);
  void release() override;

  // Connects the wrapper's six action signals to the action slots, queued.
  void connectWrapper();

  // Only the variant is copied here. It is tied to the wrapper and not to the state inside it, so
  // moving to another state needs no new variant.
  dispatch::QVariant getCurrentState() const { return currentStateVariant_.copy(); }
  bool getEditMode() const { return editMode_; }
  bool getDisablePopup() const { return disablePopup_; }
  dispatch::QVariant getOriginModel() const { return originModelVariant_.copy(); }
  dispatch::QVariant getSelectedOriginAsVariant() const { return selectedOriginVariant_.copy(); }
  dispatch::QVariant getDerivedAddressModel() const { return derivedAddressModelVariant_.copy(); }
  dispatch::QVariant getSelectedDerivedAddressVariant() const {
    return selectedDerivedAddressVariant_.copy();
  }
  dispatch::QVariant getWatchOnlyAccAddressVariant() const {
    return watchOnlyAccAddressVariant_.copy();
  }
  dispatch::QVariant getPrivateKeyAccAddressVariant() const {
    return privateKeyAccAddressVariant_.copy();
  }
  bool getActionAuthenticated() const { return actionAuthenticated_; }
  void setActionAuthenticated(bool value);
  bool getScanningForActivityIsOngoing() const { return scanningForActivityIsOngoing_; }
  void setScanningForActivityIsOngoing(bool value);
  void setAccountName(std::string_view value);
  std::string getAccountName() const { return accountName_; }
  void setNewKeyPairName(std::string_view value);
  std::string getNewKeyPairName() const { return newKeyPairName_; }
  void setSelectedEmoji(std::string_view value);
  std::string getSelectedEmoji() const { return selectedEmoji_; }
  void setSelectedColorId(std::string_view value);
  std::string getSelectedColorId() const { return selectedColorId_; }
  // The stored texts have getters here and setters only in the module's half, apart from the
  // edited texts above, so an edit to the name, emoji or colour leaves the stored value to compare
  // with or return to.
  std::string getStoredAccountName() const { return storedAccountName_; }
  std::string getStoredSelectedEmoji() const { return storedSelectedEmoji_; }
  std::string getStoredSelectedColorId() const { return storedSelectedColorId_; }
  std::string getDerivationPath() const { return derivationPath_; }
  void setDerivationPath(std::string_view value);
  std::string getSuggestedDerivationPath() const { return suggestedDerivationPath_; }
  // Passes the password and the key uid on; the pin is not used.
  void authenticationCompleted(const std::string& password, const std::string& pin,
                               const std::string& keyUid);
  // The module forgets the address awaiting removal: a later confirmation was not asked for.
  void removingSavedAddressRejected() {
    // The module is told before the popup is enabled again, so the rejection has been handed over
    // by the time disablePopup_ goes back to false.
    delegate_.removingSavedAddressRejected();
    setDisablePopup(false);
  }

  // For the module.
  StateWrapper& currentState() const { return *currentState_; }
  // Swaps the state inside the wrapper and leaves currentState_ itself alone, so references from
  // currentState() and variants already given out still belong to the wrapper in use. The pointer
  // is taken by value and moved on, so the caller can give up its share.
  void setCurrentState(std::shared_ptr<State> state) {
    currentState_->setStateObj(std::move(state));
  }
  // A const method that returns a mutable reference: constness covers the shared pointer, not the
  // object behind it. The reference lives no longer than the object, so do not keep it beyond the
  // view unless ownership is shared elsewhere.
  shared::KeyPairModel& originModel() const { return *originModel_; }
  shared::KeyPairItem& selectedOrigin() const { return *selectedOrigin_; }
  shared::DerivedAddressModel& derivedAddressModel() const { return *derivedAddressModel_; }
  // Const, unlike selectedOrigin(): a change has to go through setSelectedDerivedAddress. As the
  // object is changed in place, a reference kept across that call shows the new values; copy the
  // item if the former ones are still needed.
  const shared::DerivedAddressItem& selectedDerivedAddress() const {
    return *selectedDerivedAddress_;
  }
  const shared::DerivedAddressItem& watchOnlyAccAddress() const { return *watchOnlyAccAddress_; }
  const shared::DerivedAddressItem& privateKeyAccAddress() const { return *privateKeyAccAddress_; }
  void setSelectedDerivedAddress(const shared::DerivedAddressItem& item);
  void setWatchOnlyAccAddress(const shared::DerivedAddressItem& item);
  void setPrivateKeyAccAddress(const shared::DerivedAddressItem& item);
  void setDisablePopup(bool value);
  void setEditMode(bool value);
  void setSuggestedDerivationPath(std::string_view value);
  // The three stored-value setters only assign and emit nothing, unlike what a property with a
  // change signal would need, so set them before QML reads them.
  void setStoredAccountName(std::string_view value) { storedAccountName_ = value; }
  void setStoredSelectedEmoji(std::string_view value) { storedSelectedEmoji_ = value; }
  void setStoredSelectedColorId(std::string_view value) { storedSelectedColorId_ = value; }

 private:
  // Members are initialised in the order declared here, whatever the constructor's list says. With
  // each object ahead of its variant, the variant can be made from an object that already exists,
  // and on destruction the variant goes first. Keep the pairs in this order when adding one.
  std::shared_ptr<StateWrapper> currentState_;
  dispatch::QVariant currentStateVariant_;
  std::shared_ptr<shared::KeyPairModel> originModel_;
  dispatch::QVariant originModelVariant_;
  std::shared_ptr<shared::KeyPairItem> selectedOrigin_;
  dispatch::QVariant selectedOriginVariant_;
  std::shared_ptr<shared::DerivedAddressModel> derivedAddressModel_;
  dispatch::QVariant derivedAddressModelVariant_;
  std::shared_ptr<shared::DerivedAddressItem> selectedDerivedAddress_;
  dispatch::QVariant selectedDerivedAddressVariant_;
  std::shared_ptr<shared::DerivedAddressItem> watchOnlyAccAddress_;
  dispatch::QVariant watchOnlyAccAddressVariant_;
  std::shared_ptr<shared::DerivedAddressItem> privateKeyAccAddress_;
  dispatch::QVariant privateKeyAccAddressVariant_;
  std::string accountName_;
  std::string newKeyPairName_;
  std::string selectedEmoji_;
  std::string selectedColorId_;
  std::string storedAccountName_;
  std::string storedSelectedEmoji_;
  std::string storedSelectedColorId_;
  std::string derivationPath_;
  std::string suggestedDerivationPath_;
  // All four flags start false: a new view is adding rather than editing, is not authenticated, is
  // not scanning and leaves the popup enabled.
  bool actionAuthenticated_ = false;
  bool scanningForActivityIsOngoing_ = false;
  bool editMode_ = false;
  bool disablePopup_ = false;
};

}  // namespace modules::wallet_add_account
