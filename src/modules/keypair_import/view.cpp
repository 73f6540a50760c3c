/*
 * Exposes the popup to QML and holds what its pages show. Clicks travel from the state wrapper
 * through queued connections to this view's slots, which forward them to the module; the module
 * answers through the setters here, and each setter stores a value and emits the matching change
 * signal. The wrapper, the selected key pair and the private key address are created once and
 * updated in place, so the variants that wrap them stay valid until `release`.
 */
#include "modules/keypair_import/view.h"

#include <utility>

#include "dispatch/class_builder.h"
#include "dispatch/connections.h"

namespace modules::keypair_import {

// The table is built on the first call and shared by all views. A `slot` runs a method of the
// view, while a `forward` goes straight to the module interface. Properties refer to their getter,
// setter and change signal by name, so renaming a slot or signal means changing its property entry
// too, as well as the strings in `connectWrapper` and `emitSignal`.
const dispatch::ClassInfo& View::staticClassInfo() {
  using V = View;
  using M = ModuleInterface;
  using dispatch::MetaType;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<V>("View")
          .signal<std::string>("authenticationRequested", {"keyUid"})
          .signal("privateKeyAccAddressChanged")
          .signal("enteredPrivateKeyMatchTheKeypairChanged")
          .signal("keypairModelChanged")
          .signal("connectionStringChanged")
          .signal("connectionStringErrorChanged")
          .slot("getCurrentState", &V::getCurrentState)
          .forward("onBackActionClicked", &M::onBackActionClicked)
          .forward("onCancelActionClicked", &M::onCancelActionClicked)
          .forward("onPrimaryActionClicked", &M::onPrimaryActionClicked)
          .forward("onSecondaryActionClicked", &M::onSecondaryActionClicked)
          .slot("authenticationCompleted", &V::authenticationCompleted,
                {"password", "pin", "keyUid"})
          .slot("getSelectedKeypairAsVariant", &V::getSelectedKeypairAsVariant)
          .forward("setSelectedKeyPair", &M::setSelectedKeyPairByKeyUid, {"keyUid"})
          .slot("getPrivateKeyAccAddressVariant", &V::getPrivateKeyAccAddressVariant)
          .forward("changePrivateKey", &M::changePrivateKey, {"privateKey"})
          .forward("changeSeedPhrase", &M::changeSeedPhrase, {"seedPhrase"})
          .forward("validSeedPhrase", &M::validSeedPhrase, {"seedPhrase"})
          .slot("getEnteredPrivateKeyMatchTheKeypair", &V::getEnteredPrivateKeyMatchTheKeypair)
          .slot("getKeypairModel", &V::getKeypairModel)
          .slot("getConnectionString", &V::getConnectionString)
          .slot("setConnectionString", &V::setConnectionString, {"connectionScreen"})
          .slot("getConnectionStringError", &V::getConnectionStringError)
          .forward("validateConnectionString", &M::validateConnectionString, {"connectionString"})
          .forward("generateConnectionStringForExporting", &M::generateConnectionStringForExporting)
          .property({"currentState", MetaType::QVariant, "getCurrentState", "", ""})
          .property({"selectedKeypair", MetaType::QVariant, "getSelectedKeypairAsVariant", "", ""})
          .property({"privateKeyAccAddress", MetaType::QVariant, "getPrivateKeyAccAddressVariant",
                     "", "privateKeyAccAddressChanged"})
          .property({"enteredPrivateKeyMatchTheKeypair", MetaType::Bool,
                     "getEnteredPrivateKeyMatchTheKeypair", "",
                     "enteredPrivateKeyMatchTheKeypairChanged"})
          .property(
              {"keypairModel", MetaType::QVariant, "getKeypairModel", "", "keypairModelChanged"})
          .property({"connectionString", MetaType::QString, "getConnectionString",
                     "setConnectionString", "connectionStringChanged"})
          .property({"connectionStringError", MetaType::QString, "getConnectionStringError", "",
                     "connectionStringErrorChanged"})
          .build();
  return info;
}

// The Unknown type matters: with it, the method page finds no typed import to offer and stays
// where it is.
std::shared_ptr<shared::KeyPairItem> emptyKeypairItem(std::string_view keyUid) {
  return shared::newKeyPairItem(keyUid, "", "", "", shared::KeyPairType::Unknown, "", 0, false, "");
}

// Each variant wraps the object created just before it. Members are initialized in the order the
// class declares them, so every object must stay declared ahead of its variant.
View::View(ModuleInterface& delegate)
    : ScreenView(delegate),
      currentState_(dispatch::make<StateWrapper>()),
      currentStateVariant_(*currentState_),
      selectedKeypair_(emptyKeypairItem()),
      selectedKeypairVariant_(*selectedKeypair_),
      privateKeyAccAddress_(shared::newDerivedAddressItem()),
      privateKeyAccAddressVariant_(*privateKeyAccAddress_) {}

// Links the wrapper's four signals to the slots of the same meaning. The names must match those
// registered in the class info, including the empty parentheses.
void View::connectWrapper() {
  static constexpr std::pair<const char*, const char*> kActions[] = {
      {"backActionClicked()", "onBackActionClicked()"},
      {"cancelActionClicked()", "onCancelActionClicked()"},
      {"primaryActionClicked()", "onPrimaryActionClicked()"},
      {"secondaryActionClicked()", "onSecondaryActionClicked()"},
  };
  for (const auto& [signal, slot] : kActions)
    dispatch::connectSignal(*currentState_, signal, *this, slot, DosQueuedConnection);
}

// The variants are emptied before the objects they refer to are released, and the base part goes
// last. The model is checked because it exists only if `createKeypairModel` has run.
void View::release() {
  for (auto* variant : {&currentStateVariant_, &keypairModelVariant_, &selectedKeypairVariant_,
                        &privateKeyAccAddressVariant_})
    *variant = dispatch::QVariant();
  currentState_->release();
  if (keypairModel_) keypairModel_->release();
  selectedKeypair_->release();
  privateKeyAccAddress_->release();
  ScreenView::release();
}

// Gives an empty variant until a model exists; after that, a copy, so the view keeps its own.
dispatch::QVariant View::getKeypairModel() const {
  return keypairModel_ ? keypairModelVariant_.copy() : dispatch::QVariant();
}

// Only the password is used; the pin and the uid are ignored. An empty password tells the module
// that authentication did not succeed.
void View::authenticationCompleted(const std::string& password, const std::string&,
                                   const std::string&) {
  delegate_.onUserAuthenticated(password);
}

// Used both by QML, as the property's setter, and by the module. The signal is emitted even when
// the text is unchanged.
void View::setConnectionString(std::string_view value) {
  connectionString_ = value;
  emitSignal("connectionStringChanged");
}

void View::setConnectionStringError(std::string_view value) {
  connectionStringError_ = value;
  emitSignal("connectionStringErrorChanged");
}

// Replaces the item's fields and not the item, so the variant wrapping it needs no update. Default
// fields clear the address, as the module does whenever the typed key changes.
void View::setPrivateKeyAccAddress(const shared::DerivedAddressFields& fields) {
  privateKeyAccAddress_->setFields(fields);
  emitSignal("privateKeyAccAddressChanged");
}

void View::setEnteredPrivateKeyMatchTheKeypair(bool value) {
  enteredPrivateKeyMatchTheKeypair_ = value;
  emitSignal("enteredPrivateKeyMatchTheKeypairChanged");
}

// Starts the exchange that ends when QML calls `authenticationCompleted`.
void View::emitAuthenticationRequested(const std::string& keyUid) {
  emitSignal("authenticationRequested", keyUid);
}

// The model and its variant are created on the first call. Later calls only replace the items, so
// QML keeps the same model object.
void View::createKeypairModel(std::vector<std::shared_ptr<shared::KeyPairItem>> items) {
  if (!keypairModel_) {
    keypairModel_ = shared::newKeyPairModel();
    keypairModelVariant_ = dispatch::QVariant(*keypairModel_);
  }
  keypairModel_->setItems(std::move(items));
  emitSignal("keypairModelChanged");
}

}  // namespace modules::keypair_import
