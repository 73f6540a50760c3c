/*
 * Exposes card management to QML through one static descriptor and a set of notifying setters.
 * Calls from QML either go straight to the module interface or, for the few declared as slots, run
 * on the view itself. State travels the other way: a setter stores a value and emits the signal
 * which the descriptor ties to that property, so QML reads the getter again. The setup call has to
 * come before a key pair is resolved, because it creates the item that is later refilled in place;
 * the key pair model, in contrast, appears with the first batch of rows.
 */
#include "modules/quenlet_management/view.h"

#include <utility>

#include "dispatch/class_builder.h"

namespace modules::quenlet_management {

namespace {

using M = ModuleInterface;

std::shared_ptr<shared::KeyPairItem> emptyKeyPairItem() {
  return shared::newKeyPairItem("", "", "", "", shared::KeyPairType::Unknown, "", 0, false, "");
}

}  // namespace

// Signal names are plain strings repeated in the setters below, so a rename has to be made in both
// places. The forward entries point at ModuleInterface methods and therefore have no counterpart
// in View; slot and property entries point at View's own methods. The item's notify signal is
// notifyKeyPairItemChanged, which does not follow the naming of the other properties.
const dispatch::ClassInfo& View::staticClassInfo() {
  // Built on the first call and kept for the rest of the run; later calls return the same object.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<View>("View")
          .signal("quenletInteractionSuccessfullyCompleted")
          .signal("quenletGetMetadataSuccess")
          .signal<std::string>("quenletGetMetadataError", {"error"})
          .signal("quenletFactoryResetSuccess")
          .signal<std::string>("quenletFactoryResetError", {"error"})
          .signal("quenletImportKeyPairSuccess")
          .signal<std::string>("quenletImportKeyPairError", {"error"})
          .signal("quenletMoveKeyPairSuccess")
          .signal<std::string>("quenletMoveKeyPairError", {"error"})
          .signal("quenletMoveProfileKeyPairSuccess")
          .signal<std::string>("quenletMoveProfileKeyPairError", {"error"})
          .signal("quenletAddKeyPairSuccess")
          .signal<std::string>("quenletAddKeyPairError", {"error"})
          .signal("stopUsingQuenletForKeyPairSuccess")
          .signal<std::string>("stopUsingQuenletForKeyPairError", {"error"})
          .signal("stopUsingQuenletForProfileKeyPairSuccess")
          .signal<std::string>("stopUsingQuenletForProfileKeyPairError", {"error"})
          .signal("quenletChangePinSuccess")
          .signal<std::string>("quenletChangePinError", {"error"})
          .signal("quenletChangePukSuccess")
          .signal<std::string>("quenletChangePukError", {"error"})
          .signal("quenletRenameSuccess")
          .signal<std::string>("quenletRenameError", {"error"})
          .signal("quenletUnblockSuccess")
          .signal<std::string>("quenletUnblockError", {"error"})
          .signal<std::string>("quenletAsyncLoginSuccess", {"dataJson"})
          .signal<std::string>("quenletAsyncLoginError", {"error"})
          .signal("keyPairModelChanged")
          .signal("notifyKeyPairItemChanged")
          .signal("quenletStateChanged")
          .signal("quenletStatusAvailableChanged")
          .signal("remainingPinAttemptsChanged")
          .signal("remainingPukAttemptsChanged")
          .signal("availableSlotsChanged")
          .signal("quenletUidChanged")
          .signal("keyUidChanged")
          .signal("cardMetadataNameChanged")
          .signal("cardMetadataWalletAccountsJsonChanged")
          .forward("stopQuenletAction", &M::stopQuenletAction)
          .forward("startGetMetadata", &M::startGetMetadata, {"pin"})
          .forward("startFactoryReset", &M::startFactoryReset, {"quenletUid"})
          .forward("startChangeQuenletPIN", &M::startChangeQuenletPIN, {"currentPin", "newPin"})
          .forward("startChangeQuenletPUK", &M::startChangeQuenletPUK, {"currentPin", "newPuk"})
          .forward("startRenameQuenlet", &M::startRenameQuenlet,
                   {"currentPin", "newName", "metadataAccountsJson"})
          .forward("startUnblockQuenletUsingPuk", &M::startUnblockQuenletUsingPuk,
                   {"newPin", "puk"})
          .forward("startUnblockQuenletUsingRecoveryPhrase",
                   &M::startUnblockQuenletUsingRecoveryPhrase,
                   {"newPin", "seedPhrase", "metadataName", "metadataAccountsJson"})
          .forward("startAsyncLogin", &M::startAsyncLogin, {"keyUid", "pin", "generateXPub"})
          .property("keyPairModel", &View::getKeyPairModel, "keyPairModelChanged")
          .forward("populateKeyPairModel", &M::populateKeyPairModel)
          .forward("getKeyUidForSeedPhrase", &M::getKeyUidForSeedPhrase, {"seedPhrase"})
          .forward("isKnownKeyUid", &M::isKnownKeyUid, {"keyUid"})
          .forward("isKeypairMigratedToColdWallet", &M::isKeypairMigratedToColdWallet, {"keyUid"})
          .forward("getKeyPairNameForKeyUid", &M::getKeyPairNameForKeyUid, {"keyUid"})
          .forward("getKeyPairAccountPathsJsonForKeyUid", &M::getKeyPairAccountPathsJsonForKeyUid,
                   {"keyUid"})
          .forward("startImportingKeyPair", &M::startImportingKeyPair,
                   {"pin", "seedPhrase", "metadataName", "metadataAccounts"})
          .forward("generateMnemonic", &M::generateMnemonic)
          .forward("startMigratingNonProfileKeypairToQuenlet",
                   &M::startMigratingNonProfileKeypairToQuenlet, {"password", "pin", "seedPhrase"})
          .forward("isMnemonicBackedUp", &M::isMnemonicBackedUp)
          .forward("getMnemonic", &M::getMnemonic)
          .forward("startMigratingProfileKeypairToQuenlet",
                   &M::startMigratingProfileKeypairToQuenlet, {"password", "pin", "seedPhrase"})
          .forward("startAddingKeyPairToMirvokFromQuenlet",
                   &M::startAddingKeyPairToMirvokFromQuenlet,
                   {"pin", "keyUid", "metadataName", "metadataAccounts"})
          .forward("startStopUsingQuenletForKeyPair", &M::startStopUsingQuenletForKeyPair,
                   {"keyUid", "seedPhrase", "newPassword"})
          .forward("startStopUsingQuenletForProfileKeyPair",
                   &M::startStopUsingQuenletForProfileKeyPair, {"seedPhrase", "newPassword"})
          .slot("remainingKeypairCapacity", &View::remainingKeypairCapacity)
          .slot("remainingAccountCapacity", &View::remainingAccountCapacity)
          .property("keyPairItem", &View::getKeyPairItem, "notifyKeyPairItemChanged")
          .slot("resolveKeyPairItemForKeyUid", &View::resolveKeyPairItemForKeyUid, {"keyUid"})
          .property("quenletState", &View::getQuenletState, "quenletStateChanged")
          .property("quenletStatusAvailable", &View::getQuenletStatusAvailable,
                    "quenletStatusAvailableChanged")
          .property("remainingPinAttempts", &View::getRemainingPinAttempts,
                    "remainingPinAttemptsChanged")
          .property("remainingPukAttempts", &View::getRemainingPukAttempts,
                    "remainingPukAttemptsChanged")
          .property("availableSlots", &View::getAvailableSlots, "availableSlotsChanged")
          .property("quenletUid", &View::getQuenletUid, "quenletUidChanged")
          .property("keyUid", &View::getKeyUid, "keyUidChanged")
          .property("cardMetadataName", &View::getCardMetadataName, "cardMetadataNameChanged")
          .property("cardMetadataWalletAccountsJson", &View::getCardMetadataWalletAccountsJson,
                    "cardMetadataWalletAccountsJsonChanged")
          .build();
  return info;
}

void View::setup() {
  QObjectBase::setup();
  // Gives the bound property a real object from the start, before any key pair has been resolved.
  keyPairItem_ = emptyKeyPairItem();
  // The variant is made from the item, so the item must exist first. Later refills keep that same
  // object, which is why the variant is not built again.
  keyPairItemVariant_ = dispatch::QVariant(*keyPairItem_);
}

// Lets go of the children before the view itself, so the base release comes last.
void View::release() {
  if (keyPairItem_) keyPairItem_->release();
  keyPairItemVariant_ = dispatch::QVariant();
  // Still null when no rows were ever set, since the model is created on demand.
  if (keyPairModel_) keyPairModel_->release();
  keyPairModelVariant_ = dispatch::QVariant();
  QObjectBase::release();
}

// Answers through the bound item instead of a return value: the module looks the key pair up, its
// content is copied into the item, and the signal tells QML to read it. For a key uid the module
// does not know, the item ends up blank with type Unknown, so nothing of the previously resolved
// key pair stays visible.
void View::resolveKeyPairItemForKeyUid(const std::string& keyUid) {
  auto item = delegate_.getKeyPairItemForKeyUid(keyUid);
  // Replaces a null answer so that the copy and the release below need no separate branch.
  if (!item) item = emptyKeyPairItem();
  // Copies into the existing object; swapping the pointer would leave keyPairItemVariant_
  // referring to the old one.
  keyPairItem_->setItem(*item);
  // The fresh item was only a source; the bound one now holds its accounts.
  item->release();
  // Emitted last, once the content is complete, and on every call, even when the same key pair is
  // resolved twice.
  emitSignal("notifyKeyPairItemChanged");
}

void View::setQuenletState(const std::string& value) {
  dispatch::assignNotifying(*this, quenletState_, value, "quenletStateChanged");
}

void View::setQuenletStatusAvailable(bool value) {
  dispatch::assignNotifying(*this, quenletStatusAvailable_, value, "quenletStatusAvailableChanged");
}

// The helper compares with the stored field first: going from 3 to 3 is silent, from 3 to 2 emits
// once. The field starts at 0, so a first report of 0 emits nothing either.
void View::setRemainingPinAttempts(int value) {
  dispatch::assignNotifying(*this, remainingPinAttempts_, value, "remainingPinAttemptsChanged");
}

void View::setRemainingPukAttempts(int value) {
  dispatch::assignNotifying(*this, remainingPukAttempts_, value, "remainingPukAttemptsChanged");
}

void View::setAvailableSlots(int value) {
  dispatch::assignNotifying(*this, availableSlots_, value, "availableSlotsChanged");
}

// No comparison here, so writing the same uid again still makes QML read the property anew.
void View::setQuenletUid(const std::string& value) {
  // Stored before the signal, so a handler that reads the property back gets the new value.
  quenletUid_ = value;
  emitSignal("quenletUidChanged");
}

void View::setKeyUid(const std::string& value) {
  keyUid_ = value;
  emitSignal("keyUidChanged");
}

void View::setCardMetadataName(const std::string& value) {
  cardMetadataName_ = value;
  emitSignal("cardMetadataNameChanged");
}

// The text is kept as given, without being parsed or checked; until the first call the property
// reads as an empty JSON array.
void View::setCardMetadataWalletAccountsJson(const std::string& value) {
  cardMetadataWalletAccountsJson_ = value;
  emitSignal("cardMetadataWalletAccountsJsonChanged");
}

// The first call creates the model and its variant; later calls only replace the rows, so QML
// keeps one model object throughout. Before that first call the property holds a default variant.
void View::setKeyPairModelItems(std::vector<std::shared_ptr<shared::KeyPairItem>> items) {
  if (!keyPairModel_) {
    keyPairModel_ = shared::newKeyPairModel();
    keyPairModelVariant_ = dispatch::QVariant(*keyPairModel_);
  }
  // The vector was taken by value and is moved on, so it must not be read after this line.
  keyPairModel_->setItems(std::move(items));
  // Needed beyond the model's own reset, because on the first call the property itself changes
  // from an empty variant to the model.
  emitSignal("keyPairModelChanged");
}

}  // namespace modules::quenlet_management
