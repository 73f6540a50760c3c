/*
 * Connects the sync view with its controller: the switch is passed down, and the outcome of a
 * backup or import is written up into the view.
 */
#include "modules/main/profile_section/sync/module.h"

namespace modules::main::profile_section::sync {

Module::Module(profile_section::ModuleInterface& delegate, const shared::Services& services)
    : delegate_(delegate), controller_(*this, services) {}

void Module::setUseMailservers(bool value) {
  // A refused change leaves the switch where it was.
  if (controller_.setUseMailservers(value)) view_->emitSignal("useMailserversChanged");
}

void Module::onLocalBackupImportCompleted(const std::string& error) {
  // State and error are stored before the closing signal, so its handlers read the finished
  // values; an empty error text is reported as success.
  view_->setBackupImportState(BackupState::Completed);
  view_->setBackupImportError(error);
  view_->emitSignal("localBackupImportCompleted", error.empty());
}

void Module::onBackupCompleted(const std::string& error) {
  view_->setBackupDataState(BackupState::Completed);
  view_->setBackupDataError(error);
  view_->emitSignal("localBackupExportCompleted", error.empty());
}

}  // namespace modules::main::profile_section::sync
