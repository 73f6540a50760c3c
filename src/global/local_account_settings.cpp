#include "global/local_account_settings.h"

#include <utility>

#include "core/config/runtime_values.h"
#include "core/logging/log.h"
#include "dispatch/class_builder.h"
#include "global/global_singleton.h"

namespace global {
namespace {

constexpr std::string_view kStoreToKeychain = "storeToKeychain";
constexpr std::string_view kNotNow = "notNow";

}  // namespace

const dispatch::ClassInfo& LocalAccountSettings::staticClassInfo() {
  using L = LocalAccountSettings;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<L>("LocalAccountSettings")
          .signal("storeToKeychainValueChanged")
          .property("storeToKeychainValue", &L::getStoreToKeychainValue,
                    &L::setStoreToKeychainValue, "storeToKeychainValueChanged")
          .build();
  return info;
}

LocalAccountSettings::LocalAccountSettings(std::string settingsFileDir, bool testMode)
    : settingsFileDir_(std::move(settingsFileDir)), testMode_(testMode) {}

void LocalAccountSettings::release() {
  if (settings_) settings_->sync();
  QObjectBase::release();
}

std::string LocalAccountSettings::getStoreToKeychainValue() const {
  if (!settings_ || testMode_) return std::string(kNotNow);
  return settings_->text(kStoreToKeychain);
}

void LocalAccountSettings::setStoreToKeychainValue(std::string value) {
  if (!settings_) return;
  settings_->setValue(kStoreToKeychain, dispatch::QVariant(value));
  emitSignal("storeToKeychainValueChanged");
}

void LocalAccountSettings::setFileName(std::string_view name) {
  // A name that cannot be a file name inside the folder keeps the current file.
  std::optional<std::string> fileName = settingsFileNameForName(name);
  if (!fileName) {
    LOG_WARN(core::logging::noTopic, "account name has no settings file name", "name",
             std::string(name));
    return;
  }
  const std::string newPath = joinPath(settingsFileDir_, *fileName);
  // The current file is written out and closed before it moves, so nothing is
  // written to the old name afterwards.
  if (settings_) settings_->sync();
  settings_.reset();
  if (!currentFileName_.empty()) {
    const std::string oldPath = joinPath(settingsFileDir_, currentFileName_);
    // A failed move (missing file, or another profile's file already there) is
    // ignored: the new name's file is opened with whatever it holds.
    if (oldPath != newPath) moveSettingsFile(oldPath, newPath);
  }
  currentFileName_ = *fileName;
  settings_ = std::make_unique<SettingsFile>(newPath);
}

std::shared_ptr<LocalAccountSettings> localAccountSettingsInstance() {
  return instance<LocalAccountSettings>([] {
    const auto& config = core::config::published();
    return dispatch::make<LocalAccountSettings>(joinPath(config.dataDirectory, "qt"),
                                                config.testMode);
  });
}

}  // namespace global
