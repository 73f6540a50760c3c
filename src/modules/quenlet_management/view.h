#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dispatch/qobject_base.h"
#include "dispatch/qvariant.h"
#include "modules/quenlet_management/io_interface.h"
#include "modules/shared/keypair_model.h"

namespace modules::quenlet_management {

// One card-management instance as QML sees it ("View"): the card as its last status event
// reported it, the card's metadata, the key pairs that can go onto a card, one key pair resolved
// on request, and a success and an error signal per card flow. Slots hand over to the module;
// the module writes the fields through the setters below. UI thread only.
class View : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  explicit View(ModuleInterface& delegate) : delegate_(delegate) {}

  void setup() override;
  // The key pair item and its variant, then the model and its variant, then the view.
  void release() override;

  // Slots that hand over to the module.
  void stopQuenletAction() { delegate_.stopQuenletAction(); }
  void startGetMetadata(const std::string& pin) { delegate_.startGetMetadata(pin); }
  void startFactoryReset(const std::string& quenletUid) { delegate_.startFactoryReset(quenletUid); }
  void startChangeQuenletPIN(const std::string& currentPin, const std::string& newPin) {
    delegate_.startChangeQuenletPIN(currentPin, newPin);
  }
  void startChangeQuenletPUK(const std::string& currentPin, const std::string& newPuk) {
    delegate_.startChangeQuenletPUK(currentPin, newPuk);
  }
  void startRenameQuenlet(const std::string& currentPin, const std::string& newName,
                          const std::string& metadataAccountsJson) {
    delegate_.startRenameQuenlet(currentPin, newName, metadataAccountsJson);
  }
  void startUnblockQuenletUsingPuk(const std::string& newPin, const std::string& puk) {
    delegate_.startUnblockQuenletUsingPuk(newPin, puk);
  }
  void startUnblockQuenletUsingRecoveryPhrase(const std::string& newPin,
                                              const std::string& seedPhrase,
                                              const std::string& metadataName,
                                              const std::string& metadataAccountsJson) {
    delegate_.startUnblockQuenletUsingRecoveryPhrase(newPin, seedPhrase, metadataName,
                                                     metadataAccountsJson);
  }
  void startAsyncLogin(const std::string& keyUid, const std::string& pin, bool generateXPub) {
    delegate_.startAsyncLogin(keyUid, pin, generateXPub);
  }
  const dispatch::QVariant& getKeyPairModel() const { return keyPairModelVariant_; }
  void populateKeyPairModel() { delegate_.populateKeyPairModel(); }
  std::string getKeyUidForSeedPhrase(const std::string& seedPhrase) {
    return delegate_.getKeyUidForSeedPhrase(seedPhrase);
  }
  bool isKnownKeyUid(const std::string& keyUid) { return delegate_.isKnownKeyUid(keyUid); }
  bool isKeypairMigratedToColdWallet(const std::string& keyUid) {
    return delegate_.isKeypairMigratedToColdWallet(keyUid);
  }
  std::string getKeyPairNameForKeyUid(const std::string& keyUid) {
    return delegate_.getKeyPairNameForKeyUid(keyUid);
  }
  std::string getKeyPairAccountPathsJsonForKeyUid(const std::string& keyUid) {
    return delegate_.getKeyPairAccountPathsJsonForKeyUid(keyUid);
  }
  void startImportingKeyPair(const std::string& pin, const std::string& seedPhrase,
                             const std::string& metadataName, const std::string& metadataAccounts) {
    delegate_.startImportingKeyPair(pin, seedPhrase, metadataName, metadataAccounts);
  }
  std::string generateMnemonic() { return delegate_.generateMnemonic(); }
  void startMigratingNonProfileKeypairToQuenlet(const std::string& password, const std::string& pin,
                                                const std::string& seedPhrase) {
    delegate_.startMigratingNonProfileKeypairToQuenlet(password, pin, seedPhrase);
  }
  bool isMnemonicBackedUp() { return delegate_.isMnemonicBackedUp(); }
  std::string getMnemonic() { return delegate_.getMnemonic(); }
  void startMigratingProfileKeypairToQuenlet(const std::string& password, const std::string& pin,
                                             const std::string& seedPhrase) {
    delegate_.startMigratingProfileKeypairToQuenlet(password, pin, seedPhrase);
  }
  void startAddingKeyPairToMirvokFromQuenlet(const std::string& pin, const std::string& keyUid,
                                             const std::string& metadataName,
                                             const std::string& metadataAccounts) {
    delegate_.startAddingKeyPairToMirvokFromQuenlet(pin, keyUid, metadataName, metadataAccounts);
  }
  void startStopUsingQuenletForKeyPair(const std::string& keyUid, const std::string& seedPhrase,
                                       const std::string& newPassword) {
    delegate_.startStopUsingQuenletForKeyPair(keyUid, seedPhrase, newPassword);
  }
  void startStopUsingQuenletForProfileKeyPair(const std::string& seedPhrase,
                                              const std::string& newPassword) {
    delegate_.startStopUsingQuenletForProfileKeyPair(seedPhrase, newPassword);
  }
  int remainingKeypairCapacity() { return static_cast<int>(delegate_.remainingKeypairCapacity()); }
  int remainingAccountCapacity() { return static_cast<int>(delegate_.remainingAccountCapacity()); }
  const dispatch::QVariant& getKeyPairItem() const { return keyPairItemVariant_; }
  // Refills the bound item with the key pair, or with the empty key pair when there is none.
  void resolveKeyPairItemForKeyUid(const std::string& keyUid);

  std::string getQuenletState() const { return quenletState_; }
  bool getQuenletStatusAvailable() const { return quenletStatusAvailable_; }
  int getRemainingPinAttempts() const { return remainingPinAttempts_; }
  int getRemainingPukAttempts() const { return remainingPukAttempts_; }
  int getAvailableSlots() const { return availableSlots_; }
  std::string getQuenletUid() const { return quenletUid_; }
  std::string getKeyUid() const { return keyUid_; }
  std::string getCardMetadataName() const { return cardMetadataName_; }
  std::string getCardMetadataWalletAccountsJson() const { return cardMetadataWalletAccountsJson_; }

  // Setters of the module: these five emit only on a change...
  void setQuenletState(const std::string& value);
  void setQuenletStatusAvailable(bool value);
  void setRemainingPinAttempts(int value);
  void setRemainingPukAttempts(int value);
  void setAvailableSlots(int value);
  // ...these four on every call.
  void setQuenletUid(const std::string& value);
  void setKeyUid(const std::string& value);
  void setCardMetadataName(const std::string& value);
  void setCardMetadataWalletAccountsJson(const std::string& value);
  // Creates the model (and its variant) on first use, resets its rows, emits keyPairModelChanged.
  void setKeyPairModelItems(std::vector<std::shared_ptr<shared::KeyPairItem>> items);

  const std::shared_ptr<shared::KeyPairModel>& keyPairModel() const { return keyPairModel_; }
  const std::shared_ptr<shared::KeyPairItem>& keyPairItem() const { return keyPairItem_; }

 private:
  ModuleInterface& delegate_;
  std::string quenletState_;
  bool quenletStatusAvailable_ = false;
  int remainingPinAttempts_ = 0;
  int remainingPukAttempts_ = 0;
  int availableSlots_ = 0;
  std::string quenletUid_;
  std::string keyUid_;
  std::string cardMetadataName_;
  std::string cardMetadataWalletAccountsJson_ = "[]";
  std::shared_ptr<shared::KeyPairModel> keyPairModel_;
  dispatch::QVariant keyPairModelVariant_;
  std::shared_ptr<shared::KeyPairItem> keyPairItem_;
  dispatch::QVariant keyPairItemVariant_;
};

}  // namespace modules::quenlet_management
