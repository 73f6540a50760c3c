#pragma once

#include <memory>
#include <string>
#include <vector>

#include "modules/main/profile_section/devices/controller.h"
#include "modules/main/profile_section/devices/io_interface.h"
#include "modules/main/profile_section/devices/view.h"
#include "modules/main/profile_section/io_interface.h"
#include "modules/shared/screen.h"
#include "modules/shared/services.h"

namespace modules::main::profile_section::devices {

// The devices screen of the settings section: the profile's installations kept current from the
// devices service's events, naming, pairing, unpairing and deleting them, and setting up
// another device in two steps (the user proves the password first). A load that succeeds clears
// an earlier load's error. UI thread only.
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

  void updateOrAddDevice(const std::shared_ptr<InstallationDto>& installation) override;
  void updateInstallationName(const std::string& installationId, const std::string& name) override {
    view_->model().updateItemName(installationId, name);
  }
  std::string getMyInstallationId() override { return controller_.getMyInstallationId(); }
  void onDevicesLoaded(const std::vector<std::shared_ptr<InstallationDto>>& devices) override;
  void onDevicesLoadingErrored() override;
  void loadDevices() override;
  void setInstallationName(const std::string& installationId, const std::string& name) override {
    controller_.setInstallationName(installationId, name);
  }
  void syncAllDevices() override { controller_.syncAllDevices(); }
  void advertise() override { controller_.advertise(); }
  void generateConnectionStringAndRunSetupSyncingPopup(bool messageSyncingEnabled) override;
  void onUserAuthenticated(const std::string& password, const std::string& pin,
                           const std::string& keyUid, const std::string& chatPrivateKey) override;
  std::string validateConnectionString(const std::string& connectionString) override {
    return controller_.validateConnectionString(connectionString);
  }
  void inputConnectionStringForBootstrapping(const std::string& connectionString) override {
    controller_.inputConnectionStringForBootstrapping(connectionString);
  }
  void onLocalPairingStatusUpdate(const std::shared_ptr<LocalPairingStatus>& status) override {
    view_->setLocalPairingStatus(status);
  }
  std::string pairDevice(const std::string& installationId) override {
    return controller_.pairDevice(installationId);
  }
  std::string unpairDevice(const std::string& installationId) override {
    return controller_.unpairDevice(installationId);
  }
  std::string deleteDevice(const std::string& installationId) override {
    return controller_.deleteDevice(installationId);
  }

 private:
  void didLoad() override { delegate_.devicesModuleDidLoad(); }
  DeviceItem itemOf(const std::shared_ptr<InstallationDto>& installation);

  profile_section::ModuleInterface& delegate_;
  Controller controller_;
  // The choice made for the device being set up, kept between the two steps.
  bool messageSyncingEnabled_ = false;
};

}  // namespace modules::main::profile_section::devices
