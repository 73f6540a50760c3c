#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "dispatch/qobject_base.h"
#include "global/settings_file.h"

namespace global {

// Every property with a read and a write slot, in meta-object order:
// X(type, property, Capitalized, key, default). The key is the property's name
// except for the browser switch and the search engine.
#define MIRVOK_SENSITIVE_SETTINGS(X)                                                               \
  X(dispatch::QVariant, chatSplitView, ChatSplitView, "chatSplitView", dispatch::QVariant())       \
  X(dispatch::QVariant, walletSplitView, WalletSplitView, "walletSplitView", dispatch::QVariant()) \
  X(dispatch::QVariant, profileSplitView, ProfileSplitView, "profileSplitView",                    \
    dispatch::QVariant())                                                                          \
  X(bool, isBrowserEnabled, IsBrowserEnabled, "isExperimentalBrowserEnabled", !testMode_)          \
  X(bool, ensCommunityPermissionsEnabled, EnsCommunityPermissionsEnabled,                          \
    "ensCommunityPermissionsEnabled", false)                                                       \
  X(bool, expandUsersList, ExpandUsersList, "expandUsersList", true)                               \
  X(bool, neverAskAboutUnfurlingAgain, NeverAskAboutUnfurlingAgain, "neverAskAboutUnfurlingAgain", \
    false)                                                                                         \
  X(bool, hideChannelSuggestions, HideChannelSuggestions, "hideChannelSuggestions", false)         \
  X(bool, quitOnClose, QuitOnClose, "quitOnClose", false)                                          \
  X(bool, showDeleteMessageWarning, ShowDeleteMessageWarning, "showDeleteMessageWarning", true)    \
  X(std::string, activeSection, ActiveSection, "activeSection", std::string())                     \
  X(bool, openLinksInMirvok, OpenLinksInMirvok, "openLinksInMirvok", true)                         \
  X(bool, shouldShowFavoritesBar, ShouldShowFavoritesBar, "shouldShowFavoritesBar", true)          \
  X(std::string, browserHomepage, BrowserHomepage, "browserHomepage", std::string())               \
  X(std::int64_t, selectedBrowserSearchEngineId, SelectedBrowserSearchEngineId,                    \
    "shouldShowBrowserSearchEngine", std::int64_t{1})                                              \
  X(std::string, customSearchEngineUrl, CustomSearchEngineUrl, "customSearchEngineUrl",            \
    std::string())                                                                                 \
  X(std::int64_t, useBrowserEthereumExplorer, UseBrowserEthereumExplorer,                          \
    "useBrowserEthereumExplorer", std::int64_t{1})                                                 \
  X(bool, autoLoadImages, AutoLoadImages, "autoLoadImages", true)                                  \
  X(bool, javaScriptEnabled, JavaScriptEnabled, "javaScriptEnabled", true)                         \
  X(bool, errorPageEnabled, ErrorPageEnabled, "errorPageEnabled", true)                            \
  X(bool, pluginsEnabled, PluginsEnabled, "pluginsEnabled", true)                                  \
  X(bool, autoLoadIconsForPage, AutoLoadIconsForPage, "autoLoadIconsForPage", true)                \
  X(bool, touchIconsEnabled, TouchIconsEnabled, "touchIconsEnabled", true)                         \
  X(bool, webRTCPublicInterfacesOnly, WebRTCPublicInterfacesOnly, "webRTCPublicInterfacesOnly",    \
    true)                                                                                          \
  X(bool, devToolsEnabled, DevToolsEnabled, "devToolsEnabled", false)                              \
  X(bool, pdfViewerEnabled, PdfViewerEnabled, "pdfViewerEnabled", true)                            \
  X(bool, compatibilityMode, CompatibilityMode, "compatibilityMode", true)                         \
  X(bool, stickersEnsRopsten, StickersEnsRopsten, "stickersEnsRopsten", false)                     \
  X(bool, userDeclinedBackupBanner, UserDeclinedBackupBanner, "userDeclinedBackupBanner", false)   \
  X(bool, gifUnfurlingEnabled, GifUnfurlingEnabled, "gifUnfurlingEnabled", false)

// A profile's local interface preferences, opened after login: split views,
// browser preferences, chat switches, the section last shown and the chosen
// backup folder. The file lies in the "qt" folder, named after the profile's
// public key; it also holds the group "LastSectionChat", which the chat section
// and the main module use directly.
inline constexpr std::string_view kLastSectionChatGroup = "LastSectionChat";

class LocalAccountSensitiveSettings : public dispatch::QObjectBase {
  MIRVOK_QOBJECT
 public:
  // `defaultBackupFolder`: where backups go when none was chosen (ends in "/").
  LocalAccountSensitiveSettings(std::string settingsFileDir, bool testMode,
                                std::string defaultBackupFolder);

#define MIRVOK_DECLARE_SENSITIVE(T, name, Name, key, fallback) \
  T get##Name() const;                                         \
  void set##Name(T value);
  MIRVOK_SENSITIVE_SETTINGS(MIRVOK_DECLARE_SENSITIVE)
#undef MIRVOK_DECLARE_SENSITIVE

  std::string getLocalBackupChosenPath() const;

  // Opens the file of the profile with this public key, closing the previous
  // one. A key without the public-key form opens nothing (answers false).
  bool openFile(std::string_view publicKey);

  // Right after login: takes the backend's backup folder as the chosen one when
  // it is not empty and nothing was chosen yet (always in test mode).
  void adoptBackendBackupPath(std::string_view backupPath);
  // A newly chosen backup folder (a local path).
  void storeLocalBackupChosenPath(std::string_view path);

  const std::string& settingsFileDir() const {
    return settingsFileDir_;
  }
  SettingsFile* settings() const {
    return settings_.get();
  }
  // The default of the browser switch: on unless in test mode.
  bool browserEnabledByDefault() const {
    return !testMode_;
  }

  void release() override;

 private:
  template <class T>
  T read(std::string_view key, T fallback) const;
  template <class T>
  void write(std::string_view key, const T& value, std::string_view signal);

  std::string settingsFileDir_;
  std::unique_ptr<SettingsFile> settings_;
  bool testMode_;
  std::string defaultBackupFolder_;
};

// The stored boolean, or `fallback` without a file or without the key.
bool getSettingsBool(const SettingsFile* settings, std::string_view key, bool fallback);

// The process-wide object, over "<data>/qt"; no file until the login opens one.
std::shared_ptr<LocalAccountSensitiveSettings> localAccountSensitiveSettingsInstance();

}  // namespace global
