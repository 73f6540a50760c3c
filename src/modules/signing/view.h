#pragma once

#include <string>

#include "modules/shared/popup_module.h"
#include "modules/signing/io_interface.h"

namespace modules::signing {

// The signing popup as QML sees it ("View"): a hash signed with the password at once, or by
// the card later as `quenletSignSuccess` or `quenletSignError`. UI thread only.
class View : public shared::PopupView {
  MIRVOK_QOBJECT

 public:
  explicit View(ModuleInterface& delegate) : delegate_(delegate) {}

  bool verifyPassword(const std::string& password) { return delegate_.verifyPassword(password); }
  std::string signMessage(const std::string& address, const std::string& password,
                          const std::string& txHash) {
    return delegate_.signMessage(address, password, txHash);
  }
  bool isKeypairMigratedToColdWallet(const std::string& keyUid) {
    return delegate_.isKeypairMigratedToColdWallet(keyUid);
  }
  std::string getAccountNameByAddress(const std::string& address) {
    return delegate_.getAccountNameByAddress(address);
  }
  void buildKeyPairForProcessing(const std::string& keyUid) {
    delegate_.buildKeyPairForProcessing(keyUid);
  }
  void startQuenletSigning(const std::string& keyUid, const std::string& pin,
                           const std::string& txHash, const std::string& path) {
    delegate_.startQuenletSigning(keyUid, pin, txHash, path);
  }
  void stopQuenletSigning() { delegate_.stopQuenletSigning(); }

 private:
  ModuleInterface& delegate_;
};

}  // namespace modules::signing
