#pragma once

#include "modules/main/profile_section/communities/io_interface.h"
#include "modules/shared/screen.h"

namespace modules::main::profile_section::communities {

// The communities screen as QML sees it ("View", the section's "communitiesModule"): two
// actions and nothing to show; what follows them reaches QML through the community service's
// events. UI thread only.
class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  using ScreenView::ScreenView;
};

}  // namespace modules::main::profile_section::communities
