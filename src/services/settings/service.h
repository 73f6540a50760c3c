#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "backend/event_emitter.h"
#include "core/types/shared_enums.h"
#include "dispatch/qobject_base.h"
#include "services/settings/dto/settings.h"
#include "services/settings/event_args.h"

namespace backend::signals {
struct BackedUpSettingsSignal;
struct MessageSignal;
}  // namespace backend::signals

namespace services::settings {

// The logged-in user's settings in memory ("appSettings" in QML). Loaded once by
// `init` after login; every change goes to the backend first and reaches the
// cache only when the backend accepted it. UI thread only: every backend call
// here is synchronous.
class Service : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  explicit Service(std::shared_ptr<backend::EventEmitter> events);

  // The cache others read; a caller that saved a setting with `saveSetting`
  // updates the matching field itself once the save returned true.
  SettingsDto settings;

  // Where a synced "preferred-name" goes (the user profile), and where the
  // chosen backup folder is kept locally (the per-account sensitive settings,
  // when a file is open). Set by the application controller; unset, nothing happens.
  std::function<void(std::string_view)> preferredNameSink;
  std::function<void(std::string_view)> localBackupPathStore;

  bool initialized() const { return initialized_; }
  const std::string& deviceToken() const { return deviceToken_; }

  void init();

  bool saveSetting(std::string_view key, bool value);
  bool saveSetting(std::string_view key, std::string_view value);
  bool saveSetting(std::string_view key, const char* value) {
    return saveSetting(key, std::string_view(value));
  }
  bool saveSetting(std::string_view key, std::int64_t value);
  // Kept and announced ("displayNameUpdated", "bioUpdated") only after a good save.
  bool saveDisplayName(std::string_view value);
  bool saveBio(std::string_view value);
  // Saves "url-unfurling-mode" as its number; only once saved, keeps it and emits
  // "urlUnfurlingModeUpdated" with it.
  bool saveUrlUnfurlingMode(UrlUnfurlingMode mode);

  std::string getCurrency();
  // Saves "currency" as given; only once saved, keeps it and emits "currencyUpdated" with it.
  // Readers upper-case it through `getCurrency`.
  bool saveCurrency(std::string_view currency);
  // Saves "test-networks-enabled?" negated; only once saved, keeps it and emits
  // "networkModeUpdated" with the new value.
  bool toggleTestNetworksEnabled();
  std::int64_t getLastTokensUpdate();
  // Raises what the backend call raises.
  void mnemonicWasShown();
  bool toggleUseMailservers(bool value);
  bool setCurrentUserStatus(core::types::PresenceType status);

  // Synced settings.
  void onMessagesNewSignal(const backend::signals::MessageSignal& signal);
  void onBackedUpSettingsSignal(const backend::signals::BackedUpSettingsSignal& signal);
  void onSettingsFieldChanged(const SettingsFieldDto& setting);

  // Push notifications.
  bool updateCentralizedPushNotifications(std::string deviceToken, bool enable);
  bool updatePushNotificationsFromContactsOnly(bool enable);
  bool updatePushNotificationsBlockMentions(bool enable);
  std::string getDeviceToken() const { return deviceToken_; }
  void setDeviceToken(std::string value);
  bool getPushNotificationsFromContactsOnly() const;
  void setPushNotificationsFromContactsOnly(bool value);
  bool getPushNotificationsBlockMentions() const;
  void setPushNotificationsBlockMentions(bool value);
  bool getRemotePushNotificationsEnabled() const;
  void setRemotePushNotificationsEnabled(bool value);
  bool getPushNotificationsServerEnabled() const;

  // Notification preferences.
  bool getNotifSettingAllowNotifications();
  void setNotifSettingAllowNotifications(bool value);
  std::string getNotifSettingOneToOneChats();
  void setNotifSettingOneToOneChats(std::string value);
  std::string getNotifSettingGroupChats();
  void setNotifSettingGroupChats(std::string value);
  std::string getNotifSettingPersonalMentions();
  void setNotifSettingPersonalMentions(std::string value);
  std::string getNotifSettingGlobalMentions();
  void setNotifSettingGlobalMentions(std::string value);
  std::string getNotifSettingAllMessages();
  void setNotifSettingAllMessages(std::string value);
  std::string getNotifSettingContactRequests();
  void setNotifSettingContactRequests(std::string value);
  bool getNotificationSoundsEnabled();
  void setNotificationSoundsEnabled(bool value);
  std::int64_t getNotificationVolume();
  void setNotificationVolume(std::int64_t value);
  std::int64_t getNotificationMessagePreview();
  void setNotificationMessagePreview(std::int64_t value);

  // Notification exemptions of a chat or community, cached per id.
  NotificationsExemptions getNotifSettingExemptions(std::string_view id);
  bool setNotifSettingExemptions(std::string_view id, const NotificationsExemptions& exemptions);
  bool deleteExemptions(std::string_view id);

  // News feed, backup and external services.
  bool toggleNewsFeedEnabled(bool feedEnabled, bool notificationsEnabled);
  std::string getNotifSettingMirvokNews();
  void setNotifSettingMirvokNews(std::string value);
  bool getNewsRSSEnabled();
  void setNewsRSSEnabled(bool value);
  void setBackupPath(std::string value);
  bool getMessagesBackupEnabled();
  void setMessagesBackupEnabled(bool value);
  bool getThirdpartyServicesEnabled();
  void setThirdpartyServicesEnabled(bool value);

 private:
  template <class T, class M>
  T readNotification(const M& member);
  template <class T, class M>
  void writeNotification(const M& member, const T& value);

  void updatePushNotifications();
  void applyLocalDefaults(SettingsDto& record) const;
  void readNewsFlags();

  std::shared_ptr<backend::EventEmitter> events_;
  backend::Lifetime lifetime_;
  bool initialized_ = false;
  std::unordered_map<std::string, NotificationsExemptions> notifExemptionsCache_;
  std::string deviceToken_;
};

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events);

}  // namespace services::settings
