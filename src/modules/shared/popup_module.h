#pragma once

// What the authentication and signing popups share: a view ("View" in QML) that follows the
// card's state and PIN attempts and shows one key pair, the key pair lookups over the wallet
// account store, and the popup's card subscriptions, kept by id and dropped on release so that
// no handler outlives the popup. The main module prepares and destroys them. UI thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/subscriptions.h"
#include "dispatch/class_builder.h"
#include "dispatch/qobject_base.h"
#include "dispatch/qvariant.h"
#include "modules/shared/keypair_model.h"
#include "services/quenlet_v2/dto/quenlet_dto.h"

namespace services::accounts {
class Service;
}
namespace services::wallet_account {
class Service;
}

namespace modules::shared {

class PopupView : public dispatch::QObjectBase {
 public:
  const std::string& getQuenletState() const { return quenletState_; }
  int getRemainingPinAttempts() const { return remainingPinAttempts_; }
  // Empty until a key pair was built.
  dispatch::QVariant getKeyPairForProcessingVariant() const;

  // The card's state text and PIN attempts, each announced only when it changed.
  void updateCardState(const services::quenlet_v2::QuenletEvent& event);
  // Refills the one key pair item QML binds (made on first use), then announces it.
  void showKeyPair(const KeyPairItem& item);
  bool hasKeyPair() const { return keyPairForProcessing_ != nullptr; }
  const KeyPairItem* keyPair() const { return keyPairForProcessing_.get(); }

  // The key pair item, its variant, then the view.
  void release() override;

 private:
  std::string quenletState_;
  int remainingPinAttempts_ = 0;
  std::shared_ptr<KeyPairItem> keyPairForProcessing_;
  dispatch::QVariant keyPairForProcessingVariant_;
};

// The card signals every popup view declares after its own two.
template <class View>
void describeCardSignals(dispatch::ClassBuilder<View>& builder) {
  builder.signal("quenletStateChanged")
      .signal("remainingPinAttemptsChanged")
      .signal("keyPairForProcessingChanged");
}

// The readers and properties every popup view declares after its own slots.
template <class View>
void describeCardReaders(dispatch::ClassBuilder<View>& builder) {
  using dispatch::MetaType;
  using dispatch::PropertyDefinition;
  builder.property("quenletState", &View::getQuenletState, "quenletStateChanged")
      .property("remainingPinAttempts", &View::getRemainingPinAttempts,
                "remainingPinAttemptsChanged")
      .slot("getKeyPairForProcessingVariant", &View::getKeyPairForProcessingVariant)
      .property(PropertyDefinition{"keyPairForProcessing", MetaType::QVariant,
                                   "getKeyPairForProcessingVariant", "",
                                   "keyPairForProcessingChanged"});
}

// The profile password's check by the backend; false without the accounts service.
bool verifyProfilePassword(services::accounts::Service* accounts, const std::string& password);
// Shows the stored key pair of `keyUid` in the view; nothing when it is not stored.
void showStoredKeyPair(PopupView& view, const services::wallet_account::Service* walletAccounts,
                       std::string_view keyUid);

// The stored key pair of `keyUid` (removed or not) is on a card.
bool isKeypairOnCard(const services::wallet_account::Service* walletAccounts,
                     std::string_view keyUid);
// The item of the stored key pair (removed or not); none when it is not stored or cannot be
// built.
std::shared_ptr<KeyPairItem> keyPairItemOf(const services::wallet_account::Service* walletAccounts,
                                           std::string_view keyUid);

// A popup's subscriptions on the bus: each under a fresh id, all dropped by `clear` (and by
// the destructor).
using PopupSubscriptions = backend::Subscriptions;

}  // namespace modules::shared
