#pragma once

#include <memory>

#include "backend/event_emitter.h"
#include "modules/main/browser_section/current_account/controller.h"
#include "modules/main/browser_section/current_account/io_interface.h"
#include "modules/main/browser_section/current_account/view.h"
#include "modules/main/browser_section/io_interface.h"
#include "modules/shared/screen.h"

namespace modules::main::browser_section::current_account {

// The wallet account the browser uses: publishes its view as "browserSectionCurrentAccount"
// and counts as loaded once the view has; it sends no report. Choosing the account joins it
// with the wallet accounts. UI thread only.
class Module : public shared::LeafScreenModule<ModuleInterface, View> {
 public:
  Module(browser_section::ModuleInterface& delegate, const Services& services)
      : delegate_(delegate), controller_(*this, services) {}

  void load() override {
    publish("browserSectionCurrentAccount");
    loadView();
  }

 private:
  [[maybe_unused]] browser_section::ModuleInterface& delegate_;
  Controller controller_;
};

}  // namespace modules::main::browser_section::current_account
