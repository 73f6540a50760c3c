#pragma once

#include <cstdint>
#include <string>

#include "dispatch/qvariant.h"
#include "modules/main/profile_section/sync/io_interface.h"
#include "modules/main/profile_section/sync/model.h"
#include "modules/shared/screen.h"

namespace modules::main::profile_section::sync {

// Where a local backup's writing and a backup file's import stand; QML reads the number.
enum class BackupState : std::uint8_t { None = 0, InProgress = 1, Completed = 2 };

// The sync screen as QML sees it ("View", the section's "syncModule"): the history-server
// switch, the (empty) history-server list, and the two backup operations, each a state with an
// error text. Every setter announces only a change. UI thread only.
class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  using ScreenView::ScreenView;
  void release() override;

  dispatch::QVariant getModel() { return model_.variant().copy(); }
  int getBackupImportState() const { return static_cast<int>(backupImportState_); }
  int getBackupDataState() const { return static_cast<int>(backupDataState_); }
  std::string getBackupImportError() const { return backupImportError_; }
  std::string getBackupDataError() const { return backupDataError_; }

  void setBackupImportState(BackupState state);
  void setBackupDataState(BackupState state);
  void setBackupImportError(const std::string& error);
  void setBackupDataError(const std::string& error);

  // QML's slots.
  void setUseMailservers(bool value);
  void performLocalBackup();
  int resetBackupDataState();
  void importLocalBackupFile(const std::string& filePath);

 private:
  shared::OwnedView<Model> model_;
  BackupState backupImportState_ = BackupState::None;
  BackupState backupDataState_ = BackupState::None;
  std::string backupImportError_;
  std::string backupDataError_;
};

}  // namespace modules::main::profile_section::sync
