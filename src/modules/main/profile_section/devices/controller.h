#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "backend/subscriptions.h"
#include "modules/main/profile_section/devices/io_interface.h"
#include "modules/shared/services.h"

namespace modules::main::profile_section::devices {

// Hands the devices screen's requests to the devices service and its five events to the module
// (a key-pair sync's pairing steps are not this screen's); the handlers are dropped at release.
// The password and chat key of a pairing pass through here and are never logged.
class Controller {
 public:
  Controller(ModuleInterface& delegate, const shared::Services& services);

  void init();
  void release() { subscriptions_.clear(); }

  std::string getMyInstallationId() const;
  void loadDevices();
  void setInstallationName(std::string_view installationId, std::string_view name);
  // Failures are logged, not raised.
  void syncAllDevices();
  void advertise();
  // `password` as typed: the service hashes it unless the profile lives on a smart card.
  std::string getConnectionStringForBootstrappingAnotherDevice(std::string_view password,
                                                               std::string_view chatKey,
                                                               bool messageSyncingEnabled);
  std::string validateConnectionString(std::string_view connectionString);
  void inputConnectionStringForBootstrapping(std::string_view connectionString);
  std::string pairDevice(std::string_view installationId);
  std::string unpairDevice(std::string_view installationId);
  std::string deleteDevice(std::string_view installationId);

 private:
  ModuleInterface& delegate_;
  std::shared_ptr<services::settings::Service> settingsService_;
  std::shared_ptr<services::devices::Service> devicesService_;
  backend::Subscriptions subscriptions_;
};

}  // namespace modules::main::profile_section::devices
