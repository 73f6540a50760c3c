/*
 * Keeps a popup's view in step with card events and the stored key pair it shows, and answers the
 * key pair and password questions around it. A key pair is looked up in the wallet store, built
 * into a temporary item and copied into the one item the view owns. The free functions accept a
 * missing service and then report false or no item.
 */
#include "modules/shared/popup_module.h"

#include <utility>

#include "core/json/string_enum.h"
#include "modules/shared/keypairs.h"
#include "services/accounts/service.h"
#include "services/wallet_account/service.h"

namespace modules::shared {

dispatch::QVariant PopupView::getKeyPairForProcessingVariant() const {
  return keyPairForProcessing_ ? keyPairForProcessingVariant_.copy() : dispatch::QVariant();
}

void PopupView::updateCardState(const services::quenlet_v2::QuenletEvent& event) {
  const std::string state(core::json::enumText(event.stateString));
  // The field is stored before the signal, so a handler that reads the getter sees the new value.
  // The attempts below follow the same order, and as they start at 0, a first event with 0
  // announces nothing.
  if (state != quenletState_) {
    quenletState_ = state;
    emitSignal("quenletStateChanged");
  }
  const int attempts = static_cast<int>(event.quenletStatus.remainingAttemptsPIN);
  if (attempts != remainingPinAttempts_) {
    remainingPinAttempts_ = attempts;
    emitSignal("remainingPinAttemptsChanged");
  }
}

void PopupView::showKeyPair(const KeyPairItem& item) {
  // The item and its variant are made once and refilled afterwards, so QML keeps the same object
  // across key pairs.
  if (!keyPairForProcessing_) {
    keyPairForProcessing_ = newKeyPairItem("", "", "", "", KeyPairType::Unknown, "", 0, false, "");
    keyPairForProcessingVariant_ = dispatch::QVariant(*keyPairForProcessing_);
  }
  keyPairForProcessing_->setItem(item);
  emitSignal("keyPairForProcessingChanged");
}

void PopupView::release() {
  // The item stays with the view, which may be inside one of its handlers right now.
  if (keyPairForProcessing_) keyPairForProcessing_->release();
  keyPairForProcessingVariant_ = dispatch::QVariant();
  QObjectBase::release();
}

bool verifyProfilePassword(services::accounts::Service* accounts, const std::string& password) {
  return accounts != nullptr && accounts->verifyPassword(password);
}

void showStoredKeyPair(PopupView& view, const services::wallet_account::Service* walletAccounts,
                       std::string_view keyUid) {
  auto item = keyPairItemOf(walletAccounts, keyUid);
  // When nothing is found the view goes on showing its earlier key pair, with no signal.
  if (!item) return;
  view.showKeyPair(*item);
  // The built item was only a source: the view's own item holds its accounts now.
  item->release();
}

bool isKeypairOnCard(const services::wallet_account::Service* walletAccounts,
                     std::string_view keyUid) {
  if (walletAccounts == nullptr) return false;
  const auto keypair = walletAccounts->getKeypairByKeyUidFromLocalStore(keyUid);
  // A keypair counts as on a card when its cold wallet type is not empty; an unknown key gives
  // false.
  return keypair != nullptr && !keypair->coldWalletType.empty();
}

std::shared_ptr<KeyPairItem> keyPairItemOf(const services::wallet_account::Service* walletAccounts,
                                           std::string_view keyUid) {
  if (walletAccounts == nullptr) return nullptr;
  const auto keypair = walletAccounts->getKeypairByKeyUidFromLocalStore(keyUid);
  if (keypair == nullptr) return nullptr;
  return buildKeyPairItem(*keypair);
}

}  // namespace modules::shared
