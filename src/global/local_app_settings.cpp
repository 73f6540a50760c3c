#include "global/local_app_settings.h"

#include <utility>

#include "core/config/runtime_values.h"
#include "dispatch/class_builder.h"
#include "global/global_singleton.h"

namespace global {
namespace {

constexpr std::string_view kLanguage = "global/language";
constexpr std::string_view kGeometry = "global/app_geometry";
constexpr std::string_view kVisibility = "global/app_visibility";
constexpr std::string_view kCustomMouseScroll = "global/custom_mouse_scroll_enabled";
constexpr std::string_view kScrollVelocity = "global/scroll_velocity";
constexpr std::string_view kScrollDeceleration = "global/scroll_deceleration";
constexpr std::string_view kRefreshToken = "global/refresh_token_enabled";
constexpr std::string_view kTranslations = "global/translations_enabled";
constexpr std::string_view kSeenNetworkChains = "global/seenNetworkChains";
constexpr std::string_view kSeenManageNetworksChains = "global/seenManageNetworksChains";
constexpr std::string_view kSelectedProfileKeyUid = "global/selected_profile_key_uid";

constexpr std::int64_t kDefaultVisibility = 2;
constexpr bool kDefaultTranslations = true;
constexpr std::string_view kNoChainsSeen = "[]";

}  // namespace

const dispatch::ClassInfo& LocalAppSettings::staticClassInfo() {
  using L = LocalAppSettings;
  using dispatch::MetaType;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<L>("LocalAppSettings")
          .signal("languageChanged")
          .signal("geometryChanged")
          .signal("visibilityChanged")
          .signal("isCustomMouseScrollingEnabledChanged")
          .signal("scrollVelocityChanged")
          .signal("scrollDecelerationChanged")
          .signal("refreshTokenEnabledChanged")
          .signal("translationsEnabledChanged")
          .signal("seenNetworkChainsChanged")
          .signal("seenManageNetworksChainsChanged")
          .signal("selectedProfileKeyUidChanged")
          .property("language", &L::getLanguage, &L::setLanguage, "languageChanged")
          .property("geometry", &L::getGeometry, &L::setGeometry, "geometryChanged")
          .property("visibility", &L::getVisibility, &L::setVisibility, "visibilityChanged")
          .slot("getCustomMouseScrollingEnabled", &L::getCustomMouseScrollingEnabled)
          .slot("setCustomMouseScrollingEnabled", &L::setCustomMouseScrollingEnabled, {"value"})
          .property({"isCustomMouseScrollingEnabled", MetaType::Bool,
                     "getCustomMouseScrollingEnabled", "setCustomMouseScrollingEnabled",
                     "isCustomMouseScrollingEnabledChanged"})
          .property("scrollVelocity", &L::getScrollVelocity, &L::setScrollVelocity,
                    "scrollVelocityChanged")
          .property("scrollDeceleration", &L::getScrollDeceleration, &L::setScrollDeceleration,
                    "scrollDecelerationChanged")
          .slot("getTestEnvironment", &L::getTestEnvironment)
          .property({"testEnvironment", MetaType::Bool, "getTestEnvironment", "", ""})
          .slot("getRefreshTokenEnabled", &L::getRefreshTokenEnabled)
          .slot("setRefreshTokenEnabled", &L::setRefreshTokenEnabled, {"enabled"})
          .property({"refreshTokenEnabled", MetaType::Bool, "getRefreshTokenEnabled",
                     "setRefreshTokenEnabled", "refreshTokenEnabledChanged"})
          .property("translationsEnabled", &L::getTranslationsEnabled, &L::setTranslationsEnabled,
                    "translationsEnabledChanged")
          .slot("getWalletConnectProjectID", &L::getWalletConnectProjectID)
          .property(
              {"walletConnectProjectID", MetaType::QString, "getWalletConnectProjectID", "", ""})
          .property("seenNetworkChains", &L::getSeenNetworkChains, &L::setSeenNetworkChains,
                    "seenNetworkChainsChanged")
          .property("seenManageNetworksChains", &L::getSeenManageNetworksChains,
                    &L::setSeenManageNetworksChains, "seenManageNetworksChainsChanged")
          .property("selectedProfileKeyUid", &L::getSelectedProfileKeyUid,
                    &L::setSelectedProfileKeyUid, "selectedProfileKeyUidChanged")
          .build();
  return info;
}

LocalAppSettings::LocalAppSettings(const std::string& filePath, bool testEnvironment,
                                   std::string walletConnectProjectId)
    : testEnvironment_(testEnvironment),
      walletConnectProjectId_(std::move(walletConnectProjectId)) {
  if (!filePath.empty()) settings_ = std::make_unique<SettingsFile>(filePath);
}

void LocalAppSettings::release() {
  if (settings_) settings_->sync();
  QObjectBase::release();
}

void LocalAppSettings::write(std::string_view key, const dispatch::QVariant& value,
                             std::string_view signal) {
  if (!settings_) return;
  settings_->setValue(key, value);
  emitSignal(signal);
}

void LocalAppSettings::writeTextIfChanged(std::string_view key, const std::string& value,
                                          std::string_view signal) {
  if (!settings_) return;
  if (settings_->text(key, kNoChainsSeen) == value) return;
  write(key, dispatch::QVariant(value), signal);
}

std::string LocalAppSettings::getLanguage() const {
  return settings_ ? settings_->text(kLanguage) : std::string();
}
void LocalAppSettings::setLanguage(std::string value) {
  write(kLanguage, dispatch::QVariant(value), "languageChanged");
}

dispatch::QVariant LocalAppSettings::getGeometry() const {
  return settings_ ? settings_->value(kGeometry, dispatch::QVariant()) : dispatch::QVariant();
}
void LocalAppSettings::setGeometry(dispatch::QVariant value) {
  write(kGeometry, value, "geometryChanged");
}

std::int64_t LocalAppSettings::getVisibility() const {
  return settings_ ? settings_->integer(kVisibility, kDefaultVisibility) : kDefaultVisibility;
}
void LocalAppSettings::setVisibility(std::int64_t value) {
  write(kVisibility, dispatch::QVariant(value), "visibilityChanged");
}

bool LocalAppSettings::getCustomMouseScrollingEnabled() const {
  return settings_ && settings_->flag(kCustomMouseScroll, false);
}
void LocalAppSettings::setCustomMouseScrollingEnabled(bool value) {
  write(kCustomMouseScroll, dispatch::QVariant(value), "isCustomMouseScrollingEnabledChanged");
}

std::int64_t LocalAppSettings::getScrollVelocity() const {
  return settings_ ? settings_->integer(kScrollVelocity, 0) : 0;
}
void LocalAppSettings::setScrollVelocity(std::int64_t value) {
  write(kScrollVelocity, dispatch::QVariant(value), "scrollVelocityChanged");
}

std::int64_t LocalAppSettings::getScrollDeceleration() const {
  return settings_ ? settings_->integer(kScrollDeceleration, 0) : 0;
}
void LocalAppSettings::setScrollDeceleration(std::int64_t value) {
  write(kScrollDeceleration, dispatch::QVariant(value), "scrollDecelerationChanged");
}

bool LocalAppSettings::getRefreshTokenEnabled() const {
  return settings_ && settings_->flag(kRefreshToken, false);
}
void LocalAppSettings::setRefreshTokenEnabled(bool enabled) {
  write(kRefreshToken, dispatch::QVariant(enabled), "refreshTokenEnabledChanged");
}

bool LocalAppSettings::getTranslationsEnabled() const {
  return settings_ ? settings_->flag(kTranslations, kDefaultTranslations) : kDefaultTranslations;
}
void LocalAppSettings::setTranslationsEnabled(bool value) {
  if (!settings_ || getTranslationsEnabled() == value) return;
  write(kTranslations, dispatch::QVariant(value), "translationsEnabledChanged");
}

std::string LocalAppSettings::getSeenNetworkChains() const {
  return settings_ ? settings_->text(kSeenNetworkChains, kNoChainsSeen)
                   : std::string(kNoChainsSeen);
}
void LocalAppSettings::setSeenNetworkChains(std::string value) {
  writeTextIfChanged(kSeenNetworkChains, value, "seenNetworkChainsChanged");
}

std::string LocalAppSettings::getSeenManageNetworksChains() const {
  return settings_ ? settings_->text(kSeenManageNetworksChains, kNoChainsSeen)
                   : std::string(kNoChainsSeen);
}
void LocalAppSettings::setSeenManageNetworksChains(std::string value) {
  writeTextIfChanged(kSeenManageNetworksChains, value, "seenManageNetworksChainsChanged");
}

std::string LocalAppSettings::getSelectedProfileKeyUid() const {
  return settings_ ? settings_->text(kSelectedProfileKeyUid) : std::string();
}
void LocalAppSettings::setSelectedProfileKeyUid(std::string value) {
  write(kSelectedProfileKeyUid, dispatch::QVariant(value), "selectedProfileKeyUidChanged");
}

std::shared_ptr<LocalAppSettings> localAppSettingsInstance() {
  return instance<LocalAppSettings>([] {
    const auto& config = core::config::published();
    std::string path = config.dataDirectory.empty()
                           ? std::string()
                           : joinPath(joinPath(config.dataDirectory, "qt"), kAppSettingsFileName);
    return dispatch::make<LocalAppSettings>(path, config.testMode, config.walletConnectProjectId);
  });
}

}  // namespace global
