#pragma once

#include "modules/main/browser_section/current_account/io_interface.h"
#include "modules/shared/screen.h"

namespace modules::main::browser_section::current_account {

// The wallet account the browser uses, as QML sees it ("View", published as
// "browserSectionCurrentAccount"). UI thread only.
class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  using ScreenView::ScreenView;
};

}  // namespace modules::main::browser_section::current_account
