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

  // The module its slots call.
  ModuleInterface& delegate() const { return delegate_; }

  const dispatch::QVariant& getKeyPairModel() const { return keyPairModelVariant_; }
  // The capacities as QML's int.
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
