#pragma once

#include <memory>

#include "backend/event_emitter.h"
#include "modules/main/browser_section/bookmarks/controller.h"
#include "modules/main/browser_section/bookmarks/io_interface.h"
#include "modules/main/browser_section/bookmarks/view.h"
#include "modules/main/browser_section/io_interface.h"
#include "modules/shared/screen.h"

namespace modules::main::browser_section::bookmarks {

// The browser's bookmarks: publishes its view as "bookmarkModule" and reports to the browser
// section once the view has loaded. UI thread only.
class Module : public shared::LeafScreenModule<ModuleInterface, View> {
 public:
  Module(browser_section::ModuleInterface& delegate, const Services& services)
      : delegate_(delegate), controller_(*this, services) {}

  void load() override {
    publish("bookmarkModule");
    loadView();
  }

 private:
  void didLoad() override { delegate_.bookmarkDidLoad(); }

  browser_section::ModuleInterface& delegate_;
  Controller controller_;
};

}  // namespace modules::main::browser_section::bookmarks
