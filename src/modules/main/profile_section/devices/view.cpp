/*
 * Registers the properties, signals and slots QML uses and keeps the state behind them. Calls from
 * QML either go straight to the module or run here first, as pairing, unpairing and deleting do,
 * because the row has to follow the outcome. Changes from the module arrive through the setters,
 * which store the value and then emit the signal its property names. The details of a pairing are
 * read from one shared status object.
 */
#include "modules/main/profile_section/devices/view.h"

#include "dispatch/class_builder.h"

namespace modules::main::profile_section::devices {

using services::devices::LocalPairingMode;
using services::devices::PairingType;

const dispatch::ClassInfo& View::staticClassInfo() {
  using V = View;
  using M = ModuleInterface;
  using dispatch::MetaType;
  // A forward entry calls the module's method directly, a slot entry a method of this class. Some
  // QML names differ from the method behind them: syncAll runs syncAllDevices and
  // authenticationCompleted runs onUserAuthenticated. A property names its getter and its signal
  // as text, so renaming a slot or signal means changing the property entry too. The five local
  // pairing properties share one signal, so QML reads them all again after each new status.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<V>("View")
          // Never emitted: the model stays the same object, and the pairing error is notified
          // with the rest of the pairing status.
          .signal("modelChanged")
          .signal("deviceSetupChanged")
          .signal("devicesLoadingChanged")
          .signal("devicesLoadingErrorChanged")
          .signal("localPairingStatusChanged")
          .signal("localPairingPairingErrorChanged")
          .signal<std::string>("openPopupWithConnectionStringSignal", {"rawConnectionString"})
          .signal<std::string>("authenticationRequested", {"keyUid"})
          .slot("getModel", &V::getModel)
          .slot("getIsDeviceSetup", &V::getIsDeviceSetup)
          .slot("getDevicesLoading", &V::getDevicesLoading)
          .slot("getDevicesLoadingError", &V::getDevicesLoadingError)
          .forward("loadDevices", &M::loadDevices)
          .forward("setInstallationName", &M::setInstallationName, {"installationId", "name"})
          .forward("syncAll", &M::syncAllDevices)
          .forward("advertise", &M::advertise)
          .slot("getLocalPairingState", &V::getLocalPairingState)
          .slot("getLocalPairingError", &V::getLocalPairingError)
          .slot("getLocalPairingInstallationId", &V::getLocalPairingInstallationId)
          .slot("getLocalPairingInstallationName", &V::getLocalPairingInstallationName)
          .slot("getLocalPairingInstallationDeviceType", &V::getLocalPairingInstallationDeviceType)
          .forward("generateConnectionStringAndRunSetupSyncingPopup",
                   &M::generateConnectionStringAndRunSetupSyncingPopup, {"messageSyncingEnabled"})
          .forward("authenticationCompleted", &M::onUserAuthenticated,
                   {"password", "pin", "keyUid", "chatPrivateKey"})
          .forward("validateConnectionString", &M::validateConnectionString, {"connectionString"})
          .forward("inputConnectionStringForBootstrapping",
                   &M::inputConnectionStringForBootstrapping, {"connectionString"})
          .slot("pairDevice", &V::pairDevice, {"installationId"})
          .slot("unpairDevice", &V::unpairDevice, {"installationId"})
          .slot("deleteDevice", &V::deleteDevice, {"installationId"})
          .property({"model", MetaType::QVariant, "getModel", "", "modelChanged"})
          .property({"isDeviceSetup", MetaType::Bool, "getIsDeviceSetup", "", "deviceSetupChanged"})
          .property(
              {"devicesLoading", MetaType::Bool, "getDevicesLoading", "", "devicesLoadingChanged"})
          .property({"devicesLoadingError", MetaType::Bool, "getDevicesLoadingError", "",
                     "devicesLoadingErrorChanged"})
          .property({"localPairingState", MetaType::LongLong, "getLocalPairingState", "",
                     "localPairingStatusChanged"})
          .property({"localPairingError", MetaType::QString, "getLocalPairingError", "",
                     "localPairingStatusChanged"})
          .property({"localPairingInstallationId", MetaType::QString,
                     "getLocalPairingInstallationId", "", "localPairingStatusChanged"})
          .property({"localPairingInstallationName", MetaType::QString,
                     "getLocalPairingInstallationName", "", "localPairingStatusChanged"})
          .property({"localPairingInstallationDeviceType", MetaType::QString,
                     "getLocalPairingInstallationDeviceType", "", "localPairingStatusChanged"})
          .build();
  return info;
}

// The view starts with a status of its own, so the pairing getters can read through the pointer
// before any status has arrived. It carries no event from the service yet; setLocalPairingStatus()
// replaces it.
View::View(ModuleInterface& delegate)
    : ScreenView(delegate),
      localPairingStatus_(
          std::make_shared<LocalPairingStatus>(PairingType::AppSync, LocalPairingMode::Receiver)) {}

void View::release() {
  // The model goes first, while the base part of the view is still there.
  model_.release();
  ScreenView::release();
}

bool View::getIsDeviceSetup() {
  // Worked out at each call from the rows and this device's own id. It is false while the list is
  // empty, when this device has no row, or when its row has no name.
  return model_->isDeviceSetup(delegate_.getMyInstallationId());
}

void View::setDevicesLoading(bool value) {
  // The module sets these flags without looking at their old value, so repeats are filtered here.
  // A second load started during the first emits nothing.
  if (devicesLoading_ == value) return;
  devicesLoading_ = value;
  emitSignal("devicesLoadingChanged");
}

void View::setDevicesLoadingError(bool value) {
  if (devicesLoadingError_ == value) return;
  // The field changes before the signal, so a handler that reads the property sees the new value.
  devicesLoadingError_ = value;
  emitSignal("devicesLoadingErrorChanged");
}

std::int64_t View::getLocalPairingState() const {
  // QML gets the state as a number, to match the LongLong type the property is registered with.
  return static_cast<std::int64_t>(localPairingStatus_->state);
}

std::string View::getLocalPairingInstallationId() const {
  // A status may have no installation attached. QML then gets an empty string, and the same holds
  // for the name and the device type below.
  return localPairingStatus_->installation ? localPairingStatus_->installation->id : std::string();
}

std::string View::getLocalPairingInstallationName() const {
  return localPairingStatus_->installation ? localPairingStatus_->installation->metadata.name
                                           : std::string();
}

std::string View::getLocalPairingInstallationDeviceType() const {
  return localPairingStatus_->installation ? localPairingStatus_->installation->metadata.deviceType
                                           : std::string();
}

void View::setLocalPairingStatus(std::shared_ptr<LocalPairingStatus> status) {
  localPairingStatus_ = std::move(status);
  // Emitted without comparing old and new: the same status object may come again with its contents
  // changed, and a test for an equal pointer would hide that.
  emitSignal("localPairingStatusChanged");
}

std::string View::pairDevice(const std::string& installationId) {
  std::string error = delegate_.pairDevice(installationId);
  // The row is marked enabled only after the module reports success. The model then updates its
  // paired count, say from 1 to 2. On failure the row stays as it was and the text goes back to
  // QML.
  if (error.empty()) model_->updateItemEnabled(installationId, true);
  return error;
}

std::string View::unpairDevice(const std::string& installationId) {
  std::string error = delegate_.unpairDevice(installationId);
  // The row stays in the list, only no longer enabled, so the device can be paired again from it.
  if (error.empty()) model_->updateItemEnabled(installationId, false);
  return error;
}

std::string View::deleteDevice(const std::string& installationId) {
  std::string error = delegate_.deleteDevice(installationId);
  // Here the row itself goes, and if it was enabled the paired count falls with it. An id without
  // a row changes nothing.
  if (error.empty()) model_->removeItemById(installationId);
  return error;
}

}  // namespace modules::main::profile_section::devices
