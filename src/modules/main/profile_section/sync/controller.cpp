/*
 * Passes the sync screen's calls to the services and brings the end of a backup or import back to
 * the module. Starting either job returns nothing here; the outcome arrives as an event, so init
 * must have run for it to be heard.
 */
#include "modules/main/profile_section/sync/controller.h"

#include "services/devices/event_args.h"
#include "services/devices/service.h"
#include "services/general/service.h"
#include "services/settings/service.h"

namespace modules::main::profile_section::sync {

Controller::Controller(ModuleInterface& delegate, const shared::Services& services)
    : delegate_(delegate),
      settingsService_(services.settingsService),
      nodeConfigurationService_(services.nodeConfigurationService),
      generalService_(services.generalService),
      devicesService_(services.devicesService),
      subscriptions_(services.events) {}

// The handlers capture this, so release has to drop them before the controller goes away.
void Controller::init() {
  subscriptions_.on(services::general::localBackupImportCompletedSignal,
                    [this](const global::ErrorResponseArgs& args) {
                      delegate_.onLocalBackupImportCompleted(args.error);
                    });
  subscriptions_.on(services::devices::backupCompleted,
                    [this](const services::devices::LocalBackupArgs& args) {
                      delegate_.onBackupCompleted(args.error);
                    });
}

// Needs the settings service to be present, as the calls below need theirs.
bool Controller::getUseMailservers() const {
  return settingsService_->settings.useMailservers;
}

// The service is handed the wanted value, not told to flip the present one.
bool Controller::setUseMailservers(bool value) {
  return settingsService_->toggleUseMailservers(value);
}

void Controller::performLocalBackup() {
  devicesService_->performLocalBackup();
}

void Controller::importLocalBackupFile(std::string_view filePath) {
  generalService_->asyncImportLocalBackupFile(filePath);
}

}  // namespace modules::main::profile_section::sync
