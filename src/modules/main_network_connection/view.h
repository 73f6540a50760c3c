#pragma once

#include "modules/main_network_connection/io_interface.h"
#include "modules/shared/screen.h"

namespace modules::main_network_connection {

// How well the wallet's data sources are reachable, as QML sees it ("View", published as
// "networkConnectionModule"). UI thread only.
class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  using ScreenView::ScreenView;
};

}  // namespace modules::main_network_connection
