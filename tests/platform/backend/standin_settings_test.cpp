/*
 * Reads and writes account settings over JSON-RPC and checks that each change shows up in a later
 * read. Settings belong to the logged-in account, so the tests other than the login check first
 * initialize, then create a profile, and only then call. Bad arguments are expected to give the
 * JSON-RPC error -32602.
 */
#include "standin_fixture.h"

namespace standin_test {
namespace {

using StandinSettings = StandinTest;

// Initializing alone is not enough: without a profile even a plain getter is refused.
TEST_F(StandinSettings, NeedsALogin) {
  initialize();
  EXPECT_EQ(call("newsfeed_enabled")["error"]["message"], "no account is logged in");
}

TEST_F(StandinSettings, PreferencesHaveDefaultsAndKeepWhatWasSet) {
  initialize();
  createProfile(dataFolder);
  signals();
  struct Case {
    std::string getter, setter;
    Json fallback, value;
  };
  // Each value differs from its fallback, so reading it back proves that the setter took effect. A
  // volume of 500 has to come back as it is, without being limited to 100.
  const Case cases[] = {
      {"newsfeed_enabled", "newsfeed_setEnabled", true, false},
      {"newsfeed_rSSEnabled", "newsfeed_setRSSEnabled", true, false},
      {"settings_notificationsGetAllowNotifications", "settings_notificationsSetAllowNotifications",
       true, false},
      {"settings_notificationsGetAllMessages", "settings_notificationsSetAllMessages", "TurnOff",
       "SendAlerts"},
      {"settings_notificationsGetVolume", "settings_notificationsSetVolume", 50, 500},
      {"settings_notificationsGetMessagePreview", "settings_notificationsSetMessagePreview", 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.getter);
    EXPECT_EQ(call(c.getter)["result"], c.fallback);
    // The string "wrong kind" must be refused exactly where the setting is a boolean or a number.
    // For the string setting it is of the right kind, so -32602 must not appear; the next call
    // overwrites whatever it stored.
    EXPECT_EQ(call(c.setter, {"wrong kind"})["error"]["code"] == -32602, !c.value.is_string());
    // The array is spelled out because braces around a single Json value may be read as a copy of
    // it, depending on the compiler.
    EXPECT_FALSE(call(c.setter, Json::array({c.value})).contains("error"));
    EXPECT_EQ(call(c.getter)["result"], c.value);
  }
}

TEST_F(StandinSettings, SavedSettingsReachTheSettingsRow) {
  initialize();
  createProfile(dataFolder);
  signals();
  EXPECT_FALSE(call("settings_saveSetting", {"currency", "eur"}).contains("error"));
  EXPECT_FALSE(
      call("settings_saveSetting", {"thirdparty_services_enabled", false}).contains("error"));
  EXPECT_FALSE(call("tevuext_setUserStatus", {2, ""}).contains("error"));
  EXPECT_FALSE(call("tevuext_enablePushNotificationsBlockMentions").contains("error"));
  Json settings = call("settings_getSettings")["result"];
  EXPECT_EQ(settings["currency"], "eur");
  // The status call takes its two params by position, and the first ends up as statusType inside a
  // nested object of the settings.
  EXPECT_EQ(settings["current-user-status"]["statusType"], 2);
  EXPECT_EQ(settings["push-notifications-block-mentions?"], true);
  EXPECT_EQ(call("settings_thirdpartyServicesEnabled")["result"], false);
  // The setting's name must be a string, so the number 7 is refused as an invalid parameter.
  EXPECT_EQ(call("settings_saveSetting", {7, 1})["error"]["code"], -32602);
}

TEST_F(StandinSettings, ExemptionsPerIdAndTheirDeletion) {
  initialize();
  createProfile(dataFolder);
  signals();
  // An id without stored exemptions answers with defaults rather than an error.
  EXPECT_EQ(call("settings_notificationsGetExOtherMessages", {"chat1"})["result"], "TurnOff");
  EXPECT_FALSE(call("settings_notificationsSetExemptions",
                    {"chat1", true, "TurnOff", "DeliverQuietly", "SendAlerts"})
                   .contains("error"));
  EXPECT_EQ(call("settings_notificationsGetExMuteAllMessages", {"chat1"})["result"], true);
  // The global mentions value is the fourth argument above; the three strings differ so that a
  // mix-up of positions would show.
  EXPECT_EQ(call("settings_notificationsGetExGlobalMentions", {"chat1"})["result"],
            "DeliverQuietly");
  // Another id keeps its default, and deleting the exemptions brings chat1 back to the same
  // default.
  EXPECT_EQ(call("settings_notificationsGetExMuteAllMessages", {"chat2"})["result"], false);
  EXPECT_FALSE(call("settings_deleteExemptions", {"chat1"}).contains("error"));
  EXPECT_EQ(call("settings_notificationsGetExMuteAllMessages", {"chat1"})["result"], false);
}

TEST_F(StandinSettings, PushRegistrationNeedsAToken) {
  initialize();
  createProfile(dataFolder);
  signals();
  // Only the empty token differs from the accepted call below, so it alone causes the refusal.
  EXPECT_EQ(
      call("tevuext_registerForPushNotifications", {"", "app.mirvok.mobile", 0})["error"]["code"],
      -32602);
  EXPECT_FALSE(call("tevuext_registerForPushNotifications", {"tok", "app.mirvok.mobile", 0})
                   .contains("error"));
  EXPECT_FALSE(call("tevuext_unregisterFromPushNotifications").contains("error"));
}

}  // namespace
}  // namespace standin_test
