#pragma once

#include <string>

#include "modules/main/profile_section/io_interface.h"
#include "modules/main/profile_section/tevu/controller.h"
#include "modules/main/profile_section/tevu/io_interface.h"
#include "modules/main/profile_section/tevu/view.h"
#include "modules/shared/screen.h"
#include "modules/shared/services.h"

namespace modules::main::profile_section::tevu {

// The Tevu screen of the settings section: the history server the node uses now, as the node
// last reported it. UI thread only.
class Module : public shared::LeafScreenModule<ModuleInterface, View> {
 public:
  Module(profile_section::ModuleInterface& delegate, const shared::Services& services)
      : delegate_(delegate), controller_(*this, services) {}

  void load() override {
    controller_.init();
    loadView();
  }
  void release() override {
    controller_.release();
    LeafScreenModule::release();
  }

  void onActiveMailserverChanged(const std::string& nodeId) override {
    view_->setActiveMailserver(nodeId);
  }

 private:
  void didLoad() override { delegate_.tevuModuleDidLoad(); }

  profile_section::ModuleInterface& delegate_;
  Controller controller_;
};

}  // namespace modules::main::profile_section::tevu
