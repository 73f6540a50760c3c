#pragma once

// The popup's QObject ("View"), which QML reaches through its owner's view. For now it only
// closes the popup. UI thread only.

#include "modules/shared/screen.h"
#include "modules/wallet_add_account/io_interface.h"

namespace modules::wallet_add_account {

class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  using ScreenView::ScreenView;
};

}  // namespace modules::wallet_add_account
