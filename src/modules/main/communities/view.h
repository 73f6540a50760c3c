#pragma once

#include <string_view>

#include "modules/main/communities/io_interface.h"
#include "modules/shared/screen.h"

namespace modules::main::communities {

// The communities screen as QML sees it ("View", published as "communitiesModule"). UI thread
// only.
class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  using ScreenView::ScreenView;

  // QML's "spectateCommunity(communityId)".
  void spectateCommunity(std::string_view communityId) { delegate_.spectateCommunity(communityId); }
};

}  // namespace modules::main::communities
