#pragma once

#include <memory>
#include <string_view>

#include "backend/subscriptions.h"
#include "modules/main/profile_section/sync/io_interface.h"
#include "modules/shared/services.h"

namespace modules::main::profile_section::sync {

// Hands the sync screen's requests to the settings, devices and general services and the two
// backup completions to the module; the handlers are dropped at release.
class Controller {
 public:
  Controller(ModuleInterface& delegate, const shared::Services& services);

  void init();
  void release() { subscriptions_.clear(); }

  bool getUseMailservers() const;
  // True when the backend took the change.
  bool setUseMailservers(bool value);
  void performLocalBackup();
  void importLocalBackupFile(std::string_view filePath);

 private:
  ModuleInterface& delegate_;
  std::shared_ptr<services::settings::Service> settingsService_;
  std::shared_ptr<services::node_configuration::Service> nodeConfigurationService_;
  std::shared_ptr<services::general::Service> generalService_;
  std::shared_ptr<services::devices::Service> devicesService_;
  backend::Subscriptions subscriptions_;
};

}  // namespace modules::main::profile_section::sync
