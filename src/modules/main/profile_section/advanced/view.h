#pragma once

#include "modules/main/profile_section/advanced/io_interface.h"
#include "modules/shared/screen.h"

namespace modules::main::profile_section::advanced {

// The advanced settings screen as QML sees it ("View", the section's "advancedModule"): node
// and diagnostics options, read from the services at every ask. Holds nothing of its own. UI
// thread only.
class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  using ScreenView::ScreenView;
};

}  // namespace modules::main::profile_section::advanced
