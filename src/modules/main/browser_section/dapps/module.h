#pragma once

#include <memory>

#include "modules/main/browser_section/dapps/controller.h"
#include "modules/main/browser_section/dapps/io_interface.h"
#include "modules/main/browser_section/dapps/view.h"
#include "modules/main/browser_section/io_interface.h"
#include "modules/shared/screen.h"

namespace modules::main::browser_section::dapps {

// The dApps that hold permissions in the browser: publishes its view as
// "dappPermissionsModule" and reports to the browser section once the view has loaded. UI
// thread only.
class Module : public shared::LeafScreenModule<ModuleInterface, View> {
 public:
  Module(browser_section::ModuleInterface& delegate, const Services& services)
      : delegate_(delegate), controller_(*this, services) {}

  void load() override {
    publish("dappPermissionsModule");
    loadView();
  }

 private:
  void didLoad() override { delegate_.dappsDidLoad(); }

  browser_section::ModuleInterface& delegate_;
  Controller controller_;
};

}  // namespace modules::main::browser_section::dapps
