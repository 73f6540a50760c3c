#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dispatch/module_interface.h"
#include "services/devices/dto/installation.h"
#include "services/devices/local_pairing.h"

namespace modules::main::profile_section::devices {

using services::devices::InstallationDto;
using services::devices::LocalPairingStatus;

// What the devices screen's view and controller ask of its module. An operation a module does
// not override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  virtual void updateOrAddDevice(const std::shared_ptr<InstallationDto>&) {
    dispatch::noImplementation();
  }
  virtual void updateInstallationName(const std::string&, const std::string&) {
    dispatch::noImplementation();
  }
  virtual std::string getMyInstallationId() { dispatch::noImplementation(); }
  virtual void onDevicesLoaded(const std::vector<std::shared_ptr<InstallationDto>>&) {
    dispatch::noImplementation();
  }
  virtual void onDevicesLoadingErrored() { dispatch::noImplementation(); }
  virtual void loadDevices() { dispatch::noImplementation(); }
  virtual void setInstallationName(const std::string&, const std::string&) {
    dispatch::noImplementation();
  }
  virtual void syncAllDevices() { dispatch::noImplementation(); }
  virtual void advertise() { dispatch::noImplementation(); }
  virtual void generateConnectionStringAndRunSetupSyncingPopup(bool) {
    dispatch::noImplementation();
  }
  // Password, PIN, key uid and chat key, as QML passed them.
  virtual void onUserAuthenticated(const std::string&, const std::string&, const std::string&,
                                   const std::string&) {
    dispatch::noImplementation();
  }
  virtual std::string validateConnectionString(const std::string&) { dispatch::noImplementation(); }
  virtual void inputConnectionStringForBootstrapping(const std::string&) {
    dispatch::noImplementation();
  }
  virtual void onLocalPairingStatusUpdate(const std::shared_ptr<LocalPairingStatus>&) {
    dispatch::noImplementation();
  }
  // Each: empty on success, else the failure's text.
  virtual std::string pairDevice(const std::string&) { dispatch::noImplementation(); }
  virtual std::string unpairDevice(const std::string&) { dispatch::noImplementation(); }
  virtual std::string deleteDevice(const std::string&) { dispatch::noImplementation(); }
};

}  // namespace modules::main::profile_section::devices
