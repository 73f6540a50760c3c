/*
 * Joins one delegate to the devices service in both directions. Once init() has subscribed,
 * service events run handlers that unpack their arguments and call the delegate. Requests go the
 * other way as plain calls on the service, and where there is a result it goes back to the caller
 * unchanged. This device's own installation id comes from the settings service instead.
 */
#include "modules/main/profile_section/devices/controller.h"

#include "backend/guarded.h"
#include "core/logging/log.h"
#include "services/devices/event_args.h"
#include "services/devices/service.h"
#include "services/settings/service.h"

namespace modules::main::profile_section::devices {

namespace sd = services::devices;

Controller::Controller(ModuleInterface& delegate, const shared::Services& services)
    : delegate_(delegate),
      settingsService_(services.settingsService),
      devicesService_(services.devicesService),
      subscriptions_(services.events) {}

void Controller::init() {
  // The handlers capture `this`, so they must not run after the controller is gone; release()
  // clears the subscriptions for that reason.
  subscriptions_.on(sd::devicesLoaded, [this](const sd::DevicesArgs& args) {
    delegate_.onDevicesLoaded(args.devices);
  });
  subscriptions_.on(sd::devicesErrorLoading,
                    [this](const backend::Args&) { delegate_.onDevicesLoadingErrored(); });
  subscriptions_.on(sd::updateDevice, [this](const sd::UpdateInstallationArgs& args) {
    // An update can arrive without a record. The delegate reads the record's id straight away, so
    // a null one has to stop here.
    if (args.installation) delegate_.updateOrAddDevice(args.installation);
  });
  subscriptions_.on(sd::installationNameUpdated,
                    [this](const sd::UpdateInstallationNameArgs& args) {
                      delegate_.updateInstallationName(args.installationId, args.name);
                    });
  subscriptions_.on(sd::localPairingStatusUpdate,
                    [this](const std::shared_ptr<sd::LocalPairingStatus>& status) {
                      // Statuses of another pairing type end here, so the delegate is only ever
                      // handed AppSync ones.
                      if (status->pairingType == sd::PairingType::AppSync)
                        delegate_.onLocalPairingStatusUpdate(status);
                    });
}

std::string Controller::getMyInstallationId() const {
  // Read from the settings at each call and not kept, so a caller gets the id the settings hold at
  // that moment.
  return settingsService_->settings.installationId;
}

void Controller::loadDevices() {
  devicesService_->loadDevices();
}

void Controller::setInstallationName(std::string_view installationId, std::string_view name) {
  devicesService_->setInstallationName(installationId, name);
}

void Controller::syncAllDevices() {
  // The caller gets no result either way: a failure's text reaches the second lambda and ends in
  // the log.
  backend::guarded([&] { devicesService_->syncAllDevices(); },
                   [](const std::string& text) {
                     LOG_ERROR(core::logging::noTopic, "error syncing devices", "msg", text);
                   });
}

void Controller::advertise() {
  // Handled as in syncAllDevices(): a failure ends in the log and the caller goes on.
  backend::guarded([&] { devicesService_->advertise(); },
                   [](const std::string& text) {
                     LOG_ERROR(core::logging::noTopic, "error advertising this device", "msg",
                               text);
                   });
}

std::string Controller::getConnectionStringForBootstrappingAnotherDevice(
    std::string_view password, std::string_view chatKey, bool messageSyncingEnabled) {
  return devicesService_->generateConnectionStringForBootstrappingAnotherDevice(
      password, chatKey, messageSyncingEnabled);
}

std::string Controller::validateConnectionString(std::string_view connectionString) {
  return devicesService_->validateConnectionString(connectionString);
}

void Controller::inputConnectionStringForBootstrapping(std::string_view connectionString) {
  devicesService_->inputConnectionStringForBootstrapping(connectionString);
}

std::string Controller::pairDevice(std::string_view installationId) {
  return devicesService_->pairDevice(installationId);
}

std::string Controller::unpairDevice(std::string_view installationId) {
  return devicesService_->unpairDevice(installationId);
}

std::string Controller::deleteDevice(std::string_view installationId) {
  return devicesService_->deleteDevice(installationId);
}

}  // namespace modules::main::profile_section::devices
