#pragma once

#include "modules/main/communities/tokens/io_interface.h"
#include "modules/shared/screen.h"

namespace modules::main::communities::tokens {

// The community tokens module as QML sees it ("View", published as "communityTokensModule").
// UI thread only.
class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  using ScreenView::ScreenView;
};

}  // namespace modules::main::communities::tokens
