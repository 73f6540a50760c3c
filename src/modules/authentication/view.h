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

  // The module its slots call.
  ModuleInterface& delegate() const { return delegate_; }

 private:
  ModuleInterface& delegate_;
};

}  // namespace modules::authentication
