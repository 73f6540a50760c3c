// The privacy screen over the stand-in and the recording fake bridge: the switches save only a
// change and announce every attempt, the link-preview mode is announced only by the settings'
// event, the recovery phrase leaves through the privacy service, and after every password change
// the keychain choice is written before QML hears the outcome.
#include <gtest/gtest.h>

#include "global/local_account_settings.h"
#include "libmirvok.h"
#include "modules/main/profile_section/privacy/module.h"
#include "screens_fixture.h"
#include "services/settings/event_args.h"
#include "services/settings/service.h"

namespace profile_screens_test {
namespace {

using modules::main::profile_section::privacy::Module;
using services::settings::UrlUnfurlingMode;

using PrivacyScreen = ScreenTest<Module>;

TEST_F(PrivacyScreen, TheViewLoadsAndReportsOnce) {
  EXPECT_TRUE(module->isLoaded());
  EXPECT_EQ(section.loaded, Lines{"privacy"});
}

TEST_F(PrivacyScreen, ASwitchSavesOnlyAChangeAndAnnouncesEveryAttempt) {
  const struct {
    const char* property;
    const char* key;
    const char* failure;
  } switches[] = {
      {"MessagesFromContactsOnly", "messages-from-contacts-only",
       "an error occurred while saving messages from contacts only flag"},
      {"SyncingOnMobileNetwork", "syncing-on-mobile-network?",
       "an error occurred while saving syncing on mobile network flag"},
  };
  for (const auto& s : switches) {
    SCOPED_TRACE(s.property);
    const std::string getter = std::string("get") + s.property;
    const std::string setter = std::string("set") + s.property;
    std::string notify = std::string(s.property) + "Changed";
    notify[0] = static_cast<char>(notify[0] - 'A' + 'a');
    mark();
    fake().clearCalls();
    // Its current value: nothing saved, nothing said.
    const bool current = std::get<bool>(call(getter));
    call(setter, {current});
    EXPECT_TRUE(methods().empty());
    EXPECT_TRUE(viewSignals().empty());
    // A change is saved under its key and announced.
    call(setter, {!current});
    EXPECT_EQ(methods(), Lines{"settings_saveSetting"});
    EXPECT_EQ(paramsOf("settings_saveSetting").at(0), JsonNode::array({s.key, !current}));
    EXPECT_EQ(viewSignals(), Lines{notify});
    EXPECT_EQ(call(getter), test_support::FakeValue(!current));
    // A refused save is announced all the same, and the old value is read again.
    fake().clearCalls();
    clearConsole();
    standin_script_error("settings_saveSetting", -32000, "database is locked");
    call(setter, {current});
    EXPECT_EQ(viewSignals(), Lines{notify});
    EXPECT_EQ(call(getter), test_support::FakeValue(!current));
    const auto lines = errorLines(s.failure);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].find("topics="), std::string::npos) << lines[0];
  }
}

TEST_F(PrivacyScreen, TheLinkPreviewModeIsAnnouncedOnlyByTheSettingsEvent) {
  ASSERT_EQ(call("getUrlUnfurlingMode"), test_support::FakeValue(std::int64_t{1}));
  // The mode it has: nothing.
  call("setUrlUnfurlingMode", {std::int64_t{1}});
  EXPECT_TRUE(methods().empty());
  // 7 is no mode: it differs from 1 and saves AlwaysAsk (1) again; the event announces it.
  record({services::settings::urlUnfurlingModeUpdated});
  call("setUrlUnfurlingMode", {std::int64_t{7}});
  EXPECT_EQ(paramsOf("settings_saveSetting").at(0), JsonNode::array({"url-unfurling-mode", 1}));
  EXPECT_EQ(eventNames(), Lines{"urlUnfurlingModeUpdated"});
  EXPECT_EQ(viewSignals(), Lines{"urlUnfurlingModeChanged"});
  // A refused save announces nothing.
  mark();
  fake().clearCalls();
  standin_script_error("settings_saveSetting", -32000, "database is locked");
  call("setUrlUnfurlingMode", {std::int64_t{3}});
  EXPECT_TRUE(viewSignals().empty());
  EXPECT_EQ(call("getUrlUnfurlingMode"), test_support::FakeValue(std::int64_t{1}));
  const auto lines = errorLines("failed to save url unfurling mode setting");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("value=3"), std::string::npos) << lines[0];
  // A mode saved and a change from another device reach QML the same way.
  fake().clearCalls();
  call("setUrlUnfurlingMode", {std::int64_t{2}});
  EXPECT_EQ(call("getUrlUnfurlingMode"), test_support::FakeValue(std::int64_t{2}));
  backend::emit(*bus, services::settings::messagesFromContactsOnlyUpdated);
  EXPECT_EQ(viewSignals(), (Lines{"urlUnfurlingModeChanged", "messagesFromContactsOnlyChanged"}));
}

TEST_F(PrivacyScreen, RemovingTheRecoveryPhrase) {
  ASSERT_FALSE(std::get<std::string>(call("getMnemonic")).empty());
  EXPECT_EQ(call("isMnemonicBackedUp"), test_support::FakeValue(false));
  call("removeMnemonic");
  EXPECT_EQ(viewSignals(), Lines{"mnemonicBackedUpChanged"});
  EXPECT_EQ(call("isMnemonicBackedUp"), test_support::FakeValue(true));
  EXPECT_EQ(call("getMnemonic"), test_support::FakeValue(std::string()));
}

TEST_F(PrivacyScreen, ThePasswordScoreNamesTheUser) {
  const auto score = call("getPasswordStrengthScore", {std::string("twelve chars")});
  EXPECT_EQ(score, test_support::FakeValue(std::int64_t{3}));
  const auto requests = requestsTo("GetPasswordStrengthScore");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]["userInputs"], JsonNode::array({"alice"}));
}

TEST_F(PrivacyScreen, AfterAPasswordChangeTheKeychainChoiceIsWrittenFirst) {
  auto localSettings = global::localAccountSettingsInstance();
  const struct {
    const char* stored;
    const char* after;
    const char* oldPassword;
    const char* outcome;
  } cases[] = {
      {"", "notNow", "wrong password", "passwordChanged(false, "},
      {"store", "notNow", kPassword, "passwordChanged(true, \"\")"},
      {"never", "never", "new password", "passwordChanged(true, \"\")"},
  };
  std::string current = kPassword;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    localSettings->setStoreToKeychainValue(c.stored);
    fake().clearCalls();
    call("changePassword", {std::string(c.oldPassword), std::string("new password")});
    deliverTaskResults();
    EXPECT_EQ(localSettings->getStoreToKeychainValue(), c.after);
    Lines order;
    for (const auto& emitted : fake().callsTo("dos_qobject_signal_emit"))
      order.push_back(std::get<std::string>(emitted.args.at(1)));
    ASSERT_FALSE(order.empty());
    EXPECT_TRUE(order.back() == "passwordChanged") << order.back();
    if (std::string(c.after) == "notNow") {
      ASSERT_EQ(order.size(), 2u);
      EXPECT_EQ(order[0], "storeToKeychainValueChanged");
    }
    const Lines seen = viewSignals();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].rfind(c.outcome, 0), 0u) << seen[0];
  }
  // No password in any log line.
  EXPECT_TRUE(consoleLinesWith(kPassword).empty());
  EXPECT_TRUE(consoleLinesWith("new password").empty());
}

}  // namespace
}  // namespace profile_screens_test
