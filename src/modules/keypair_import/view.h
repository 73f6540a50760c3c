#pragma once

// The popup's QObject ("View"), which QML reaches through its owner's view. For now it only
// closes the popup. UI thread only.

#include "modules/keypair_import/io_interface.h"
#include "modules/shared/screen.h"

namespace modules::keypair_import {

class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  using ScreenView::ScreenView;
};

}  // namespace modules::keypair_import
