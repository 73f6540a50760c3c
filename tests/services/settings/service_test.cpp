// The settings service against the stand-in backend, over the recording fake bridge.
#include <gtest/gtest.h>

#include <functional>

#include "backend/rpc.h"
#include "backend/signals/message_signal.h"
#include "backend/signals/node_signals.h"
#include "service_fixture.h"

namespace services::settings::testing {
namespace {

using test_support::FakeValue;
using Strings = std::vector<std::string>;

// The order matters, because the tests compare it with the recorded calls as a whole list. A read
// added to init() or moved within it needs the same change here.
const Strings kInitReads = {
    "settings_getSettings",
    "newsfeed_enabled",
    "newsfeed_notificationsEnabled",
    "newsfeed_rSSEnabled",
    "settings_notificationsGetAllowNotifications",
    "settings_notificationsGetOneToOneChats",
    "settings_notificationsGetGroupChats",
    "settings_notificationsGetPersonalMentions",
    "settings_notificationsGetGlobalMentions",
    "settings_notificationsGetAllMessages",
    "settings_notificationsGetContactRequests",
    "settings_notificationsGetSoundEnabled",
    "settings_notificationsGetVolume",
    "settings_notificationsGetMessagePreview",
};
// What init() sends at its end while remote push is off. With a token and the switch on, the first
// entry gives way to a registration.
const Strings kPushOff = {
    "tevuext_unregisterFromPushNotifications",
    "tevuext_disablePushNotificationsFromContactsOnly",
    "tevuext_disablePushNotificationsBlockMentions",
};

// The first list is taken by value, so the shared constants stay as they are.
Strings concat(Strings a, const Strings& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

void expectNotificationDefaults(Service& s) {
  EXPECT_TRUE(s.getNotifSettingAllowNotifications());
  EXPECT_EQ(s.getNotifSettingOneToOneChats(), "SendAlerts");
  EXPECT_EQ(s.getNotifSettingGroupChats(), "SendAlerts");
  EXPECT_EQ(s.getNotifSettingPersonalMentions(), "SendAlerts");
  EXPECT_EQ(s.getNotifSettingGlobalMentions(), "SendAlerts");
  EXPECT_EQ(s.getNotifSettingAllMessages(), "TurnOff");
  EXPECT_EQ(s.getNotifSettingContactRequests(), "SendAlerts");
  EXPECT_TRUE(s.getNotificationSoundsEnabled());
  EXPECT_EQ(s.getNotificationVolume(), 50);
  EXPECT_EQ(s.getNotificationMessagePreview(), 2);
}

using SettingsService = ServiceTest;

TEST_F(SettingsService, InitReadsInOrderThenGettersAskNothing) {
  storeSetting("currency", "eur");
  mark();
  service->init();
  // The single save between the reads and the push calls comes from init() switching on syncing
  // over the mobile network, which is still off in this profile.
  EXPECT_EQ(methods(), concat(concat(kInitReads, {"settings_saveSetting"}), kPushOff));
  EXPECT_EQ(paramsOf("settings_saveSetting").at(0),
            JsonNode::parse(R"(["syncing-on-mobile-network?",true])"));
  EXPECT_TRUE(service->settings.syncingOnMobileNetwork);
  EXPECT_EQ(service->settings.currency, "eur");
  EXPECT_TRUE(service->initialized());
  // No device token yet, and the remote switch is off: nothing refused.
  EXPECT_TRUE(errorLines("cannot enable push").empty());

  mark();
  expectNotificationDefaults(*service);
  EXPECT_EQ(service->getNotifSettingMirvokNews(), "SendAlerts");
  EXPECT_TRUE(service->getNewsRSSEnabled());
  EXPECT_FALSE(service->getMessagesBackupEnabled());
  // The getter gives the code in upper case, while the cached field keeps the stored "eur".
  EXPECT_EQ(service->getCurrency(), "EUR");
  EXPECT_EQ(service->settings.currency, "eur");
  // An empty list shows that the getters above answered from memory once init() had run.
  EXPECT_EQ(methods(), Strings{});

  // The synced-mobile flag already on: a second profile run saves nothing.
  auto again = newService(bus);
  mark();
  again->init();
  EXPECT_EQ(methods(), concat(kInitReads, kPushOff));
  again->release();
}

// The first read is the gate: when it fails, the preference reads are skipped, but the push calls
// still go out and the service still counts as initialised. A preference read that fails later
// costs only its own value.
TEST_F(SettingsService, FailedReadsDuringInitLeaveTheDocumentedDefaults) {
  failNext("settings_getSettings");
  service->init();
  EXPECT_EQ(methods(), concat({"settings_getSettings"}, kPushOff));
  EXPECT_TRUE(service->initialized());
  // One line carries both the description label and the backend's text, so the failure is logged
  // once and not again by each skipped read.
  ASSERT_EQ(errorLines("error: ").size(), 1u);
  EXPECT_NE(errorLines("error: ")[0].find("errDesription="), std::string::npos);
  EXPECT_NE(errorLines("error: ")[0].find("refused: settings_getSettings"), std::string::npos);
  mark();
  expectNotificationDefaults(*service);
  EXPECT_EQ(service->getNotifSettingMirvokNews(), "SendAlerts");
  EXPECT_TRUE(service->getNewsRSSEnabled());
  EXPECT_EQ(methods(), Strings{});

  // One failing preference read keeps its default and does not stop the others.
  auto other = newService(bus);
  failNext("settings_notificationsGetVolume");
  mark();
  other->init();
  EXPECT_EQ(other->getNotificationVolume(), 50);
  EXPECT_EQ(errorLines("reading volume setting error: ").size(), 1u);
  // The message preview is read right after the volume, so one recorded call proves that init()
  // went on past the failure.
  EXPECT_EQ(paramsOf("settings_notificationsGetMessagePreview").size(), 1u);
  other->release();
}

// Runs without init(), so the getters go to the backend. A fallback is returned to the caller but
// not stored: the all-messages field stays empty after "TurnOff" was given back.
TEST_F(SettingsService, UninitialisedGettersAskTheBackendAndFallBack) {
  failNext("settings_notificationsGetAllMessages");
  EXPECT_EQ(service->getNotifSettingAllMessages(), "TurnOff");
  EXPECT_EQ(service->settings.notificationsAllMessages, "");
  EXPECT_EQ(errorLines("reading all messages setting error: ").size(), 1u);
  // A null result is not a failed call. It is read as 0, whereas a refused volume read during
  // init() leaves 50.
  standin_script_reply("settings_notificationsGetVolume",
                       R"({"jsonrpc":"2.0","id":0,"result":null})");
  EXPECT_EQ(service->getNotificationVolume(), 0);
  failNext("newsfeed_enabled");
  mark();
  EXPECT_EQ(service->getNotifSettingMirvokNews(), "SendAlerts");
  // The news setting is made from two reads. When the first is refused the second is not sent, and
  // the answer is "SendAlerts".
  EXPECT_EQ(methods(), Strings{"newsfeed_enabled"});
  failNext("newsfeed_rSSEnabled");
  EXPECT_TRUE(service->getNewsRSSEnabled());
  // The fallbacks differ by setting: news RSS falls back to on, message backup to off.
  failNext("settings_messagesBackupEnabled");
  EXPECT_FALSE(service->getMessagesBackupEnabled());
}

// One setter with what it should cause: the RPC and its params as JSON text, the Qt signal, the
// start of the log line on failure, and the getter's value after success.
struct NotificationCase {
  const char* name;
  std::function<void(Service&)> set;
  std::function<std::string(Service&)> get;  // as text, to compare
  const char* method;
  const char* params;
  const char* signal;
  const char* savingText;
  const char* expected;
};

// Each case runs its setter three times: refused, accepted, and accepted again with the same
// value. Only the accepted calls may change the getter or emit, and an equal value is not filtered
// out.
TEST_F(SettingsService, NotificationSettersStoreOnlyWhatTheBackendAccepted) {
  service->init();
  // Two rows use unusual values on purpose of showing they pass through: "anything" is sent and
  // stored as a contact request setting, and a volume of 500 is neither refused nor limited.
  const NotificationCase cases[] = {
      {"allow", [](Service& s) { s.setNotifSettingAllowNotifications(false); },
       [](Service& s) { return std::to_string(s.getNotifSettingAllowNotifications()); },
       "settings_notificationsSetAllowNotifications", "[false]",
       "notifSettingAllowNotificationsChanged", "saving allow notification setting error: ", "0"},
      {"one to one", [](Service& s) { s.setNotifSettingOneToOneChats("TurnOff"); },
       [](Service& s) { return s.getNotifSettingOneToOneChats(); },
       "settings_notificationsSetOneToOneChats", R"(["TurnOff"])",
       "notifSettingOneToOneChatsChanged", "saving one to one setting error: ", "TurnOff"},
      {"contact requests", [](Service& s) { s.setNotifSettingContactRequests("anything"); },
       [](Service& s) { return s.getNotifSettingContactRequests(); },
       "settings_notificationsSetContactRequests", R"(["anything"])",
       "notifSettingContactRequestsChanged", "saving contact request setting error: ", "anything"},
      {"volume", [](Service& s) { s.setNotificationVolume(500); },
       [](Service& s) { return std::to_string(s.getNotificationVolume()); },
       "settings_notificationsSetVolume", "[500]", "notificationVolumeChanged",
       "saving volume setting error: ", "500"},
      {"preview", [](Service& s) { s.setNotificationMessagePreview(0); },
       [](Service& s) { return std::to_string(s.getNotificationMessagePreview()); },
       "settings_notificationsSetMessagePreview", "[0]", "notificationMessagePreviewChanged",
       "saving message preview setting error: ", "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string before = c.get(*service);
    failNext(c.method);
    mark();
    c.set(*service);
    EXPECT_EQ(c.get(*service), before);
    EXPECT_EQ(qtSignals(), Strings{});
    // The console is searched from the start of the test, so a count of one works only because
    // each case has its own text.
    EXPECT_EQ(errorLines(c.savingText).size(), 1u);

    mark();
    c.set(*service);
    EXPECT_EQ(paramsOf(c.method), std::vector<JsonNode>{JsonNode::parse(c.params)});
    EXPECT_EQ(qtSignals(), Strings{c.signal});
    EXPECT_EQ(c.get(*service), c.expected);
    // The same value again: another call and another signal.
    c.set(*service);
    // The signal record still holds the first accepted call, as there was no mark() between the
    // two, so the name is expected twice.
    EXPECT_EQ(qtSignals(), (Strings{c.signal, c.signal}));
  }
}

// Changes arriving from the backend as signals are applied to the cache and announced on the bus,
// with no call back to the backend. Handlers run inside emit(), which is why the results can be
// checked on the next line.
TEST_F(SettingsService, SyncedSettingsUpdateTheCacheAndEmit) {
  service->init();
  std::string preferred;
  service->preferredNameSink = [&](std::string_view name) { preferred = name; };
  // A phrase is put in place first so that its removal can be seen. The "mnemonic" row then clears
  // it, although the signal carries the text "still here".
  service->settings.mnemonic = "one two three";
  struct Case {
    const char* key;
    JsonNode value;
    Strings events;
  };
  // The rows share one service, so their order counts. The first threshold of 7 changes the cache
  // and emits; the second finds 7 already there and stays silent. Keys are matched with case, so
  // "Currency" does nothing, and "fleet" is not taken over from a signal.
  const Case cases[] = {
      {"currency", "gbp", {"currencyUpdated"}},
      {"display-name", "Ann", {"displayNameUpdated"}},
      {"bio", "hi", {"bioUpdated"}},
      {"preferred-name", "annie", {}},
      {"mnemonic", "still here", {"mnemonicRemoved"}},
      {"messages-from-contacts-only", false, {}},  // unchanged
      {"messages-from-contacts-only", true, {"messagesFromContactsOnlyUpdated"}},
      {"display-assets-below-balance-threshold", 7, {"displayAssetsBelowBalanceThresholdUpdated"}},
      {"display-assets-below-balance-threshold", 7, {}},
      {"url-unfurling-mode", 7, {"urlUnfurlingModeUpdated"}},
      {"auto-refresh-tokens-enabled", false, {"autoRefreshTokensUpdated"}},  // emits anyway
      {"profile-migration-needed", true, {"profileMigrationNeededUpdated"}},
      {"Currency", "usd", {}},
      {"fleet", "other", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    mark();
    auto signal = std::make_shared<backend::signals::BackedUpSettingsSignal>();
    signal->backedUpSettingField = SettingsFieldDto{c.key, c.value};
    bus->emit("signal:backedup.settings", signal);
    EXPECT_EQ(events, c.events);
  }
  const auto& s = service->settings;
  EXPECT_EQ(s.currency, "gbp");
  EXPECT_EQ(s.displayName, "Ann");
  EXPECT_EQ(s.bio, "hi");
  // The preferred name is passed to the sink and has no event among the recorded ones, hence the
  // empty list in its row.
  EXPECT_EQ(preferred, "annie");
  EXPECT_EQ(s.mnemonic, "");
  EXPECT_TRUE(s.messagesFromContactsOnly);
  EXPECT_EQ(s.displayAssetsBelowBalanceThreshold, 7);
  // The signal carried 7 for the mode, and the cache ends up with AlwaysAsk rather than the raw
  // number.
  EXPECT_EQ(s.urlUnfurlingMode, UrlUnfurlingMode::AlwaysAsk);
  EXPECT_TRUE(s.profileMigrationNeeded);
  EXPECT_EQ(s.fleet, "");
  EXPECT_EQ(methods(), Strings{});

  // A number where a text belongs gives an empty currency, reported as USD.
  const auto statusBefore = service->settings.currentUserStatus;
  mark();
  // One signal carries both a status and a setting. The status is handled first, so its event
  // comes before the currency event whatever order the fields were filled in.
  auto messages = std::make_shared<backend::signals::MessageSignal>();
  chat::StatusUpdateDto status;
  status.statusType = chat::StatusType::DoNotDisturb;
  status.text = "busy";
  messages->currentStatus.push_back(status);
  messages->settings.push_back(SettingsFieldDto{"currency", JsonNode(5)});
  bus->emit("signal:messages.new", messages);
  EXPECT_EQ(events, (Strings{"currentUserStatusUpdated", "currencyUpdated"}));
  // The user status is the first event, so its argument sits at index 0.
  auto presence = backend::argsAs<UserPresenceArgs>(eventArgs.at(0));
  ASSERT_TRUE(presence);
  EXPECT_EQ(presence->statusType, core::types::PresenceType::DoNotDisturb);
  EXPECT_EQ(presence->text, "busy");
  // The new status travels only in the event; the cached status of the current user is left alone.
  EXPECT_EQ(service->settings.currentUserStatus, statusBefore);
  EXPECT_EQ(service->getCurrency(), "USD");
}

// An exemption record takes four backend reads: mute, personal mentions, global mentions and other
// messages. The cache is keyed by id and changes only after a complete read, an accepted save or
// an accepted deletion, so a refused request can't leave half a record behind.
TEST_F(SettingsService, ExemptionsAreCachedOnlyWhenReadWhole) {
  // A failure on the third read: the record as far as read, not cached.
  backend::callPrivateRPC("settings_notificationsSetExemptions",
                          JsonNode::parse(R"(["c1",true,"TurnOff","TurnOff","SendAlerts"])"));
  failNext("settings_notificationsGetExGlobalMentions");
  mark();
  // The stored record is true, TurnOff, TurnOff, SendAlerts. The first two reads succeed, so true
  // and "TurnOff" are real. The third is refused, so global mentions show the default "SendAlerts"
  // instead of the stored "TurnOff", and other messages show the default "TurnOff" instead of
  // "SendAlerts".
  auto partial = service->getNotifSettingExemptions("c1");
  EXPECT_TRUE(partial.muteAllMessages);
  EXPECT_EQ(partial.personalMentions, "TurnOff");
  EXPECT_EQ(partial.globalMentions, "SendAlerts");
  EXPECT_EQ(partial.otherMessages, "TurnOff");
  EXPECT_EQ(errorLines("reading exemptions setting error: ").size(), 1u);
  EXPECT_NE(errorLines("reading exemptions setting error: ")[0].find("c1"), std::string::npos);

  mark();
  auto whole = service->getNotifSettingExemptions("c1");
  // Four calls show that the partial record was not kept and the read began again from the first
  // field.
  EXPECT_EQ(methods().size(), 4u);
  EXPECT_EQ(whole.globalMentions, "TurnOff");
  EXPECT_EQ(whole.otherMessages, "SendAlerts");
  mark();
  EXPECT_EQ(service->getNotifSettingExemptions("c1").otherMessages, "SendAlerts");
  EXPECT_EQ(methods(), Strings{});

  // A rejected save leaves the cache; an accepted one replaces it.
  NotificationsExemptions muted{true, "DeliverQuietly", "TurnOff", "TurnOff"};
  failNext("settings_notificationsSetExemptions");
  EXPECT_FALSE(service->setNotifSettingExemptions("c1", muted));
  // The refused save asked for "DeliverQuietly", so getting "TurnOff" here proves the cached
  // record was not touched.
  EXPECT_EQ(service->getNotifSettingExemptions("c1").personalMentions, "TurnOff");
  mark();
  EXPECT_TRUE(service->setNotifSettingExemptions("c1", muted));
  // The params follow the order of the record's fields, with the id in front.
  EXPECT_EQ(paramsOf("settings_notificationsSetExemptions").at(0),
            JsonNode::parse(R"(["c1",true,"DeliverQuietly","TurnOff","TurnOff"])"));
  mark();
  EXPECT_EQ(service->getNotifSettingExemptions("c1").personalMentions, "DeliverQuietly");
  EXPECT_EQ(methods(), Strings{});

  // A failed deletion keeps the cache; a successful one drops it.
  failNext("settings_deleteExemptions");
  EXPECT_FALSE(service->deleteExemptions("c1"));
  EXPECT_EQ(errorLines("saving deleting exemptions setting: ").size(), 1u);
  mark();
  service->getNotifSettingExemptions("c1");
  // No call means the record was still cached after the refused deletion.
  EXPECT_EQ(methods(), Strings{});
  EXPECT_TRUE(service->deleteExemptions("c1"));
  mark();
  auto fresh = service->getNotifSettingExemptions("c1");
  // After the accepted deletion the record is read anew, and the backend answers with its
  // defaults: not muted, and "TurnOff" for other messages.
  EXPECT_EQ(methods().size(), 4u);
  EXPECT_FALSE(fresh.muteAllMessages);
  EXPECT_EQ(fresh.otherMessages, "TurnOff");
  // The empty id is a key like any other.
  service->getNotifSettingExemptions("");
  EXPECT_EQ(paramsOf("settings_notificationsGetExMuteAllMessages").back(),
            JsonNode::parse(R"([""])"));
}

// Push registration depends on a device token, on the remote switch and on init() having run. The
// steps below change these one at a time, and the order of steps matters because each builds on
// the token and switches left by the one before.
TEST_F(SettingsService, PushNotificationsFollowTheTokenAndTheSwitches) {
  // Enabling with an empty token is refused by the service itself, before any call is sent.
  EXPECT_FALSE(service->updateCentralizedPushNotifications("", true));
  EXPECT_EQ(errorLines("cannot enable push notifications without device token").size(), 1u);
  EXPECT_EQ(methods(), Strings{});

  // Before init a new token is only stored.
  service->setDeviceToken("tok");
  EXPECT_EQ(methods(), Strings{});
  EXPECT_EQ(qtSignals(), Strings{"deviceTokenChanged"});
  mark();
  service->setDeviceToken("tok");
  // Setting the token it already has emits nothing.
  EXPECT_EQ(qtSignals(), Strings{});

  storeSetting("remote-push-notifications-enabled?", true);
  service->init();
  // init() picks up both the token stored earlier and the switch saved in the backend, so
  // registration happens here and not in setDeviceToken().
  EXPECT_EQ(paramsOf("tevuext_registerForPushNotifications"),
            std::vector<JsonNode>{JsonNode::parse(R"(["tok","app.mirvok.mobile",0])")});

  mark();
  service->setDeviceToken("tok2");
  // Once initialised, a new token registers at once and the two contact and mention switches are
  // sent again.
  EXPECT_EQ(methods(), (Strings{"tevuext_registerForPushNotifications",
                                "tevuext_disablePushNotificationsFromContactsOnly",
                                "tevuext_disablePushNotificationsBlockMentions"}));

  failNext("tevuext_unregisterFromPushNotifications");
  // Switching off needs no token, so this request does reach the backend, and the result is false
  // because the backend refuses it.
  EXPECT_FALSE(service->updateCentralizedPushNotifications("", false));
  auto lines = errorLines("error registering for push notifications");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("errDescription="), std::string::npos);

  mark();
  failNext("tevuext_enablePushNotificationsFromContactsOnly");
  // The refused call leaves the value off and emits nothing; the second attempt turns it on. That
  // gives one signal for two attempts. The value goes out through its own RPC and is not written
  // as a setting.
  service->setPushNotificationsFromContactsOnly(true);
  EXPECT_FALSE(service->getPushNotificationsFromContactsOnly());
  EXPECT_EQ(errorLines("error updating push notifications from contacts only").size(), 1u);
  service->setPushNotificationsFromContactsOnly(true);
  EXPECT_TRUE(service->getPushNotificationsFromContactsOnly());
  EXPECT_EQ(qtSignals(), Strings{"pushNotificationsFromContactsOnlyChanged"});
  EXPECT_EQ(paramsOf("settings_saveSetting"), std::vector<JsonNode>{});

  mark();
  failNext("settings_saveSetting");
  service->setRemotePushNotificationsEnabled(false);
  EXPECT_TRUE(service->getRemotePushNotificationsEnabled());
  // The save comes first, and its refusal ends the procedure: the device stays registered and the
  // switch still reads as on.
  EXPECT_EQ(methods(), Strings{"settings_saveSetting"});
  mark();
  service->setRemotePushNotificationsEnabled(false);
  // With the save accepted, unregistering follows. The two disable calls that init() adds are not
  // sent on this path.
  EXPECT_EQ(methods(),
            (Strings{"settings_saveSetting", "tevuext_unregisterFromPushNotifications"}));
  EXPECT_EQ(qtSignals(), Strings{"remotePushNotificationsEnabledChanged"});
}

// Setting the status is three calls in a fixed order. The sending of status updates is saved as
// on, the status is sent, and then the value that fits the new status is saved.
TEST_F(SettingsService, UserStatusSavesCallsAndSavesAgain) {
  service->init();
  mark();
  EXPECT_TRUE(service->setCurrentUserStatus(core::types::PresenceType::DoNotDisturb));
  EXPECT_EQ(methods(),
            (Strings{"settings_saveSetting", "tevuext_setUserStatus", "settings_saveSetting"}));
  // For DoNotDisturb the flag goes from true, needed while the status itself is sent, to false,
  // which is also what the cache holds at the end.
  EXPECT_EQ(paramsOf("settings_saveSetting"),
            (std::vector<JsonNode>{JsonNode::parse(R"(["send-status-updates?",true])"),
                                   JsonNode::parse(R"(["send-status-updates?",false])")}));
  EXPECT_EQ(paramsOf("tevuext_setUserStatus").at(0), JsonNode::parse(R"([2,""])"));
  EXPECT_EQ(service->settings.currentUserStatus.statusType,
            core::types::PresenceType::DoNotDisturb);
  EXPECT_FALSE(service->settings.sendStatusUpdates);

  failNext("tevuext_setUserStatus");
  mark();
  EXPECT_FALSE(service->setCurrentUserStatus(core::types::PresenceType::AlwaysOnline));
  // A refused status call gives false and leaves the earlier status in the cache.
  EXPECT_EQ(service->settings.currentUserStatus.statusType,
            core::types::PresenceType::DoNotDisturb);
  EXPECT_TRUE(errorLines("settings-service").empty());
}

TEST_F(SettingsService, SavingAndTheSmallerProcedures) {
  service->init();
  // A copy taken now, to compare the cache with after the saves.
  SettingsDto before = service->settings;
  failNext("settings_saveSetting");
  EXPECT_FALSE(service->saveSetting("currency", "chf"));
  EXPECT_EQ(errorLines("saving settings error: ").size(), 1u);
  mark();
  EXPECT_TRUE(service->saveSetting("default-sync-period", std::int64_t{7}));
  EXPECT_EQ(paramsOf("settings_saveSetting").at(0),
            JsonNode::parse(R"(["default-sync-period",7])"));
  // saveSetting() writes to the backend only. The 7 went out, but the cached sync period keeps its
  // old value, so a caller who wants the cache changed must do that separately.
  EXPECT_EQ(service->settings.defaultSyncPeriod, before.defaultSyncPeriod);

  failNext("tevuext_toggleUseMailservers");
  EXPECT_FALSE(service->toggleUseMailservers(true));
  // The flag follows the backend: it stays off after the refusal and turns on with the accepted
  // call below.
  EXPECT_FALSE(service->settings.useMailservers);
  EXPECT_EQ(errorLines("saving use mailservers error: ").size(), 1u);
  EXPECT_TRUE(service->toggleUseMailservers(true));
  EXPECT_TRUE(service->settings.useMailservers);

  storeSetting("last-tokens-update", "2024-01-02T05:04:05.000000+02:00");
  // 05:04:05 at +02:00 is 03:04:05 UTC. Midnight UTC of that day is 1704153600, and 3 h 4 min 5 s
  // adds 11045, which gives 1704164645.
  EXPECT_EQ(service->getLastTokensUpdate(), 1704164645);
  storeSetting("last-tokens-update", "2024-01-02T05:04:05+02:00");
  // Without the fraction of a second the text is not accepted. The failure is logged with the text
  // in it, and the last good time is returned.
  EXPECT_EQ(service->getLastTokensUpdate(), 1704164645);
  auto lines = errorLines("parse lastTokensUpdate: ");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("2024-01-02T05:04:05+02:00"), std::string::npos);
  failNext("settings_lastTokensUpdate");
  // A refused read ends the same way as a bad text: the last good time comes back and a second
  // line is logged.
  EXPECT_EQ(service->getLastTokensUpdate(), 1704164645);
  EXPECT_EQ(errorLines("parse lastTokensUpdate: ").size(), 2u);
}

// Covers settings that don't follow the plain one-call pattern: news, which is built from two
// flags, backup, third-party services and the backup path.
TEST_F(SettingsService, NewsFeedBackupAndExternalServices) {
  service->init();
  mark();
  service->setNotifSettingMirvokNews("TurnOff");
  EXPECT_EQ(paramsOf("newsfeed_setEnabled"), std::vector<JsonNode>{JsonNode::parse("[false]")});
  EXPECT_EQ(paramsOf("newsfeed_setNotificationsEnabled"),
            std::vector<JsonNode>{JsonNode::parse("[false]")});
  // The text stands for two flags. Both off is "TurnOff", on without notifications is
  // "DeliverQuietly", and both on is "SendAlerts".
  EXPECT_EQ(service->getNotifSettingMirvokNews(), "TurnOff");
  EXPECT_EQ(qtSignals(), Strings{"notifSettingMirvokNewsChanged"});

  mark();
  service->setNotifSettingMirvokNews("sendalerts");
  // Values are matched with case, so "sendalerts" is unknown: it is logged and nothing is sent.
  EXPECT_EQ(methods(), Strings{});
  EXPECT_EQ(errorLines("Unknown value: ").size(), 1u);

  // The second call fails after the first went through: what the backend holds is shown.
  mark();
  failNext("newsfeed_setNotificationsEnabled");
  EXPECT_FALSE(service->toggleNewsFeedEnabled(true, true));
  EXPECT_EQ(methods(), (Strings{"newsfeed_setEnabled", "newsfeed_setNotificationsEnabled",
                                "newsfeed_enabled", "newsfeed_notificationsEnabled"}));
  // Both flags were off. The first call turned the feed on and the second was refused, so reading
  // back gives on and off, which is "DeliverQuietly". The change is real, so the signal is emitted
  // although the call returned false.
  EXPECT_EQ(service->getNotifSettingMirvokNews(), "DeliverQuietly");
  EXPECT_EQ(qtSignals(), Strings{"notifSettingMirvokNewsChanged"});
  // The first call failing changes nothing and emits nothing.
  mark();
  failNext("newsfeed_setEnabled");
  EXPECT_FALSE(service->toggleNewsFeedEnabled(false, false));
  EXPECT_EQ(qtSignals(), Strings{});
  EXPECT_EQ(service->getNotifSettingMirvokNews(), "DeliverQuietly");

  mark();
  service->setMessagesBackupEnabled(false);
  // Backup is already off, so asking for off again sends nothing, unlike the notification setters,
  // which send equal values too.
  EXPECT_EQ(methods(), Strings{});
  failNext("settings_saveSetting");
  service->setMessagesBackupEnabled(true);
  EXPECT_FALSE(service->getMessagesBackupEnabled());
  EXPECT_NE(errorLines("Failed to save messages backup enabled setting").size(), 0u);
  service->setMessagesBackupEnabled(true);
  EXPECT_TRUE(service->getMessagesBackupEnabled());
  // One signal for three calls: the first changed nothing, the second was refused and the third
  // was accepted.
  EXPECT_EQ(qtSignals(), Strings{"messagesBackupEnabledChanged"});

  mark();
  service->setThirdpartyServicesEnabled(true);
  EXPECT_EQ(methods(), Strings{"settings_saveSetting"});
  EXPECT_TRUE(service->getThirdpartyServicesEnabled());
  // This getter asks the backend even after init(), so a second method appears in the list.
  EXPECT_EQ(methods(), (Strings{"settings_saveSetting", "settings_thirdpartyServicesEnabled"}));

  std::vector<std::string> stored;
  service->localBackupPathStore = [&](std::string_view path) { stored.emplace_back(path); };
  failNext("settings_saveSetting");
  service->setBackupPath("file:///home/ann/My%20Backups");
  // The path is handed to the local store only after the backend accepted it, so a refusal leaves
  // both the store and the cache empty.
  EXPECT_EQ(stored, Strings{});
  EXPECT_EQ(service->settings.backupPath, "");
  EXPECT_EQ(errorLines("Failed to save backup path setting").size(), 1u);
  mark();
  service->setBackupPath("file:///home/ann/My%20Backups");
  // The file URL is turned into a plain path before it is used: the scheme goes and "%20" becomes
  // a space. The store, the cache and the backend get the same text.
  EXPECT_EQ(stored, Strings{"/home/ann/My Backups"});
  EXPECT_EQ(service->settings.backupPath, "/home/ann/My Backups");
  EXPECT_EQ(paramsOf("settings_saveSetting").at(0),
            JsonNode::parse(R"(["backup-path","/home/ann/My Backups"])"));
  mark();
  service->setBackupPath("file://nas/backups");
  // Here "nas" is the host part of the URL, not a folder. Such a URL is dropped without a call,
  // and the earlier path stays in place.
  EXPECT_EQ(methods(), Strings{});
  EXPECT_EQ(service->settings.backupPath, "/home/ann/My Backups");
  EXPECT_EQ(stored, Strings{"/home/ann/My Backups"});
}

// Checks how the service looks from the Qt side. Slots and properties are looked up by position,
// so adding or moving one in the class means updating the counts and indexes here.
TEST_F(SettingsService, QObjectFace) {
  auto object = fake().object(service->vptr());
  ASSERT_TRUE(object);
  auto meta = fake().metaObject(object->metaObject);
  ASSERT_TRUE(meta);
  EXPECT_EQ(meta->className, "Service");
  EXPECT_EQ(meta->signals.size(), 19u);
  // An assertion rather than an expectation, because slots 0 and 36 are read below and a shorter
  // list must end the test first.
  ASSERT_EQ(meta->slots.size(), 41u);
  EXPECT_EQ(meta->slots[0].name, "updateCentralizedPushNotifications");
  EXPECT_EQ(meta->slots[0].parameters[0].name, "deviceToken");
  EXPECT_EQ(meta->slots[36].name, "setBackupPath");
  ASSERT_EQ(meta->properties.size(), 19u);
  // The property is called "volume", while its read slot and notify signal use the longer name, so
  // the three are checked one by one.
  EXPECT_EQ(meta->properties[13].name, "volume");
  EXPECT_EQ(meta->properties[13].readSlot, "getNotificationVolume");
  EXPECT_EQ(meta->properties[13].notifySignal, "notificationVolumeChanged");
  EXPECT_EQ(meta->properties[4].writeSlot, "setPushNotificationsServerEnabled");

  service->init();
  // Calls through the bridge and not through the C++ method, which also checks that the integer
  // result comes back as a 64-bit value.
  EXPECT_EQ(fake().callSlot(service->vptr(), "getNotificationVolume"), FakeValue{int64_t{50}});
  mark();
  fake().callSlot(service->vptr(), "setNotifSettingGroupChats", {std::string("TurnOff")});
  EXPECT_EQ(service->getNotifSettingGroupChats(), "TurnOff");
  fake().callSlot(service->vptr(), "setPushNotificationsServerEnabled", {true});
  // The slot can be called with true, yet the getter still answers false.
  EXPECT_FALSE(service->getPushNotificationsServerEnabled());
  // Both arguments and the boolean result pass through the bridge's value type.
  EXPECT_EQ(fake().callSlot(service->vptr(), "updateCentralizedPushNotifications",
                            {std::string("t"), true}),
            FakeValue{true});
}

}  // namespace
}  // namespace services::settings::testing
