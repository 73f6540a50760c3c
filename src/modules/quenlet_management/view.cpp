#include "modules/quenlet_management/view.h"

#include <utility>

#include "dispatch/class_builder.h"

namespace modules::quenlet_management {

namespace {

using dispatch::MetaType;
using dispatch::PropertyDefinition;

std::shared_ptr<shared::KeyPairItem> emptyKeyPairItem() {
  return shared::newKeyPairItem("", "", "", "", shared::KeyPairType::Unknown, "", 0, false, "");
}

}  // namespace

const dispatch::ClassInfo& View::staticClassInfo() {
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
          .slot("stopQuenletAction", &View::stopQuenletAction)
          .slot("startGetMetadata", &View::startGetMetadata, {"pin"})
          .slot("startFactoryReset", &View::startFactoryReset, {"quenletUid"})
          .slot("startChangeQuenletPIN", &View::startChangeQuenletPIN, {"currentPin", "newPin"})
          .slot("startChangeQuenletPUK", &View::startChangeQuenletPUK, {"currentPin", "newPuk"})
          .slot("startRenameQuenlet", &View::startRenameQuenlet,
                {"currentPin", "newName", "metadataAccountsJson"})
          .slot("startUnblockQuenletUsingPuk", &View::startUnblockQuenletUsingPuk,
                {"newPin", "puk"})
          .slot("startUnblockQuenletUsingRecoveryPhrase",
                &View::startUnblockQuenletUsingRecoveryPhrase,
                {"newPin", "seedPhrase", "metadataName", "metadataAccountsJson"})
          .slot("startAsyncLogin", &View::startAsyncLogin, {"keyUid", "pin", "generateXPub"})
          .slot("getKeyPairModel", &View::getKeyPairModel)
          .slot("populateKeyPairModel", &View::populateKeyPairModel)
          .slot("getKeyUidForSeedPhrase", &View::getKeyUidForSeedPhrase, {"seedPhrase"})
          .slot("isKnownKeyUid", &View::isKnownKeyUid, {"keyUid"})
          .slot("isKeypairMigratedToColdWallet", &View::isKeypairMigratedToColdWallet, {"keyUid"})
          .slot("getKeyPairNameForKeyUid", &View::getKeyPairNameForKeyUid, {"keyUid"})
          .slot("getKeyPairAccountPathsJsonForKeyUid", &View::getKeyPairAccountPathsJsonForKeyUid,
                {"keyUid"})
          .slot("startImportingKeyPair", &View::startImportingKeyPair,
                {"pin", "seedPhrase", "metadataName", "metadataAccounts"})
          .slot("generateMnemonic", &View::generateMnemonic)
          .slot("startMigratingNonProfileKeypairToQuenlet",
                &View::startMigratingNonProfileKeypairToQuenlet, {"password", "pin", "seedPhrase"})
          .slot("isMnemonicBackedUp", &View::isMnemonicBackedUp)
          .slot("getMnemonic", &View::getMnemonic)
          .slot("startMigratingProfileKeypairToQuenlet",
                &View::startMigratingProfileKeypairToQuenlet, {"password", "pin", "seedPhrase"})
          .slot("startAddingKeyPairToMirvokFromQuenlet",
                &View::startAddingKeyPairToMirvokFromQuenlet,
                {"pin", "keyUid", "metadataName", "metadataAccounts"})
          .slot("startStopUsingQuenletForKeyPair", &View::startStopUsingQuenletForKeyPair,
                {"keyUid", "seedPhrase", "newPassword"})
          .slot("startStopUsingQuenletForProfileKeyPair",
                &View::startStopUsingQuenletForProfileKeyPair, {"seedPhrase", "newPassword"})
          .slot("remainingKeypairCapacity", &View::remainingKeypairCapacity)
          .slot("remainingAccountCapacity", &View::remainingAccountCapacity)
          .slot("getKeyPairItem", &View::getKeyPairItem)
          .slot("resolveKeyPairItemForKeyUid", &View::resolveKeyPairItemForKeyUid, {"keyUid"})
          .slot("getQuenletState", &View::getQuenletState)
          .slot("getQuenletStatusAvailable", &View::getQuenletStatusAvailable)
          .slot("getRemainingPinAttempts", &View::getRemainingPinAttempts)
          .slot("getRemainingPukAttempts", &View::getRemainingPukAttempts)
          .slot("getAvailableSlots", &View::getAvailableSlots)
          .slot("getQuenletUid", &View::getQuenletUid)
          .slot("getKeyUid", &View::getKeyUid)
          .slot("getCardMetadataName", &View::getCardMetadataName)
          .slot("getCardMetadataWalletAccountsJson", &View::getCardMetadataWalletAccountsJson)
          .property(PropertyDefinition{"keyPairModel", MetaType::QVariant, "getKeyPairModel", "",
                                       "keyPairModelChanged"})
          .property(PropertyDefinition{"keyPairItem", MetaType::QVariant, "getKeyPairItem", "",
                                       "notifyKeyPairItemChanged"})
          .property(PropertyDefinition{"quenletState", MetaType::QString, "getQuenletState", "",
                                       "quenletStateChanged"})
          .property(PropertyDefinition{"quenletStatusAvailable", MetaType::Bool,
                                       "getQuenletStatusAvailable", "",
                                       "quenletStatusAvailableChanged"})
          .property(PropertyDefinition{"remainingPinAttempts", MetaType::Int,
                                       "getRemainingPinAttempts", "",
                                       "remainingPinAttemptsChanged"})
          .property(PropertyDefinition{"remainingPukAttempts", MetaType::Int,
                                       "getRemainingPukAttempts", "",
                                       "remainingPukAttemptsChanged"})
          .property(PropertyDefinition{"availableSlots", MetaType::Int, "getAvailableSlots", "",
                                       "availableSlotsChanged"})
          .property(PropertyDefinition{"quenletUid", MetaType::QString, "getQuenletUid", "",
                                       "quenletUidChanged"})
          .property(
              PropertyDefinition{"keyUid", MetaType::QString, "getKeyUid", "", "keyUidChanged"})
          .property(PropertyDefinition{"cardMetadataName", MetaType::QString, "getCardMetadataName",
                                       "", "cardMetadataNameChanged"})
          .property(PropertyDefinition{"cardMetadataWalletAccountsJson", MetaType::QString,
                                       "getCardMetadataWalletAccountsJson", "",
                                       "cardMetadataWalletAccountsJsonChanged"})
          .build();
  return info;
}

void View::setup() {
  QObjectBase::setup();
  keyPairItem_ = emptyKeyPairItem();
  keyPairItemVariant_ = dispatch::QVariant(*keyPairItem_);
}

void View::release() {
  if (keyPairItem_) keyPairItem_->release();
  keyPairItemVariant_ = dispatch::QVariant();
  if (keyPairModel_) keyPairModel_->release();
  keyPairModelVariant_ = dispatch::QVariant();
  QObjectBase::release();
}

void View::resolveKeyPairItemForKeyUid(const std::string& keyUid) {
  auto item = delegate_.getKeyPairItemForKeyUid(keyUid);
  if (!item) item = emptyKeyPairItem();
  keyPairItem_->setItem(*item);
  // The fresh item was only a source; the bound one now holds its accounts.
  item->release();
  emitSignal("notifyKeyPairItemChanged");
}

void View::setQuenletState(const std::string& value) {
  dispatch::assignNotifying(*this, quenletState_, value, "quenletStateChanged");
}

void View::setQuenletStatusAvailable(bool value) {
  dispatch::assignNotifying(*this, quenletStatusAvailable_, value, "quenletStatusAvailableChanged");
}

void View::setRemainingPinAttempts(int value) {
  dispatch::assignNotifying(*this, remainingPinAttempts_, value, "remainingPinAttemptsChanged");
}

void View::setRemainingPukAttempts(int value) {
  dispatch::assignNotifying(*this, remainingPukAttempts_, value, "remainingPukAttemptsChanged");
}

void View::setAvailableSlots(int value) {
  dispatch::assignNotifying(*this, availableSlots_, value, "availableSlotsChanged");
}

void View::setQuenletUid(const std::string& value) {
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

void View::setCardMetadataWalletAccountsJson(const std::string& value) {
  cardMetadataWalletAccountsJson_ = value;
  emitSignal("cardMetadataWalletAccountsJsonChanged");
}

void View::setKeyPairModelItems(std::vector<std::shared_ptr<shared::KeyPairItem>> items) {
  if (!keyPairModel_) {
    keyPairModel_ = shared::newKeyPairModel();
    keyPairModelVariant_ = dispatch::QVariant(*keyPairModel_);
  }
  keyPairModel_->setItems(std::move(items));
  emitSignal("keyPairModelChanged");
}

}  // namespace modules::quenlet_management
