/*
 * Keeps the user's settings in one cached record, exposes them as slots and properties, and writes
 * changes through to the backend. init comes first: it lays down defaults, swaps in the backend's
 * record, reads further preferences one by one, then subscribes to the signals that bring synced
 * changes. The saving methods send a key and a value and report success as a bool; those that also
 * own a cached field touch it only after the backend accepted the value. Most backend failures end
 * here as a log line and a false or last known value, so callers test the result instead of
 * catching.
 */
#include "services/settings/service.h"

#include <memory>
#include <utility>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "backend/signals/signal_event.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "dispatch/class_builder.h"
#include "services/settings/event_args.h"

namespace services::settings {

namespace topics = core::logging::topics;
using backend::callPrivateRPC;
using backend::guarded;
using backend::signals::signalEvent;
using backend::signals::SignalType;
using dispatch::MetaType;
using dispatch::PropertyDefinition;

namespace {

// Four of the five arguments are strings, so two swapped ones would still compile. The order has
// to stay name, type, read slot, write slot, notify signal, because the braces below fill
// PropertyDefinition by position.
PropertyDefinition propertyOf(std::string name, MetaType type, std::string read, std::string write,
                              std::string notify) {
  return {std::move(name), type, std::move(read), std::move(write), std::move(notify)};
}

}  // namespace

// Built on the first call and kept in a function-local static, so later calls return the same
// object and the reference stays valid. Signals, slots and properties refer to each other by text
// only: a misspelt name is not caught by the compiler.
const dispatch::ClassInfo& Service::staticClassInfo() {
  using S = Service;
  static const dispatch::ClassInfo info = [] {
    dispatch::ClassBuilder<S> b("Service");
    // Each property row further down needs its notify signal in this list. A new property
    // therefore takes an entry here, its slots and a row, all spelt alike.
    for (const char* name :
         {"deviceTokenChanged", "pushNotificationsFromContactsOnlyChanged",
          "pushNotificationsBlockMentionsChanged", "remotePushNotificationsEnabledChanged",
          "pushNotificationsServerEnabledChanged", "notifSettingAllowNotificationsChanged",
          "notifSettingOneToOneChatsChanged", "notifSettingGroupChatsChanged",
          "notifSettingPersonalMentionsChanged", "notifSettingGlobalMentionsChanged",
          "notifSettingAllMessagesChanged", "notifSettingContactRequestsChanged",
          "notificationSoundsEnabledChanged", "notificationVolumeChanged",
          "notificationMessagePreviewChanged", "notifSettingMirvokNewsChanged",
          "newsRSSEnabledChanged", "messagesBackupEnabledChanged",
          "thirdpartyServicesEnabledChanged"})
      b.signal(name);

    // The braces name the slot's arguments in the order of the method's parameters. setBackupPath
    // is the one setter with no getter and no property row, so it can be called but not bound as a
    // property.
    b.slot("updateCentralizedPushNotifications", &S::updateCentralizedPushNotifications,
           {"deviceToken", "enable"})
        .slot("updatePushNotificationsFromContactsOnly",
              &S::updatePushNotificationsFromContactsOnly, {"enable"})
        .slot("updatePushNotificationsBlockMentions", &S::updatePushNotificationsBlockMentions,
              {"enable"})
        .slot("getDeviceToken", &S::getDeviceToken)
        .slot("setDeviceToken", &S::setDeviceToken, {"value"})
        .slot("getPushNotificationsFromContactsOnly", &S::getPushNotificationsFromContactsOnly)
        .slot("setPushNotificationsFromContactsOnly", &S::setPushNotificationsFromContactsOnly,
              {"value"})
        .slot("getPushNotificationsBlockMentions", &S::getPushNotificationsBlockMentions)
        .slot("setPushNotificationsBlockMentions", &S::setPushNotificationsBlockMentions, {"value"})
        .slot("getRemotePushNotificationsEnabled", &S::getRemotePushNotificationsEnabled)
        .slot("setRemotePushNotificationsEnabled", &S::setRemotePushNotificationsEnabled, {"value"})
        .slot("getPushNotificationsServerEnabled", &S::getPushNotificationsServerEnabled)
        .slot("getNotifSettingAllowNotifications", &S::getNotifSettingAllowNotifications)
        .slot("setNotifSettingAllowNotifications", &S::setNotifSettingAllowNotifications, {"value"})
        .slot("getNotifSettingOneToOneChats", &S::getNotifSettingOneToOneChats)
        .slot("setNotifSettingOneToOneChats", &S::setNotifSettingOneToOneChats, {"value"})
        .slot("getNotifSettingGroupChats", &S::getNotifSettingGroupChats)
        .slot("setNotifSettingGroupChats", &S::setNotifSettingGroupChats, {"value"})
        .slot("getNotifSettingPersonalMentions", &S::getNotifSettingPersonalMentions)
        .slot("setNotifSettingPersonalMentions", &S::setNotifSettingPersonalMentions, {"value"})
        .slot("getNotifSettingGlobalMentions", &S::getNotifSettingGlobalMentions)
        .slot("setNotifSettingGlobalMentions", &S::setNotifSettingGlobalMentions, {"value"})
        .slot("getNotifSettingAllMessages", &S::getNotifSettingAllMessages)
        .slot("setNotifSettingAllMessages", &S::setNotifSettingAllMessages, {"value"})
        .slot("getNotifSettingContactRequests", &S::getNotifSettingContactRequests)
        .slot("setNotifSettingContactRequests", &S::setNotifSettingContactRequests, {"value"})
        .slot("getNotificationSoundsEnabled", &S::getNotificationSoundsEnabled)
        .slot("setNotificationSoundsEnabled", &S::setNotificationSoundsEnabled, {"value"})
        .slot("getNotificationVolume", &S::getNotificationVolume)
        .slot("setNotificationVolume", &S::setNotificationVolume, {"value"})
        .slot("getNotificationMessagePreview", &S::getNotificationMessagePreview)
        .slot("setNotificationMessagePreview", &S::setNotificationMessagePreview, {"value"})
        .slot("getNotifSettingMirvokNews", &S::getNotifSettingMirvokNews)
        .slot("setNotifSettingMirvokNews", &S::setNotifSettingMirvokNews, {"value"})
        .slot("getNewsRSSEnabled", &S::getNewsRSSEnabled)
        .slot("setNewsRSSEnabled", &S::setNewsRSSEnabled, {"value"})
        .slot("setBackupPath", &S::setBackupPath, {"value"})
        .slot("getMessagesBackupEnabled", &S::getMessagesBackupEnabled)
        .slot("setMessagesBackupEnabled", &S::setMessagesBackupEnabled, {"value"})
        .slot("getThirdpartyServicesEnabled", &S::getThirdpartyServicesEnabled)
        .slot("setThirdpartyServicesEnabled", &S::setThirdpartyServicesEnabled, {"value"});

    // The read member holds only the stem shared by both slots: "DeviceToken" becomes
    // "getDeviceToken" and "setDeviceToken".
    struct Row {
      const char* name;
      MetaType type;
      const char* read;
    };
    // Read "get" + the slot stem, write "set" + it, notify name + "Changed";
    // "volume" is the one property named apart from its slots.
    const Row rows[] = {
        {"deviceToken", MetaType::QString, "DeviceToken"},
        {"pushNotificationsFromContactsOnly", MetaType::Bool, "PushNotificationsFromContactsOnly"},
        {"pushNotificationsBlockMentions", MetaType::Bool, "PushNotificationsBlockMentions"},
        {"remotePushNotificationsEnabled", MetaType::Bool, "RemotePushNotificationsEnabled"},
        {"pushNotificationsServerEnabled", MetaType::Bool, "PushNotificationsServerEnabled"},
        {"notifSettingAllowNotifications", MetaType::Bool, "NotifSettingAllowNotifications"},
        {"notifSettingOneToOneChats", MetaType::QString, "NotifSettingOneToOneChats"},
        {"notifSettingGroupChats", MetaType::QString, "NotifSettingGroupChats"},
        {"notifSettingPersonalMentions", MetaType::QString, "NotifSettingPersonalMentions"},
        {"notifSettingGlobalMentions", MetaType::QString, "NotifSettingGlobalMentions"},
        {"notifSettingAllMessages", MetaType::QString, "NotifSettingAllMessages"},
        {"notifSettingContactRequests", MetaType::QString, "NotifSettingContactRequests"},
        {"notificationSoundsEnabled", MetaType::Bool, "NotificationSoundsEnabled"},
        {"volume", MetaType::LongLong, "NotificationVolume"},
        {"notificationMessagePreview", MetaType::LongLong, "NotificationMessagePreview"},
        {"notifSettingMirvokNews", MetaType::QString, "NotifSettingMirvokNews"},
        {"newsRSSEnabled", MetaType::Bool, "NewsRSSEnabled"},
        {"messagesBackupEnabled", MetaType::Bool, "MessagesBackupEnabled"},
        {"thirdpartyServicesEnabled", MetaType::Bool, "ThirdpartyServicesEnabled"},
    };
    for (const Row& row : rows) {
      std::string stem(row.read);
      // The name is wrapped in std::string because comparing two const char pointers would compare
      // addresses. "newsRSSEnabled" gives "newsRSSEnabledChanged", while "volume" gives
      // "notificationVolumeChanged", matching its slots getNotificationVolume and
      // setNotificationVolume.
      std::string notify = std::string(row.name) == "volume" ? "notificationVolumeChanged"
                                                             : std::string(row.name) + "Changed";
      // The write slot of "pushNotificationsServerEnabled" is named but not
      // declared, so the property is read-only in effect.
      b.property(propertyOf(row.name, row.type, "get" + stem, "set" + stem, std::move(notify)));
    }
    return b.build();
  }();
  return info;
}

Service::Service(std::shared_ptr<backend::EventEmitter> events) : events_(std::move(events)) {}

// Only constructs the object. Nothing is loaded and no signal is subscribed to until the caller
// runs init.
std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events) {
  return dispatch::make<Service>(std::move(events));
}

void Service::init() {
  // A read that fails below leaves its preference at the documented default
  // rather than at false, empty or 0.
  applyLocalDefaults(settings);
  // One guard covers the whole load, so the first call that raises skips the reads after it. What
  // was read before stays, the rest keeps its defaults, and init still goes on to subscribe.
  guarded(
      [&] {
        // The reply is decoded and given its defaults in a separate record first. If the call or
        // the decoding raises, the current record is left as it was. The defaults are applied a
        // second time because the move replaces the whole record, including those set above.
        SettingsDto fresh = toSettingsDto(callPrivateRPC("settings_getSettings").result);
        applyLocalDefaults(fresh);
        settings = std::move(fresh);
        // Must follow the move: the news flags live in the same record and would be overwritten by
        // it.
        readNewsFlags();
        // The results of these getters are discarded; they are called for the reading they do,
        // while the guard is there to catch a failure.
        getNotifSettingAllowNotifications();
        getNotifSettingOneToOneChats();
        getNotifSettingGroupChats();
        getNotifSettingPersonalMentions();
        getNotifSettingGlobalMentions();
        getNotifSettingAllMessages();
        getNotifSettingContactRequests();
        getNotificationSoundsEnabled();
        getNotificationVolume();
        getNotificationMessagePreview();
        // Runs only while the setting is off. The save comes first in the condition, so the cached
        // flag turns true only if the backend took it; a refused save is already logged by
        // saveSetting and leaves the flag false.
        if (!settings.syncingOnMobileNetwork && saveSetting("syncing-on-mobile-network?", true))
          settings.syncingOnMobileNetwork = true;
      },
      [](const std::string&, const std::string& text) {
        LOG_ERROR(topics::settingsService, "error: ", "errDesription", text);
      });

  // Subscribing comes after the load, so that a synced change is applied to the loaded record and
  // not replaced by it. Both handlers capture a bare this and must not outlive the service, which
  // is why lifetime_ is passed along; each subscription gets an id of its own.
  backend::on(
      *events_, signalEvent<SignalType::MessagesNew>, backend::newUuid(), lifetime_,
      [this](const backend::signals::MessageSignal& signal) { onMessagesNewSignal(signal); });
  backend::on(*events_, signalEvent<SignalType::BackedupSettings>, backend::newUuid(), lifetime_,
              [this](const backend::signals::BackedUpSettingsSignal& signal) {
                onBackedUpSettingsSignal(signal);
              });
  // Also reached after a load failure that the guard handled, so true means that init has run, not
  // that the backend's values arrived.
  initialized_ = true;
  updatePushNotifications();
}

// Has no guard of its own: a raise passes to init's handler, and the flags assigned before it keep
// their new values.
void Service::readNewsFlags() {
  using core::json::boolOf;
  settings.newsFeedEnabled = boolOf(callPrivateRPC("newsfeed_enabled").result);
  settings.newsNotificationsEnabled =
      boolOf(callPrivateRPC("newsfeed_notificationsEnabled").result);
  settings.newsRSSEnabled = boolOf(callPrivateRPC("newsfeed_rSSEnabled").result);
}

namespace {

// The single path behind all saveSetting overloads. The backend gets a two-element array, for
// example ["currency", "eur"], and success means only that the call did not raise. The cache is
// not touched here, so each caller has to update its own field.
bool saveSettingValue(std::string_view key, JsonNode value) {
  return guarded(
      [&] {
        callPrivateRPC("settings_saveSetting", JsonNode::array({JsonNode(key), std::move(value)}));
        return true;
      },
      [](const std::string&, const std::string& text) {
        LOG_ERROR(topics::settingsService, "saving settings error: ", "errDesription", text);
        return false;
      });
}

}  // namespace

// A string literal would pick this overload over the string_view one, since pointer to bool is a
// standard conversion and ranks above a user-defined one. The const char* overload in the class
// keeps literals from being saved as true.
bool Service::saveSetting(std::string_view key, bool value) {
  return saveSettingValue(key, JsonNode(value));
}

bool Service::saveSetting(std::string_view key, std::string_view value) {
  return saveSettingValue(key, JsonNode(value));
}

// A plain int would be ambiguous between this overload and the bool one, so callers cast to
// std::int64_t first, as saveUrlUnfurlingMode does.
bool Service::saveSetting(std::string_view key, std::int64_t value) {
  return saveSettingValue(key, JsonNode(value));
}

// Save, cache, announce, in that order: a refused save returns early, so listeners are not told of
// a name the backend does not hold. When the event goes out the cache already has the new name, so
// a listener may read either.
bool Service::saveDisplayName(std::string_view value) {
  if (!saveSetting("display-name", value)) return false;
  settings.displayName = std::string(value);
  auto args = std::make_shared<SettingTextArgs>();
  args->value = settings.displayName;
  backend::emit(*events_, displayNameUpdated, args);
  return true;
}

// Same order as saveDisplayName, with the bio's own key, field and event.
bool Service::saveBio(std::string_view value) {
  if (!saveSetting("bio", value)) return false;
  settings.bio = std::string(value);
  auto args = std::make_shared<SettingTextArgs>();
  args->value = settings.bio;
  backend::emit(*events_, bioUpdated, args);
  return true;
}

// The backend stores the mode as a number; onSettingsFieldChanged turns such a number back with
// toUrlUnfurlingMode when it arrives from another device.
bool Service::saveUrlUnfurlingMode(UrlUnfurlingMode mode) {
  if (!saveSetting("url-unfurling-mode", static_cast<std::int64_t>(mode))) return false;
  settings.urlUnfurlingMode = mode;
  auto args = std::make_shared<UnfurlingModeSettingArgs>();
  args->value = mode;
  backend::emit(*events_, urlUnfurlingModeUpdated, args);
  return true;
}

// Not a pure read: an empty cached currency is set to "USD" for good, without saving it to the
// backend. The upper-casing works on a copy and changes only a to z, so a cached "eur" returns
// "EUR" and stays "eur" in the record.
std::string Service::getCurrency() {
  if (settings.currency.empty()) settings.currency = "USD";
  std::string code = settings.currency;
  for (char& c : code)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return code;
}

// The event carries the code in the case it was given: "eur" is sent out as "eur", whereas
// getCurrency would answer "EUR".
bool Service::saveCurrency(std::string_view currency) {
  if (!saveSetting("currency", currency)) return false;
  settings.currency = currency;
  auto args = std::make_shared<SettingTextArgs>();
  args->value = settings.currency;
  backend::emit(*events_, currencyUpdated, args);
  return true;
}

bool Service::toggleTestNetworksEnabled() {
  // Negated once, before the save, so that the backend, the cache and the event all get the same
  // value.
  const bool value = !settings.testNetworksEnabled;
  if (!saveSetting("test-networks-enabled?", value)) return false;
  settings.testNetworksEnabled = value;
  auto args = std::make_shared<SettingFlagArgs>();
  args->value = value;
  backend::emit(*events_, networkModeUpdated, args);
  return true;
}

std::int64_t Service::getLastTokensUpdate() {
  // Declared outside both lambdas so that the error handler can log the text that failed to parse.
  // It is still empty there if the backend call itself raised.
  std::string text;
  guarded(
      [&] {
        text = core::json::textOf(callPrivateRPC("settings_lastTokensUpdate").result);
        settings.lastTokensUpdate = parseTokensUpdateTime(text);
      },
      [&](const std::string& kind, const std::string& message) {
        LOG_ERROR(topics::settingsService, "parse lastTokensUpdate: ", "data", text, "errName",
                  kind, "errDesription", message);
      });
  // After a failure this is the last value that parsed, or whatever the record held from the load.
  return settings.lastTokensUpdate;
}

// Not guarded, unlike the other calls here, so an exception reaches the caller. The cached
// mnemonic stays until a "mnemonic" setting arrives in onSettingsFieldChanged.
void Service::mnemonicWasShown() {
  callPrivateRPC("settings_mnemonicWasShown");
}

// Sets the given value and does not negate the cached one. The cache is assigned after the call,
// so a raise leaves the old value in place.
bool Service::toggleUseMailservers(bool value) {
  return guarded(
      [&] {
        callPrivateRPC("tevuext_toggleUseMailservers", JsonNode::array({value}));
        settings.useMailservers = value;
        return true;
      },
      [](const std::string&, const std::string& text) {
        LOG_ERROR(topics::settingsService, "saving use mailservers error: ", "errDesription", text);
        return false;
      });
}

// Three backend steps, each of which has to succeed before the next. Only the status call can
// raise past saveSetting's own guard, and it is turned into false without a log line.
bool Service::setCurrentUserStatus(core::types::PresenceType status) {
  return guarded(
      [&] {
        // The setting is on while the status call is made; its final value is saved only
        // afterwards.
        if (!saveSetting("send-status-updates?", true)) return false;
        callPrivateRPC("tevuext_setUserStatus",
                       JsonNode::array({static_cast<std::int64_t>(status), ""}));
        settings.currentUserStatus.statusType = status;
        // Automatic and AlwaysOnline keep updates on, so true is saved twice. With any other
        // status the sequence is true, then the status, then false.
        bool sendUpdates = status == core::types::PresenceType::Automatic ||
                           status == core::types::PresenceType::AlwaysOnline;
        if (!saveSetting("send-status-updates?", sendUpdates)) return false;
        settings.sendStatusUpdates = sendUpdates;
        return true;
      },
      [](const std::string&, const std::string&) { return false; });
}

}  // namespace services::settings
