#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "dispatch/qobject_base.h"
#include "global/settings_file.h"

namespace global {

// The installation's own preferences (language, window geometry, scrolling,
// a few switches and QML state kept before login), in the file "global" of the
// data directory's "qt" folder, every key in the group "global". Nothing is
// cached: reads and writes go straight to the file.
class LocalAppSettings : public dispatch::QObjectBase {
  MIRVOK_QOBJECT
 public:
  // `filePath` empty: no settings file (reads give defaults, writes do nothing).
  LocalAppSettings(const std::string& filePath, bool testEnvironment,
                   std::string walletConnectProjectId);

  std::string getLanguage() const;
  void setLanguage(std::string value);
  dispatch::QVariant getGeometry() const;
  void setGeometry(dispatch::QVariant value);
  std::int64_t getVisibility() const;
  void setVisibility(std::int64_t value);
  bool getCustomMouseScrollingEnabled() const;
  void setCustomMouseScrollingEnabled(bool value);
  std::int64_t getScrollVelocity() const;
  void setScrollVelocity(std::int64_t value);
  std::int64_t getScrollDeceleration() const;
  void setScrollDeceleration(std::int64_t value);
  bool getTestEnvironment() const { return testEnvironment_; }
  bool getRefreshTokenEnabled() const;
  void setRefreshTokenEnabled(bool enabled);
  bool getTranslationsEnabled() const;
  void setTranslationsEnabled(bool value);
  std::string getWalletConnectProjectID() const { return walletConnectProjectId_; }
  std::string getSeenNetworkChains() const;
  void setSeenNetworkChains(std::string value);
  std::string getSeenManageNetworksChains() const;
  void setSeenManageNetworksChains(std::string value);
  std::string getSelectedProfileKeyUid() const;
  void setSelectedProfileKeyUid(std::string value);

  SettingsFile* settings() const { return settings_.get(); }

  // Writes pending changes before the bridge object goes.
  void release() override;

 private:
  void write(std::string_view key, const dispatch::QVariant& value, std::string_view signal);
  void writeTextIfChanged(std::string_view key, const std::string& value, std::string_view signal);

  std::unique_ptr<SettingsFile> settings_;
  bool testEnvironment_;
  std::string walletConnectProjectId_;
};

// The process-wide object, made on first use over "<data>/qt/global".
std::shared_ptr<LocalAppSettings> localAppSettingsInstance();

}  // namespace global
