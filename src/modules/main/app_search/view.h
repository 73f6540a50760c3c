#pragma once

#include "modules/main/app_search/io_interface.h"
#include "modules/shared/screen.h"

namespace modules::main::app_search {

// The app search as QML sees it ("View"; QML reaches it through the main view). UI thread only.
class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  using ScreenView::ScreenView;
};

}  // namespace modules::main::app_search
