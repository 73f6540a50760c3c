#pragma once

#include <string>

#include "modules/main/profile_section/io_interface.h"
#include "modules/main/profile_section/sync/controller.h"
#include "modules/main/profile_section/sync/io_interface.h"
#include "modules/main/profile_section/sync/view.h"
#include "modules/shared/screen.h"
#include "modules/shared/services.h"

namespace modules::main::profile_section::sync {

// The sync screen of the settings section: whether the node uses history servers, and the
// local backup written now (on the UI thread, finished when the slot returns) or imported from
// a file (on a worker, finished by an event). UI thread only.
class Module : public shared::LeafScreenModule<ModuleInterface, View> {
 public:
  Module(profile_section::ModuleInterface& delegate, const shared::Services& services);

  void load() override {
    controller_.init();
    loadView();
  }
  void release() override {
    controller_.release();
    LeafScreenModule::release();
  }

  bool getUseMailservers() override { return controller_.getUseMailservers(); }
  void setUseMailservers(bool value) override;
  void performLocalBackup() override { controller_.performLocalBackup(); }
  void importLocalBackupFile(const std::string& filePath) override {
    controller_.importLocalBackupFile(filePath);
  }
  void onLocalBackupImportCompleted(const std::string& error) override;
  void onBackupCompleted(const std::string& error) override;

 private:
  void didLoad() override { delegate_.syncModuleDidLoad(); }

  profile_section::ModuleInterface& delegate_;
  Controller controller_;
};

}  // namespace modules::main::profile_section::sync
