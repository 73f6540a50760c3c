#pragma once

#include "modules/main/browser_section/dapps/io_interface.h"
#include "modules/shared/screen.h"

namespace modules::main::browser_section::dapps {

// The dApps that hold permissions in the browser, as QML sees them ("View", published as
// "dappPermissionsModule"). UI thread only.
class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  using ScreenView::ScreenView;
};

}  // namespace modules::main::browser_section::dapps
