#pragma once

#include "modules/main/browser_section/io_interface.h"
#include "modules/shared/screen.h"

namespace modules::main::browser_section {

// The browser section's QObject ("View", published as "browserSection"). UI thread only.
class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  using ScreenView::ScreenView;
};

}  // namespace modules::main::browser_section
