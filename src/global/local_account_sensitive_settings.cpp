/*
 * Keeps one profile's interface preferences in a settings file and offers them to QML as
 * properties with change signals. A single macro list generates the signals, properties, getters
 * and setters, so they cannot drift apart. Getters go through `read` and setters through `write`,
 * both of which depend on the file that `openFile` opened for a public key. Until then reads give
 * defaults and writes are dropped. The backup folder is handled by hand, since its default comes
 * from the configuration and test mode ignores the stored choice.
 */
#include "global/local_account_sensitive_settings.h"

#include <optional>
#include <type_traits>
#include <utility>

#include "core/config/runtime_values.h"
#include "core/logging/log.h"
#include "dispatch/class_builder.h"
#include "global/global_singleton.h"

namespace global {
namespace {

constexpr std::string_view kLocalBackupChosenPath = "localBackupChosenPath";

}  // namespace

const dispatch::ClassInfo& LocalAccountSensitiveSettings::staticClassInfo() {
  using L = LocalAccountSensitiveSettings;
  // The list is expanded twice, for signals and then for properties that name them:
  // expandUsersList gets "expandUsersListChanged", getExpandUsersList and setExpandUsersList. The
  // backup path has no setter here, so QML can only read it.
  static const dispatch::ClassInfo info = [] {
    dispatch::ClassBuilder<L> builder("LocalAccountSensitiveSettings");
#define MIRVOK_SIGNAL(T, name, Name, key, fallback) builder.signal(#name "Changed");
    MIRVOK_SENSITIVE_SETTINGS(MIRVOK_SIGNAL)
#undef MIRVOK_SIGNAL
    builder.signal("localBackupChosenPathChanged");
#define MIRVOK_PROPERTY(T, name, Name, key, fallback) \
  builder.property(#name, &L::get##Name, &L::set##Name, #name "Changed");
    MIRVOK_SENSITIVE_SETTINGS(MIRVOK_PROPERTY)
#undef MIRVOK_PROPERTY
    builder.property("localBackupChosenPath", &L::getLocalBackupChosenPath,
                     "localBackupChosenPathChanged");
    return builder.build();
  }();
  return info;
}

LocalAccountSensitiveSettings::LocalAccountSensitiveSettings(std::string settingsFileDir,
                                                             bool testMode,
                                                             std::string defaultBackupFolder)
    : settingsFileDir_(std::move(settingsFileDir)),
      testMode_(testMode),
      defaultBackupFolder_(std::move(defaultBackupFolder)) {}

// Pending values are flushed before the base class lets go of the object.
void LocalAccountSensitiveSettings::release() {
  if (settings_) settings_->sync();
  QObjectBase::release();
}

bool LocalAccountSensitiveSettings::openFile(std::string_view publicKey) {
  if (settings_) settings_->sync();
  // The old file is closed before the key is checked, so a bad key leaves no file open and the
  // previous profile's values cannot be read or changed.
  settings_.reset();
  std::optional<std::string> fileName = settingsFileNameForPublicKey(publicKey);
  if (!fileName) {
    LOG_WARN(core::logging::noTopic, "public key has no settings file name", "publicKey",
             std::string(publicKey));
    return false;
  }
  settings_ = std::make_unique<SettingsFile>(joinPath(settingsFileDir_, *fileName));
  return true;
}

// One specialization for each type used in the list; a new type needs its own. They have to stand
// before the generated getters, whose calls would otherwise instantiate the general template.
template <>
dispatch::QVariant LocalAccountSensitiveSettings::read(std::string_view key,
                                                       dispatch::QVariant fallback) const {
  return settings_ ? settings_->value(key, fallback) : std::move(fallback);
}
template <>
bool LocalAccountSensitiveSettings::read(std::string_view key, bool fallback) const {
  return getSettingsBool(settings_.get(), key, fallback);
}
template <>
std::string LocalAccountSensitiveSettings::read(std::string_view key, std::string fallback) const {
  return settings_ ? settings_->text(key, fallback) : fallback;
}
template <>
std::int64_t LocalAccountSensitiveSettings::read(std::string_view key,
                                                 std::int64_t fallback) const {
  return settings_ ? settings_->integer(key, fallback) : fallback;
}

// Without a file nothing is stored and no signal is sent. With one, the signal goes out even when
// the value is unchanged.
template <class T>
void LocalAccountSensitiveSettings::write(std::string_view key, const T& value,
                                          std::string_view signal) {
  if (!settings_) return;
  if constexpr (std::is_same_v<T, dispatch::QVariant>) {
    settings_->setValue(key, value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    // The text the file holds already is not set again: a set makes the store write the whole
    // file and sync it to disk soon after, on the UI thread, in the middle of a login that only
    // restores the section it was on.
    if (!settings_->holdsText(key, value)) settings_->setValue(key, dispatch::QVariant(value));
  } else {
    settings_->setValue(key, dispatch::QVariant(value));
  }
  emitSignal(signal);
}

#define MIRVOK_DEFINE_SENSITIVE(T, name, Name, key, fallback) \
  T LocalAccountSensitiveSettings::get##Name() const {        \
    return read<T>(key, fallback);                            \
  }                                                           \
  void LocalAccountSensitiveSettings::set##Name(T value) {    \
    write<T>(key, value, #name "Changed");                    \
  }
// The defaults are expanded inside member functions, which is why the browser switch can use
// `!testMode_` as its fallback. It is evaluated at each read, and a stored value takes precedence.
MIRVOK_SENSITIVE_SETTINGS(MIRVOK_DEFINE_SENSITIVE)
#undef MIRVOK_DEFINE_SENSITIVE

std::string LocalAccountSensitiveSettings::getLocalBackupChosenPath() const {
  if (settings_ && !testMode_) {
    std::string chosen = settings_->text(kLocalBackupChosenPath);
    if (!chosen.empty()) return chosen;
  }
  return defaultBackupFolder_;
}

void LocalAccountSensitiveSettings::adoptBackendBackupPath(std::string_view backupPath) {
  if (!settings_ || backupPath.empty()) return;
  // Outside test mode an earlier choice is kept. In test mode the backend's folder overwrites it,
  // though the getter still answers with the default folder.
  if (!testMode_ && !settings_->text(kLocalBackupChosenPath).empty()) return;
  storeLocalBackupChosenPath(backupPath);
}

void LocalAccountSensitiveSettings::storeLocalBackupChosenPath(std::string_view path) {
  if (!settings_) return;
  settings_->setValue(kLocalBackupChosenPath, dispatch::QVariant(path));
  emitSignal("localBackupChosenPathChanged");
}

// Accepts a null file, so callers need not check whether a profile is open.
bool getSettingsBool(const SettingsFile* settings, std::string_view key, bool fallback) {
  return settings ? settings->flag(key, fallback) : fallback;
}

std::shared_ptr<LocalAccountSensitiveSettings> localAccountSensitiveSettingsInstance() {
  return instance<LocalAccountSensitiveSettings>([] {
    // Read only when the object is made; configuration published later does not change its folders
    // or test mode.
    const auto& config = core::config::published();
    return dispatch::make<LocalAccountSensitiveSettings>(joinPath(config.dataDirectory, "qt"),
                                                         config.testMode, config.backupsDir);
  });
}

}  // namespace global
