#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "dispatch/qvariant.h"
#include "modules/main/profile_section/devices/io_interface.h"
#include "modules/main/profile_section/devices/model.h"
#include "modules/shared/screen.h"

namespace modules::main::profile_section::devices {

// The devices screen as QML sees it ("View", the section's "devicesModule"): the device list
// (always the same model), the loading state, and the local pairing shown, which is the devices
// service's own live status once one arrived. UI thread only.
class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  explicit View(ModuleInterface& delegate);
  void release() override;

  Model& model() { return model_.view(); }
  dispatch::QVariant getModel() { return model_.variant().copy(); }
  bool getIsDeviceSetup();
  bool getDevicesLoading() const { return devicesLoading_; }
  bool getDevicesLoadingError() const { return devicesLoadingError_; }
  // Each announces only a change.
  void setDevicesLoading(bool value);
  void setDevicesLoadingError(bool value);

  std::int64_t getLocalPairingState() const;
  std::string getLocalPairingError() const { return localPairingStatus_->error; }
  std::string getLocalPairingInstallationId() const;
  std::string getLocalPairingInstallationName() const;
  std::string getLocalPairingInstallationDeviceType() const;
  void setLocalPairingStatus(std::shared_ptr<LocalPairingStatus> status);

  // The module's answer, and the row changed only when it is empty.
  std::string pairDevice(const std::string& installationId);
  std::string unpairDevice(const std::string& installationId);
  std::string deleteDevice(const std::string& installationId);

 private:
  shared::OwnedView<Model> model_;
  bool devicesLoading_ = false;
  bool devicesLoadingError_ = false;
  std::shared_ptr<LocalPairingStatus> localPairingStatus_;
};

}  // namespace modules::main::profile_section::devices
