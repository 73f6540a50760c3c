#pragma once

#include <string>

#include "modules/main/profile_section/about/controller.h"
#include "modules/main/profile_section/about/io_interface.h"
#include "modules/main/profile_section/about/view.h"
#include "modules/main/profile_section/io_interface.h"
#include "modules/shared/screen.h"
#include "modules/shared/services.h"

namespace modules::main::profile_section::about {

// The about page of the settings section: its view is published on its own, as "aboutModule"
// (by the section, once it has published itself). The build's texts need no backend call. UI
// thread only.
class Module : public shared::LeafScreenModule<ModuleInterface, View> {
 public:
  Module(profile_section::ModuleInterface& delegate, const shared::Services& services);

  void publishView() { publish("aboutModule"); }
  // The view reports first, then the controller listens.
  void load() override {
    loadView();
    controller_.init();
  }
  void release() override {
    controller_.release();
    LeafScreenModule::release();
  }

  std::string getAppVersion() override;
  std::string getGitCommit() override;
  std::string getNodeVersion() override { return controller_.getNodeVersion(); }
  std::string getMirvokCoreVersion() override;
  void versionFetched(bool available, const std::string& version, const std::string& url) override {
    view_->versionFetched(available, version, url);
  }
  void checkForUpdates() override { controller_.checkForUpdates(); }

 private:
  void didLoad() override { delegate_.aboutModuleDidLoad(); }

  profile_section::ModuleInterface& delegate_;
  Controller controller_;
};

}  // namespace modules::main::profile_section::about
