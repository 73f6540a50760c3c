#pragma once

#include "modules/main/gifs/io_interface.h"
#include "modules/shared/screen.h"

namespace modules::main::gifs {

// The GIF picker as QML sees it ("View", published as "gifsModule"). UI thread only.
class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  using ScreenView::ScreenView;
};

}  // namespace modules::main::gifs
