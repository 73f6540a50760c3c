#pragma once

#include "modules/main_market/io_interface.h"
#include "modules/shared/screen.h"

namespace modules::main_market {

// The market section's token leaderboard, as QML sees it ("View", published as "marketSection"). UI
// thread only.
class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  using ScreenView::ScreenView;
};

}  // namespace modules::main_market
