/*
 * Turns service events into changes of the view's model and flags, and the user's requests into
 * controller calls. Loading raises a flag that either outcome lowers again. Creating a connection
 * string takes two calls: the first stores the message syncing choice and asks for authentication,
 * the second uses that choice and hands the string to QML.
 */
#include "modules/main/profile_section/devices/module.h"

#include "global/user_profile.h"

namespace modules::main::profile_section::devices {

Module::Module(profile_section::ModuleInterface& delegate, const shared::Services& services)
    : delegate_(delegate), controller_(*this, services) {}

DeviceItem Module::itemOf(const std::shared_ptr<InstallationDto>& installation) {
  return DeviceItem{installation, installation->id == getMyInstallationId()};
}

void Module::updateOrAddDevice(const std::shared_ptr<InstallationDto>& installation) {
  auto& model = view_->model();
  // Only a new row needs itemOf(): updateItem() swaps the record and leaves the current device
  // flag alone.
  if (model.findIndexByInstallationId(installation->id) >= 0) {
    model.updateItem(installation);
  } else {
    model.addItem(itemOf(installation));
  }
}

void Module::onDevicesLoaded(const std::vector<std::shared_ptr<InstallationDto>>& devices) {
  std::vector<DeviceItem> items;
  items.reserve(devices.size());
  // Null entries are skipped because itemOf() reads the id, so there may be fewer rows than
  // devices.
  for (const auto& installation : devices)
    if (installation) items.push_back(itemOf(installation));
  view_->model().setItems(std::move(items));
  view_->setDevicesLoading(false);
  // A later good load ends an earlier failure.
  view_->setDevicesLoadingError(false);
  // Comes after setItems(), since the property behind this signal is worked out from the model's
  // rows.
  view_->emitSignal("deviceSetupChanged");
}

void Module::onDevicesLoadingErrored() {
  // The model is not touched, so rows from an earlier load stay.
  view_->setDevicesLoading(false);
  view_->setDevicesLoadingError(true);
}

void Module::loadDevices() {
  // Raised before the request, so that an answer arriving during the call is not overwritten.
  view_->setDevicesLoading(true);
  controller_.loadDevices();
}

void Module::generateConnectionStringAndRunSetupSyncingPopup(bool messageSyncingEnabled) {
  // Stored before the signal, as the authentication may complete while it is being emitted.
  messageSyncingEnabled_ = messageSyncingEnabled;
  view_->emitSignal("authenticationRequested", global::userProfileInstance()->keyUid);
}

void Module::onUserAuthenticated(const std::string& password, const std::string& pin,
                                 const std::string& /*keyUid*/, const std::string& chatPrivateKey) {
  // With neither a password nor a PIN there is no string and no popup. A PIN alone is enough to go
  // on, with the password passed empty.
  if (password.empty() && pin.empty()) return;
  // The PIN is not sent; the profile's own key uid is, whatever QML named.
  const std::string connectionString = controller_.getConnectionStringForBootstrappingAnotherDevice(
      password, chatPrivateKey, messageSyncingEnabled_);
  view_->emitSignal("openPopupWithConnectionStringSignal", connectionString);
}

}  // namespace modules::main::profile_section::devices
