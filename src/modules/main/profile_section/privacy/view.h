#pragma once

#include <string>

#include "modules/main/profile_section/privacy/io_interface.h"
#include "modules/shared/screen.h"

namespace modules::main::profile_section::privacy {

// The privacy and security screen as QML sees it ("View", the section's "privacyModule"): the
// password change, the recovery phrase and three switches, every value read again from the
// settings at each ask. Holds nothing of its own. UI thread only.
class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  using ScreenView::ScreenView;
};

}  // namespace modules::main::profile_section::privacy
