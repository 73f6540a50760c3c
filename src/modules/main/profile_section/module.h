#pragma once

#include <memory>

#include "modules/main/io_interface.h"
#include "modules/main/profile_section/controller.h"
#include "modules/main/profile_section/io_interface.h"
#include "modules/main/services.h"

namespace modules::main::profile_section {

// The settings section's root: tells the main module once every settings screen has loaded.
// It has no screens of its own to wait for, so it counts as loaded as soon as it loads. UI
// thread only.
class Module : public ModuleInterface {
 public:
  // Its settings screens will take their services from the bundle.
  Module(main::ModuleInterface& delegate, const Services& /*services*/)
      : delegate_(delegate), controller_(*this) {}

  void load() override { checkAllSubmodulesLoaded(); }
  bool isLoaded() override { return moduleLoaded_; }
  void release() override {}

 private:
  // No guard: every run after the screens have loaded reports again.
  void checkAllSubmodulesLoaded() {
    moduleLoaded_ = true;
    delegate_.profileSectionDidLoad();
  }

  main::ModuleInterface& delegate_;
  Controller controller_;
  bool moduleLoaded_ = false;
};

}  // namespace modules::main::profile_section
