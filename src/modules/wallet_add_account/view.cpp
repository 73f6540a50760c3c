/*
 * Connects the add-account popup's QML with its module. The view keeps the values that QML shows,
 * emits a change signal after the module or QML sets one, and passes user actions on to the module
 * through the delegate. Button clicks take a longer way: the state wrapper emits a signal, a
 * queued connection brings it to a slot of this view, and that slot is forwarded to the module.
 * `connectWrapper` must run before clicks can arrive, and `release` takes down the exposed objects
 * at the end.
 */
#include "modules/wallet_add_account/view.h"

#include <utility>

#include "dispatch/class_builder.h"
#include "dispatch/connections.h"

namespace modules::wallet_add_account {

namespace {

// Stands in as the selected origin until a real one is chosen, so that `selectedOrigin_` and its
// variant have an object from construction on. Its pair type is `Unknown`, which marks it as no
// real key pair.
std::shared_ptr<shared::KeyPairItem> emptyOrigin() {
  return shared::newKeyPairItem("", "", "", "", shared::KeyPairType::Unknown, "", 0, false, "");
}

}  // namespace

const dispatch::ClassInfo& View::staticClassInfo() {
  using V = View;
  using M = ModuleInterface;
  using dispatch::MetaType;
  // Built once, on the first call, and shared by all views. A `slot` entry runs a method of the
  // view itself, while a `forward` entry names a method of `ModuleInterface` and so needs no
  // wrapper here. Properties refer to their getters, setters and signals by text, so each name
  // must match an entry registered above; the compiler doesn't notice a misspelt one. Two signals
  // ask the user something and are answered by slots: `authenticationRequested` by
  // `authenticationCompleted`, and `confirmSavedAddressRemoval` by `removingSavedAddressConfirmed`
  // or `removingSavedAddressRejected`.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<V>("View")
          .signal("editModeChanged")
          .signal("disablePopupChanged")
          .signal("originModelChanged")
          .signal("selectedDerivedAddressChanged")
          .signal("watchOnlyAccAddressChanged")
          .signal("privateKeyAccAddressChanged")
          .signal("actionAuthenticatedChanged")
          .signal("scanningForActivityChanged")
          .signal("accountNameChanged")
          .signal("newKeyPairNameChanged")
          .signal("selectedEmojiChanged")
          .signal("selectedColorIdChanged")
          .signal("derivationPathChanged")
          .signal("suggestedDerivationPathChanged")
          .signal<std::string>("authenticationRequested", {"keyUid"})
          .signal<std::string, std::string>("confirmSavedAddressRemoval", {"name", "address"})
          .slot("getCurrentState", &V::getCurrentState)
          .slot("getEditMode", &V::getEditMode)
          .slot("getDisablePopup", &V::getDisablePopup)
          .forward("getSeedPhrase", &M::getSeedPhrase)
          .forward("onBackActionClicked", &M::onBackActionClicked)
          .forward("onCancelActionClicked", &M::onCancelActionClicked)
          .forward("onPrimaryActionClicked", &M::onPrimaryActionClicked)
          .forward("onSecondaryActionClicked", &M::onSecondaryActionClicked)
          .forward("onTertiaryActionClicked", &M::onTertiaryActionClicked)
          .forward("onQuaternaryActionClicked", &M::onQuaternaryActionClicked)
          .slot("getOriginModel", &V::getOriginModel)
          .slot("getSelectedOriginAsVariant", &V::getSelectedOriginAsVariant)
          .slot("getDerivedAddressModel", &V::getDerivedAddressModel)
          .slot("getSelectedDerivedAddressVariant", &V::getSelectedDerivedAddressVariant)
          .slot("getWatchOnlyAccAddressVariant", &V::getWatchOnlyAccAddressVariant)
          .slot("getPrivateKeyAccAddressVariant", &V::getPrivateKeyAccAddressVariant)
          .slot("getActionAuthenticated", &V::getActionAuthenticated)
          .slot("setActionAuthenticated", &V::setActionAuthenticated, {"value"})
          .slot("getScanningForActivityIsOngoing", &V::getScanningForActivityIsOngoing)
          .slot("setScanningForActivityIsOngoing", &V::setScanningForActivityIsOngoing, {"value"})
          .slot("setAccountName", &V::setAccountName, {"value"})
          .slot("getAccountName", &V::getAccountName)
          .slot("setNewKeyPairName", &V::setNewKeyPairName, {"value"})
          .slot("getNewKeyPairName", &V::getNewKeyPairName)
          .slot("setSelectedEmoji", &V::setSelectedEmoji, {"value"})
          .slot("getSelectedEmoji", &V::getSelectedEmoji)
          .slot("setSelectedColorId", &V::setSelectedColorId, {"value"})
          .slot("getSelectedColorId", &V::getSelectedColorId)
          .slot("getStoredAccountName", &V::getStoredAccountName)
          .slot("getStoredSelectedEmoji", &V::getStoredSelectedEmoji)
          .slot("getStoredSelectedColorId", &V::getStoredSelectedColorId)
          .slot("getDerivationPath", &V::getDerivationPath)
          .slot("setDerivationPath", &V::setDerivationPath, {"value"})
          .slot("getSuggestedDerivationPath", &V::getSuggestedDerivationPath)
          .forward("changeSelectedOrigin", &M::changeSelectedOrigin, {"keyUid"})
          .forward("changeDerivationPath", &M::changeDerivationPath, {"path"})
          .forward("changeSelectedDerivedAddress", &M::changeSelectedDerivedAddress, {"address"})
          .forward("changeWatchOnlyAccountAddress", &M::changeWatchOnlyAccountAddress, {"address"})
          .forward("changePrivateKey", &M::changePrivateKey, {"privateKey"})
          .forward("changeSeedPhrase", &M::changeSeedPhrase, {"seedPhrase"})
          .forward("validSeedPhrase", &M::validSeedPhrase, {"seedPhrase"})
          .forward("resetDerivationPath", &M::resetDerivationPath)
          .forward("authenticateForEditingDerivationPath", &M::authenticateForEditingDerivationPath)
          .slot("authenticationCompleted", &V::authenticationCompleted,
                {"password", "pin", "keyUid"})
          .forward("startScanningForActivity", &M::startScanningForActivity)
          .forward("removingSavedAddressConfirmed", &M::removingSavedAddressConfirmed, {"address"})
          .slot("removingSavedAddressRejected", &V::removingSavedAddressRejected)
          .forward("isChecksumValidForAddress", &M::isChecksumValidForAddress, {"address"})
          .forward("remainingAccountCapacity", &M::remainingAccountCapacity)
          .forward("remainingKeypairCapacity", &M::remainingKeypairCapacity)
          .forward("remainingWatchOnlyAccountCapacity", &M::remainingWatchOnlyAccountCapacity)
          .property({"currentState", MetaType::QVariant, "getCurrentState", "", ""})
          .property({"editMode", MetaType::Bool, "getEditMode", "", "editModeChanged"})
          .property({"disablePopup", MetaType::Bool, "getDisablePopup", "", "disablePopupChanged"})
          .property({"originModel", MetaType::QVariant, "getOriginModel", "", "originModelChanged"})
          .property({"selectedOrigin", MetaType::QVariant, "getSelectedOriginAsVariant", "", ""})
          .property({"derivedAddressModel", MetaType::QVariant, "getDerivedAddressModel", "", ""})
          .property({"selectedDerivedAddress", MetaType::QVariant,
                     "getSelectedDerivedAddressVariant", "", "selectedDerivedAddressChanged"})
          .property({"watchOnlyAccAddress", MetaType::QVariant, "getWatchOnlyAccAddressVariant", "",
                     "watchOnlyAccAddressChanged"})
          .property({"privateKeyAccAddress", MetaType::QVariant, "getPrivateKeyAccAddressVariant",
                     "", "privateKeyAccAddressChanged"})
          .property({"actionAuthenticated", MetaType::Bool, "getActionAuthenticated",
                     "setActionAuthenticated", "actionAuthenticatedChanged"})
          .property({"scanningForActivityIsOngoing", MetaType::Bool,
                     "getScanningForActivityIsOngoing", "setScanningForActivityIsOngoing",
                     "scanningForActivityChanged"})
          .property({"accountName", MetaType::QString, "getAccountName", "setAccountName",
                     "accountNameChanged"})
          .property({"newKeyPairName", MetaType::QString, "getNewKeyPairName", "setNewKeyPairName",
                     "newKeyPairNameChanged"})
          .property({"selectedEmoji", MetaType::QString, "getSelectedEmoji", "setSelectedEmoji",
                     "selectedEmojiChanged"})
          .property({"selectedColorId", MetaType::QString, "getSelectedColorId",
                     "setSelectedColorId", "selectedColorIdChanged"})
          .property({"derivationPath", MetaType::QString, "getDerivationPath", "setDerivationPath",
                     "derivationPathChanged"})
          .property({"suggestedDerivationPath", MetaType::QString, "getSuggestedDerivationPath", "",
                     "suggestedDerivationPathChanged"})
          .build();
  return info;
}

// Creates each exposed object and then the variant that refers to it. Members are initialised in
// the order of their declaration in the class, not in the order of this list, so each object must
// be declared before its variant; otherwise the variant would be built from a pointer not yet set.
View::View(ModuleInterface& delegate)
    : ScreenView(delegate),
      currentState_(dispatch::make<StateWrapper>()),
      currentStateVariant_(*currentState_),
      originModel_(shared::newKeyPairModel()),
      originModelVariant_(*originModel_),
      selectedOrigin_(emptyOrigin()),
      selectedOriginVariant_(*selectedOrigin_),
      derivedAddressModel_(shared::newDerivedAddressModel()),
      derivedAddressModelVariant_(*derivedAddressModel_),
      selectedDerivedAddress_(shared::newDerivedAddressItem()),
      selectedDerivedAddressVariant_(*selectedDerivedAddress_),
      watchOnlyAccAddress_(shared::newDerivedAddressItem()),
      watchOnlyAccAddressVariant_(*watchOnlyAccAddress_),
      privateKeyAccAddress_(shared::newDerivedAddressItem()),
      privateKeyAccAddressVariant_(*privateKeyAccAddress_) {}

void View::connectWrapper() {
  // The wrapper's signals paired with this view's slots, written as Qt signatures. The empty
  // parentheses belong to the name: neither side takes arguments. The left names must match those
  // registered by `StateWrapper`, the right ones the forwards above.
  static constexpr std::pair<const char*, const char*> kActions[] = {
      {"backActionClicked()", "onBackActionClicked()"},
      {"cancelActionClicked()", "onCancelActionClicked()"},
      {"primaryActionClicked()", "onPrimaryActionClicked()"},
      {"secondaryActionClicked()", "onSecondaryActionClicked()"},
      {"tertiaryActionClicked()", "onTertiaryActionClicked()"},
      {"quaternaryActionClicked()", "onQuaternaryActionClicked()"},
  };
  // Queued, so the slot runs later from the event loop and not inside the wrapper's emit. By then
  // the wrapper's own call has returned, and the module is free to change the state or close the
  // popup in answer to the click.
  for (const auto& [signal, slot] : kActions)
    dispatch::connectSignal(*currentState_, signal, *this, slot, DosQueuedConnection);
}

void View::release() {
  // The variants go first because they refer to the objects released below; cleared afterwards,
  // they would for a while point to released objects. An object newly exposed by this view needs
  // its variant in this list and its own release below.
  for (auto* variant : {&currentStateVariant_, &originModelVariant_, &selectedOriginVariant_,
                        &derivedAddressModelVariant_, &selectedDerivedAddressVariant_,
                        &watchOnlyAccAddressVariant_, &privateKeyAccAddressVariant_})
    *variant = dispatch::QVariant();
  currentState_->release();
  originModel_->release();
  selectedOrigin_->release();
  derivedAddressModel_->release();
  selectedDerivedAddress_->release();
  watchOnlyAccAddress_->release();
  privateKeyAccAddress_->release();
  // The base goes last, when nothing that this class exposes is left.
  ScreenView::release();
}

// Also a slot, so QML can set the flag as well as the module. The signal goes out on each call,
// even when the value stays the same.
void View::setActionAuthenticated(bool value) {
  actionAuthenticated_ = value;
  emitSignal("actionAuthenticatedChanged");
}
void View::setScanningForActivityIsOngoing(bool value) {
  scanningForActivityIsOngoing_ = value;
  emitSignal("scanningForActivityChanged");
}
// Reached both from QML, as the property's setter, and from C++ code. The view only keeps the
// text; the module reads it from here when it needs it.
void View::setAccountName(std::string_view value) {
  dispatch::assignNotifying(*this, accountName_, std::string(value), "accountNameChanged");
}
void View::setNewKeyPairName(std::string_view value) {
  dispatch::assignNotifying(*this, newKeyPairName_, std::string(value), "newKeyPairNameChanged");
}
void View::setSelectedEmoji(std::string_view value) {
  dispatch::assignNotifying(*this, selectedEmoji_, std::string(value), "selectedEmojiChanged");
}
void View::setSelectedColorId(std::string_view value) {
  dispatch::assignNotifying(*this, selectedColorId_, std::string(value), "selectedColorIdChanged");
}
// Only stores the path for display and starts nothing. A path edited by the user that should have
// an effect goes through the separate `changeDerivationPath` slot, which is forwarded to the
// module.
void View::setDerivationPath(std::string_view value) {
  dispatch::assignNotifying(*this, derivationPath_, std::string(value), "derivationPathChanged");
}

// Brings the user's answer to an authentication request to the module. The slot is registered with
// password, pin and key uid, so the method must take all three; the pin is left unnamed because
// the module's `onUserAuthenticated` has no use for it.
void View::authenticationCompleted(const std::string& password, const std::string&,
                                   const std::string& keyUid) {
  delegate_.onUserAuthenticated(password, keyUid);
}

void View::setSelectedDerivedAddress(const shared::DerivedAddressItem& item) {
  // Fills the existing item instead of putting another in its place. The variant made in the
  // constructor refers to that very object, so replacing the pointer would leave QML with the old
  // one. The two address setters below follow the same rule.
  selectedDerivedAddress_->setItem(item);
  emitSignal("selectedDerivedAddressChanged");
}
// Concerns the watch-only address alone. It has its own item and signal, so a change here doesn't
// disturb the selected derived address.
void View::setWatchOnlyAccAddress(const shared::DerivedAddressItem& item) {
  watchOnlyAccAddress_->setItem(item);
  emitSignal("watchOnlyAccAddressChanged");
}
void View::setPrivateKeyAccAddress(const shared::DerivedAddressItem& item) {
  privateKeyAccAddress_->setItem(item);
  emitSignal("privateKeyAccAddressChanged");
}
// No slot is registered for this setter, so QML can read the flag but only C++ code can change it.
// The value is stored before the signal because QML reads it back through `getDisablePopup`.
void View::setDisablePopup(bool value) {
  disablePopup_ = value;
  emitSignal("disablePopupChanged");
}
// Like the popup flag, it can be set from C++ only; QML learns from it whether an existing account
// is being edited.
void View::setEditMode(bool value) {
  editMode_ = value;
  emitSignal("editModeChanged");
}
// Kept apart from `derivationPath_`, so that setting a suggestion leaves the path in use as it is.
// QML can't write it, and the signal is emitted even when the same suggestion is set again.
void View::setSuggestedDerivationPath(std::string_view value) {
  suggestedDerivationPath_ = value;
  emitSignal("suggestedDerivationPathChanged");
}

}  // namespace modules::wallet_add_account
