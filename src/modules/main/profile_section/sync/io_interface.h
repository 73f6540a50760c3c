#pragma once

#include <string>

#include "dispatch/module_interface.h"

namespace modules::main::profile_section::sync {

// What the sync screen's view and controller ask of its module. An operation a module does not
// override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  virtual bool getUseMailservers() { dispatch::noImplementation(); }
  virtual void setUseMailservers(bool) { dispatch::noImplementation(); }
  virtual void performLocalBackup() { dispatch::noImplementation(); }
  virtual void importLocalBackupFile(const std::string&) { dispatch::noImplementation(); }
  // Each with the failure's text, empty on success.
  virtual void onLocalBackupImportCompleted(const std::string&) { dispatch::noImplementation(); }
  virtual void onBackupCompleted(const std::string&) { dispatch::noImplementation(); }
};

}  // namespace modules::main::profile_section::sync
