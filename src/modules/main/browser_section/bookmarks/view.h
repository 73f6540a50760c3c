#pragma once

#include "modules/main/browser_section/bookmarks/io_interface.h"
#include "modules/shared/screen.h"

namespace modules::main::browser_section::bookmarks {

// The browser's bookmarks, as QML sees them ("View", published as "bookmarkModule"). UI thread
// only.
class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  using ScreenView::ScreenView;
};

}  // namespace modules::main::browser_section::bookmarks
