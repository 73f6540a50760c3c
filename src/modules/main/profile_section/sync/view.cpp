/*
 * Registers the sync screen's signals, slots and properties for QML and keeps the state and error
 * text of the two backup operations. A start from QML marks the operation as in progress, clears
 * its error and calls the module, which reports the end through the same setters. The
 * history-server switch is not stored here: it is read from and written to the module, which
 * announces an accepted change.
 */
#include "modules/main/profile_section/sync/view.h"

#include "dispatch/class_builder.h"

namespace modules::main::profile_section::sync {

const dispatch::ClassInfo& View::staticClassInfo() {
  using V = View;
  using M = ModuleInterface;
  using dispatch::MetaType;
  // Built once, at the first call. Properties refer to their slots and signals by name, so a
  // renamed slot must be renamed in its property too.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<V>("View")
          // Never emitted: the list stays the same object.
          .signal("modelChanged")
          .signal("useMailserversChanged")
          .signal("backupImportStateChanged")
          .signal("backupDataStateChanged")
          .signal("backupImportErrorChanged")
          .signal("backupDataErrorChanged")
          .signal<bool>("localBackupExportCompleted", {"success"})
          .signal<bool>("localBackupImportCompleted", {"success"})
          .slot("getModel", &V::getModel)
          .forward("getUseMailservers", &M::getUseMailservers)
          .slot("setUseMailservers", &V::setUseMailservers, {"value"})
          .slot("getBackupImportState", &V::getBackupImportState)
          .slot("getBackupDataState", &V::getBackupDataState)
          .slot("getBackupImportError", &V::getBackupImportError)
          .slot("getBackupDataError", &V::getBackupDataError)
          .slot("performLocalBackup", &V::performLocalBackup)
          .slot("resetBackupDataState", &V::resetBackupDataState)
          .slot("importLocalBackupFile", &V::importLocalBackupFile, {"filePath"})
          .property({"model", MetaType::QVariant, "getModel", "", "modelChanged"})
          .property({"useMailservers", MetaType::Bool, "getUseMailservers", "setUseMailservers",
                     "useMailserversChanged"})
          .property({"backupImportState", MetaType::Int, "getBackupImportState", "",
                     "backupImportStateChanged"})
          .property({"backupDataState", MetaType::Int, "getBackupDataState", "",
                     "backupDataStateChanged"})
          .property({"backupImportError", MetaType::QString, "getBackupImportError", "",
                     "backupImportErrorChanged"})
          .property({"backupDataError", MetaType::QString, "getBackupDataError", "",
                     "backupDataErrorChanged"})
          .build();
  return info;
}

void View::release() {
  model_.release();
  ScreenView::release();
}

void View::setBackupImportState(BackupState state) {
  if (backupImportState_ == state) return;
  backupImportState_ = state;
  emitSignal("backupImportStateChanged");
}

void View::setBackupDataState(BackupState state) {
  if (backupDataState_ == state) return;
  backupDataState_ = state;
  emitSignal("backupDataStateChanged");
}

void View::setBackupImportError(const std::string& error) {
  if (backupImportError_ == error) return;
  backupImportError_ = error;
  emitSignal("backupImportErrorChanged");
}

void View::setBackupDataError(const std::string& error) {
  if (backupDataError_ == error) return;
  backupDataError_ = error;
  emitSignal("backupDataErrorChanged");
}

void View::setUseMailservers(bool value) {
  // Writing the value already in force stops here, so nothing reaches the controller and no change
  // is announced.
  if (value == delegate_.getUseMailservers()) return;
  delegate_.setUseMailservers(value);
}

void View::performLocalBackup() {
  // Must precede the delegate call: the backup ends inside that call and sets Completed, which a
  // later InProgress would overwrite. A second run therefore goes from 2 to 1 and back to 2, with
  // a signal at each step.
  setBackupDataState(BackupState::InProgress);
  // Clearing the text lets a repeated failure be announced: the same message twice in a row would
  // otherwise look like no change to the setter.
  setBackupDataError("");
  // The backup runs here and now: its completion has reached this view when the call returns.
  delegate_.performLocalBackup();
}

int View::resetBackupDataState() {
  // Back to the starting values, 0 and no text; the import's state and error are separate and stay
  // as they are.
  setBackupDataState(BackupState::None);
  setBackupDataError("");
  return 0;
}

void View::importLocalBackupFile(const std::string& filePath) {
  // Set before the request, so a result reported during the call is not overwritten by InProgress.
  setBackupImportState(BackupState::InProgress);
  setBackupImportError("");
  delegate_.importLocalBackupFile(filePath);
}

}  // namespace modules::main::profile_section::sync
