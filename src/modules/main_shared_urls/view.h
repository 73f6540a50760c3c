#pragma once

#include "modules/main_shared_urls/io_interface.h"
#include "modules/shared/screen.h"

namespace modules::main_shared_urls {

// What a share link of the product describes, as QML sees it ("View", published as
// "sharedUrlsModule"): three slots, each one part of the link as compact JSON. UI thread only.
class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  using ScreenView::ScreenView;
};

}  // namespace modules::main_shared_urls
