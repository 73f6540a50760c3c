#pragma once

#include "modules/main/communities/io_interface.h"
#include "modules/shared/screen.h"

namespace modules::main::communities {

// The communities screen as QML sees it ("View", published as "communitiesModule"). UI thread
// only.
class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  using ScreenView::ScreenView;
};

}  // namespace modules::main::communities
