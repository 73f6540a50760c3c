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

  // The module its slots call.
  ModuleInterface& delegate() const { return delegate_; }

 private:
  ModuleInterface& delegate_;
};

}  // namespace modules::signing
