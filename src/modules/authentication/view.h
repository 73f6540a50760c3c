#pragma once

#include <string>

#include "modules/authentication/io_interface.h"
#include "modules/shared/popup_module.h"

namespace modules::authentication {

// The authentication popup as QML sees it ("View"): the password check at once, or the card's
// export of the profile's encryption key (and chat key) later as `quenletAuthSuccess` or
// `quenletAuthError`. UI thread only.
class View : public shared::PopupView {
  MIRVOK_QOBJECT

 public:
  explicit View(ModuleInterface& delegate) : delegate_(delegate) {}

  bool verifyPassword(const std::string& password) { return delegate_.verifyPassword(password); }
  bool isKeypairMigratedToColdWallet(const std::string& keyUid) {
    return delegate_.isKeypairMigratedToColdWallet(keyUid);
  }
  void buildKeyPairForProcessing(const std::string& keyUid) {
    delegate_.buildKeyPairForProcessing(keyUid);
  }
  void startQuenletAuthentication(const std::string& keyUid, const std::string& pin,
                                  bool exportChatKey) {
    delegate_.startQuenletAuthentication(keyUid, pin, exportChatKey);
  }
  void stopQuenletAuthentication() { delegate_.stopQuenletAuthentication(); }

 private:
  ModuleInterface& delegate_;
};

}  // namespace modules::authentication
