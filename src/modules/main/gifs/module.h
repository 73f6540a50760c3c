#pragma once

#include <memory>

#include "backend/event_emitter.h"
#include "modules/main/gifs/controller.h"
#include "modules/main/gifs/io_interface.h"
#include "modules/main/gifs/view.h"
#include "modules/main/io_interface.h"
#include "modules/main/services.h"
#include "modules/shared/screen.h"

namespace modules::main::gifs {

// The GIF picker: publishes its view as "gifsModule" at load and tells the main module once
// the view has loaded. UI thread only.
class Module : public shared::LeafScreenModule<ModuleInterface, View> {
 public:
  Module(main::ModuleInterface& delegate, const Services& services)
      : delegate_(delegate), controller_(*this, services) {}

  void load() override {
    publish("gifsModule");
    loadView();
  }

 private:
  void didLoad() override { delegate_.gifsDidLoad(); }

  main::ModuleInterface& delegate_;
  Controller controller_;
};

}  // namespace modules::main::gifs
