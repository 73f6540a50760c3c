#pragma once

#include <memory>

#include "backend/event_emitter.h"
#include "modules/main/io_interface.h"
#include "modules/main/services.h"
#include "modules/main/stickers/controller.h"
#include "modules/main/stickers/io_interface.h"
#include "modules/main/stickers/view.h"
#include "modules/shared/screen.h"

namespace modules::main::stickers {

// The stickers screen: published as "stickersModule" as soon as it exists; its load stores the
// sticker market's address before the view reports, then tells the main module. UI thread only.
class Module : public shared::LeafScreenModule<ModuleInterface, View> {
 public:
  Module(main::ModuleInterface& delegate, const Services& services)
      : delegate_(delegate), controller_(*this, services) {
    publish("stickersModule");
  }

  void load() override {
    view_->setStickersMarketAddress(controller_.getStickerMarketAddress());
    loadView();
  }

 private:
  void didLoad() override { delegate_.stickersDidLoad(); }

  main::ModuleInterface& delegate_;
  Controller controller_;
};

}  // namespace modules::main::stickers
