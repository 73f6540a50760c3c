// The ten notification preferences: read from the backend once, while the
// service initialises, then answered from the cache; written to the backend
// first and kept only once it accepted.
#include <string>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "services/settings/service.h"

namespace services::settings {

namespace topics = core::logging::topics;
using backend::callPrivateRPC;
using backend::guarded;

namespace {

// Text fallbacks are held as views of literals, so the tables below build no strings for them;
// flags and numbers are held as themselves.
template <class T>
using Fallback = std::conditional_t<std::is_same_v<T, std::string>, std::string_view, T>;

// One row describes a preference from end to end, and readNotification and writeNotification work
// from it alone. A new preference needs a row, a getter and setter pair, and a fill line in
// applyLocalDefaults. The views must point at text that outlives the row, as literals do.
template <class T>
struct Member {
  std::string_view readMethod;
  std::string_view writeMethod;
  // A pointer to member, so the same row reaches the field in the service's own settings and in
  // any record passed to applyLocalDefaults.
  T SettingsDto::*field;
  // Used twice: as the answer when a read fails, and as the starting value in applyLocalDefaults.
  Fallback<T> fallback;
  std::string_view notifySignal;
  std::string_view readingText;
  std::string_view savingText;
};

// Chooses the JSON reader from the field's type, with integers taking the last branch. The choice
// has to be made at compile time: with a plain if, the text branch would also be compiled for
// bool, and a string does not convert to one.
template <class T>
T valueOf(const JsonNode& result) {
  using namespace core::json;
  if constexpr (std::is_same_v<T, bool>) {
    return boolOf(result);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return textOf(result);
  } else {
    return intOf(result);
  }
}

// In the order the service's init reads them.
const Member<bool> kAllowNotifications{
    "settings_notificationsGetAllowNotifications", "settings_notificationsSetAllowNotifications",
    &SettingsDto::notificationsAllowNotifications, true,
    "notifSettingAllowNotificationsChanged",       "reading allow notification setting error: ",
    "saving allow notification setting error: "};
const Member<std::string> kOneToOneChats{
    "settings_notificationsGetOneToOneChats", "settings_notificationsSetOneToOneChats",
    &SettingsDto::notificationsOneToOneChats, "SendAlerts",
    "notifSettingOneToOneChatsChanged",       "reading one to one setting error: ",
    "saving one to one setting error: "};
const Member<std::string> kGroupChats{
    "settings_notificationsGetGroupChats", "settings_notificationsSetGroupChats",
    &SettingsDto::notificationsGroupChats, "SendAlerts",
    "notifSettingGroupChatsChanged",       "reading group chats setting error: ",
    "saving group chats setting error: "};
const Member<std::string> kPersonalMentions{
    "settings_notificationsGetPersonalMentions", "settings_notificationsSetPersonalMentions",
    &SettingsDto::notificationsPersonalMentions, "SendAlerts",
    "notifSettingPersonalMentionsChanged",       "reading personal mentions setting error: ",
    "saving personal mentions setting error: "};
const Member<std::string> kGlobalMentions{
    "settings_notificationsGetGlobalMentions", "settings_notificationsSetGlobalMentions",
    &SettingsDto::notificationsGlobalMentions, "SendAlerts",
    "notifSettingGlobalMentionsChanged",       "reading global mentions setting error: ",
    "saving global mentions setting error: "};
// The one text preference here that falls back to "TurnOff"; the other five fall back to
// "SendAlerts".
const Member<std::string> kAllMessages{
    "settings_notificationsGetAllMessages", "settings_notificationsSetAllMessages",
    &SettingsDto::notificationsAllMessages, "TurnOff",
    "notifSettingAllMessagesChanged",       "reading all messages setting error: ",
    "saving all messages setting error: "};
const Member<std::string> kContactRequests{
    "settings_notificationsGetContactRequests", "settings_notificationsSetContactRequests",
    &SettingsDto::notificationsContactRequests, "SendAlerts",
    "notifSettingContactRequestsChanged",       "reading contact request setting error: ",
    "saving contact request setting error: "};
const Member<bool> kSoundsEnabled{
    "settings_notificationsGetSoundEnabled",  "settings_notificationsSetSoundEnabled",
    &SettingsDto::notificationsSoundsEnabled, true,
    "notificationSoundsEnabledChanged",       "reading sound enabled setting error: ",
    "saving sound enabled setting error: "};
const Member<std::int64_t> kVolume{
    "settings_notificationsGetVolume", "settings_notificationsSetVolume",
    &SettingsDto::notificationsVolume, 50,
    "notificationVolumeChanged",       "reading volume setting error: ",
    "saving volume setting error: "};
const Member<std::int64_t> kMessagePreview{
    "settings_notificationsGetMessagePreview", "settings_notificationsSetMessagePreview",
    &SettingsDto::notificationsMessagePreview, 2,
    "notificationMessagePreviewChanged",       "reading message preview setting error: ",
    "saving message preview setting error: "};

}  // namespace

// T appears only in the return type, so callers must spell it out, while M is deduced from the
// row.
template <class T, class M>
T Service::readNotification(const M& member) {
  if (initialized_) return settings.*member.field;
  return guarded(
      [&] {
        T value = valueOf<T>(callPrivateRPC(member.readMethod).result);
        // Stored as well as returned, so that the value read during initialisation is what the
        // first line answers with later.
        settings.*member.field = value;
        return value;
      },
      [&](const std::string&, const std::string& text) {
        LOG_ERROR(topics::settingsService, member.readingText, "errDesription", text);
        // Returned but not written to the field. The conversion is explicit because a std::string
        // is not built implicitly from a string_view.
        return T(member.fallback);
      });
}

// Backend first, then the field, then the signal. If the call raises, the last two are skipped:
// with a held volume of 50, a failed write of 80 leaves the getter answering 50 once initialised.
// The caller learns of the failure only from the log. An unchanged value is not filtered out, so
// it is written and signalled again.
template <class T, class M>
void Service::writeNotification(const M& member, const T& value) {
  guarded(
      [&] {
        callPrivateRPC(member.writeMethod, JsonNode::array({value}));
        settings.*member.field = value;
        // Sent last, so a listener that calls the getter in response finds the new value.
        emitSignal(member.notifySignal);
      },
      [&](const std::string&, const std::string& text) {
        LOG_ERROR(topics::settingsService, member.savingText, "errDesription", text);
      });
}

// Works on the record it is given and leaves the service's own settings alone.
void Service::applyLocalDefaults(SettingsDto& record) const {
  // What the news getters answer when the backend cannot tell.
  record.newsFeedEnabled = true;
  // With the feed flag also true, newsText gives "SendAlerts".
  record.newsNotificationsEnabled = true;
  record.newsRSSEnabled = true;
  // Generic because rows for flags, texts and numbers are different types. Assigning a view to a
  // std::string field copies the text.
  auto fill = [&record](const auto& member) { record.*member.field = member.fallback; };
  // All ten rows must be listed. One left out would keep the plain SettingsDto value, for example
  // volume 0 in place of 50, or notifications not allowed in place of allowed.
  fill(kAllowNotifications);
  fill(kOneToOneChats);
  fill(kGroupChats);
  fill(kPersonalMentions);
  fill(kGlobalMentions);
  fill(kAllMessages);
  fill(kContactRequests);
  fill(kSoundsEnabled);
  fill(kVolume);
  fill(kMessagePreview);
}

// clang-format off
bool Service::getNotifSettingAllowNotifications() { return readNotification<bool>(kAllowNotifications); }
void Service::setNotifSettingAllowNotifications(bool value) { writeNotification(kAllowNotifications, value); }
// The type named here must match the row's. The row's own type is deduced separately, so
// readNotification<bool>(kVolume) would compile and turn 50 into true.
std::string Service::getNotifSettingOneToOneChats() { return readNotification<std::string>(kOneToOneChats); }
void Service::setNotifSettingOneToOneChats(std::string value) { writeNotification(kOneToOneChats, value); }
std::string Service::getNotifSettingGroupChats() { return readNotification<std::string>(kGroupChats); }
void Service::setNotifSettingGroupChats(std::string value) { writeNotification(kGroupChats, value); }
std::string Service::getNotifSettingPersonalMentions() { return readNotification<std::string>(kPersonalMentions); }
void Service::setNotifSettingPersonalMentions(std::string value) { writeNotification(kPersonalMentions, value); }
std::string Service::getNotifSettingGlobalMentions() { return readNotification<std::string>(kGlobalMentions); }
void Service::setNotifSettingGlobalMentions(std::string value) { writeNotification(kGlobalMentions, value); }
std::string Service::getNotifSettingAllMessages() { return readNotification<std::string>(kAllMessages); }
void Service::setNotifSettingAllMessages(std::string value) { writeNotification(kAllMessages, value); }
std::string Service::getNotifSettingContactRequests() { return readNotification<std::string>(kContactRequests); }
void Service::setNotifSettingContactRequests(std::string value) { writeNotification(kContactRequests, value); }
bool Service::getNotificationSoundsEnabled() { return readNotification<bool>(kSoundsEnabled); }
void Service::setNotificationSoundsEnabled(bool value) { writeNotification(kSoundsEnabled, value); }
std::int64_t Service::getNotificationVolume() { return readNotification<std::int64_t>(kVolume); }
void Service::setNotificationVolume(std::int64_t value) { writeNotification(kVolume, value); }
std::int64_t Service::getNotificationMessagePreview() { return readNotification<std::int64_t>(kMessagePreview); }
void Service::setNotificationMessagePreview(std::int64_t value) { writeNotification(kMessagePreview, value); }
// clang-format on

}  // namespace services::settings
