#pragma once

// The wallet settings as QML sees them ("View"): the accounts screen, its collectibles, the
// key-pair import popup while one is open, and three wallet-wide actions (paired devices, the
// RPC call statistics, refetching the history). It keeps nothing of its own. UI thread only.

#include "modules/main/profile_section/wallet/io_interface.h"
#include "modules/shared/screen.h"

namespace modules::main::profile_section::wallet {

class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  using ScreenView::ScreenView;
};

}  // namespace modules::main::profile_section::wallet
