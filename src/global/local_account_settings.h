#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "dispatch/qobject_base.h"
#include "global/settings_file.h"

namespace global {

// The one per-profile preference kept in a local file: what the user chose
// about keeping the password in the keychain ("storeToKeychain"). Each profile
// has its own file in the "qt" folder, named after its account name; the file
// follows the profile when the name changes.
class LocalAccountSettings : public dispatch::QObjectBase {
  MIRVOK_QOBJECT
 public:
  LocalAccountSettings(std::string settingsFileDir, bool testMode);

  std::string getStoreToKeychainValue() const;
  void setStoreToKeychainValue(std::string value);

  // Switches to the file of account `name`, moving the current file there
  // first when the name changed. Program code only.
  void setFileName(std::string_view name);

  const std::string& settingsFileDir() const { return settingsFileDir_; }
  const std::string& currentFileName() const { return currentFileName_; }
  SettingsFile* settings() const { return settings_.get(); }

  void release() override;

 private:
  std::string settingsFileDir_;
  std::string currentFileName_;
  std::unique_ptr<SettingsFile> settings_;
  bool testMode_;
};

// The process-wide object, over "<data>/qt"; no file until `setFileName`.
std::shared_ptr<LocalAccountSettings> localAccountSettingsInstance();

}  // namespace global
