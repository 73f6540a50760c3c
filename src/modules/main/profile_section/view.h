#pragma once

#include "modules/main/profile_section/io_interface.h"
#include "modules/shared/screen.h"

namespace modules::main::profile_section {

// The one object through which QML reaches every settings screen ("profileSectionModule"):
// each property is a screen's view variant, asked of the section's module at every read, so
// two reads give the same view. Holds nothing of its own. UI thread only.
class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  using ScreenView::ScreenView;
};

}  // namespace modules::main::profile_section
