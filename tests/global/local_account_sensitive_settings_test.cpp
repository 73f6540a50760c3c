/*
 * Tests the per-profile settings object on the fake bridge, where a settings file is a recorded
 * set of values. Until openFile has accepted a public key there is no file, so getters give
 * defaults and setters do nothing. After that, setters store under fixed keys and emit change
 * signals, which the tests compare as ordered lists. Many calls go through slot names instead of
 * C++ methods, so the registered slot table is covered too. Test mode changes the browser default
 * and makes the stored backup folder count for nothing.
 */
#include "global/local_account_sensitive_settings.h"

#include "dispatch/qobject_base.h"
#include "settings_fixture.h"

namespace settings_test {
namespace {

using global::LocalAccountSensitiveSettings;

// The 0x prefix followed by hexadecimal digits is the form openFile accepts as a file name.
constexpr const char* kPublicKey = "0x04a1b2c3";

class SensitiveSettingsTest : public SettingsTest {
 protected:
  std::shared_ptr<LocalAccountSensitiveSettings> makeSettings(bool testMode = false) {
    // Called first so that the bridge is installed before the object is made. The calls from
    // construction are cleared afterwards, so tests count only their own.
    fake();
    auto settings =
        dispatch::make<LocalAccountSensitiveSettings>(qtDir, testMode, "/data/data/backups/");
    fake().clearCalls();
    return settings;
  }
};

TEST_F(SensitiveSettingsTest, BeforeLoginReadsDefaultsAndIgnoresWrites) {
  auto settings = makeSettings();
  // The native handle through which the slots are called by name and the emitted signals are
  // looked up.
  const void* h = settings->vptr();
  struct Case {
    const char* slot;
    FakeValue expected;
  } cases[] = {
      {"getChatSplitView", FakeValue{}},
      {"getIsBrowserEnabled", true},
      {"getExpandUsersList", true},
      {"getQuitOnClose", false},
      {"getShowDeleteMessageWarning", true},
      {"getActiveSection", std::string()},
      {"getSelectedBrowserSearchEngineId", int64_t{1}},
      {"getUseBrowserEthereumExplorer", int64_t{1}},
      {"getDevToolsEnabled", false},
      {"getGifUnfurlingEnabled", false},
      {"getLocalBackupChosenPath", std::string("/data/data/backups/")},
  };
  for (const auto& c : cases) EXPECT_EQ(slot(h, c.slot), c.expected) << c.slot;
  // Without a file a write is dropped entirely. It isn't announced either, since the getter would
  // still return the default.
  slot(h, "setQuitOnClose", {true});
  slot(h, "setChatSplitView", {std::string("state")});
  EXPECT_EQ(fake().countOf("dos_qsettings_set_value"), 0u);
  EXPECT_TRUE(emitted(h).empty());
}

TEST_F(SensitiveSettingsTest, BrowserSwitchDefaultsToOffInTestMode) {
  auto settings = makeSettings(true);
  // Checked before and after opening, because a file without a stored value has to fall back to
  // the same default as no file. The object made without test mode gives true.
  EXPECT_FALSE(settings->getIsBrowserEnabled());
  ASSERT_TRUE(settings->openFile(kPublicKey));
  EXPECT_FALSE(settings->getIsBrowserEnabled());
  EXPECT_TRUE(makeSettings(false)->getIsBrowserEnabled());
}

TEST_F(SensitiveSettingsTest, WritesUnderTheirKeysAndEmitEveryTime) {
  auto settings = makeSettings();
  const void* h = settings->vptr();
  ASSERT_TRUE(settings->openFile(kPublicKey));
  EXPECT_EQ(std::get<std::string>(fake().callsTo("dos_qsettings_create").at(0).args[0]),
            qtDir + "/" + kPublicKey);
  slot(h, "setSelectedBrowserSearchEngineId", {int64_t{3}});
  slot(h, "setIsBrowserEnabled", {false});
  slot(h, "setQuitOnClose", {true});
  // Setting the same flag again is written and announced again. Text values differ in this, as the
  // next test shows.
  slot(h, "setQuitOnClose", {true});
  // Stored keys need not match the slot names: setIsBrowserEnabled writes
  // isExperimentalBrowserEnabled. They are compared in call order, so a missing or extra write
  // shows up.
  EXPECT_EQ(writtenKeys(), (std::vector<std::string>{"shouldShowBrowserSearchEngine",
                                                     "isExperimentalBrowserEnabled", "quitOnClose",
                                                     "quitOnClose"}));
  EXPECT_EQ(emitted(h), (std::vector<std::string>{"selectedBrowserSearchEngineIdChanged",
                                                  "isBrowserEnabledChanged", "quitOnCloseChanged",
                                                  "quitOnCloseChanged"}));
  auto stored = fake().settingsValues(settings->settings()->handle());
  EXPECT_EQ(stored.at("shouldShowBrowserSearchEngine"), FakeValue{int64_t{3}});
  EXPECT_EQ(slot(h, "getSelectedBrowserSearchEngineId"), FakeValue{int64_t{3}});
  EXPECT_EQ(slot(h, "getIsBrowserEnabled"), FakeValue{false});
}

// A text the file holds already is announced again but not set again, so that the store has
// nothing to write out (the section a login restores); another text, or an empty one where
// nothing was stored, is set.
TEST_F(SensitiveSettingsTest, TheTextTheFileHoldsIsNotSetAgain) {
  auto settings = makeSettings();
  const void* h = settings->vptr();
  ASSERT_TRUE(settings->openFile(kPublicKey));
  // The four calls give three writes: "" because nothing was stored yet, "wallet" as a new text,
  // none for the repeated "wallet", then "chat". The signal is emitted all four times.
  slot(h, "setActiveSection", {std::string("")});
  slot(h, "setActiveSection", {std::string("wallet")});
  slot(h, "setActiveSection", {std::string("wallet")});
  slot(h, "setActiveSection", {std::string("chat")});
  EXPECT_EQ(writtenKeys(),
            (std::vector<std::string>{"activeSection", "activeSection", "activeSection"}));
  EXPECT_EQ(emitted(h), std::vector<std::string>(4, "activeSectionChanged"));
  EXPECT_EQ(slot(h, "getActiveSection"), FakeValue{std::string("chat")});
}

TEST_F(SensitiveSettingsTest, ChosenBackupFolderIsIgnoredInTestMode) {
  for (bool testMode : {false, true}) {
    auto settings = makeSettings(testMode);
    ASSERT_TRUE(settings->openFile(kPublicKey));
    // Written straight into the store, so the test covers the getter alone. In test mode the
    // getter returns the folder given at construction, even though another one is stored.
    settings->settings()->setValue("localBackupChosenPath", dispatch::QVariant("/mine/"));
    EXPECT_EQ(settings->getLocalBackupChosenPath(), testMode ? "/data/data/backups/" : "/mine/")
        << testMode;
  }
}

TEST_F(SensitiveSettingsTest, BackendBackupPathIsAdoptedOnlyWhenNoneWasChosen) {
  struct Case {
    bool testMode;
    const char* stored;  // nullptr: nothing stored
    const char* backend;
    const char* result;
    bool emits;
  } cases[] = {
      {false, nullptr, "/b/", "/b/", true},
      {false, "/mine/", "/b/", "/mine/", false},
      {false, nullptr, "", "/data/data/backups/", false},
      {true, "/mine/", "/b/", "/data/data/backups/", true},
  };
  for (const auto& c : cases) {
    auto settings = makeSettings(c.testMode);
    ASSERT_TRUE(settings->openFile(kPublicKey));
    // Stored before the calls are cleared, so the signal count covers adoptBackendBackupPath
    // alone.
    if (c.stored) settings->storeLocalBackupChosenPath(c.stored);
    fake().clearCalls();
    settings->adoptBackendBackupPath(c.backend);
    EXPECT_EQ(settings->getLocalBackupChosenPath(), c.result) << c.backend;
    EXPECT_EQ(emitted(settings->vptr()).size(), c.emits ? 1u : 0u) << c.backend;
  }
}

TEST_F(SensitiveSettingsTest, OnlyAPublicKeyBecomesAFileName) {
  auto settings = makeSettings();
  // Refused in turn: no text, a path leading out of the folder, a prefix without digits, digits
  // that aren't hexadecimal, and a plain name. After a refusal settings() is still null.
  for (const char* key : {"", "../x", "0x", "0xzz", "alice"}) {
    EXPECT_FALSE(settings->openFile(key)) << key;
    EXPECT_EQ(settings->settings(), nullptr);
  }
  EXPECT_EQ(fake().countOf("dos_qsettings_create"), 0u);
  ASSERT_TRUE(settings->openFile(kPublicKey));
  ASSERT_TRUE(settings->openFile("0x04ffff"));
  // The previous profile's file object is closed when the next one opens.
  EXPECT_EQ(fake().countOf("dos_qsettings_delete"), 1u);
}

TEST_F(SensitiveSettingsTest, MetaObjectHas31SignalsAnd61Slots) {
  auto settings = makeSettings();
  auto meta = fake().metaObject(dispatch::metaObject(*settings).vptr);
  ASSERT_TRUE(meta.has_value());
  EXPECT_EQ(meta->signals.size(), 31u);
  // 61 is 2 * 30 + 1. The property at index 30 has an empty write slot, so its getter stands alone
  // as the last slot, at index 60.
  ASSERT_EQ(meta->slots.size(), 61u);
  EXPECT_EQ(meta->slots[0].name, "getChatSplitView");
  EXPECT_EQ(meta->slots[1].name, "setChatSplitView");
  EXPECT_EQ(meta->slots[1].parameters.at(0).name, "value");
  EXPECT_EQ(meta->slots[60].name, "getLocalBackupChosenPath");
  EXPECT_EQ(meta->properties.size(), 31u);
  EXPECT_EQ(meta->properties[30].writeSlot, "");
  EXPECT_EQ(meta->signals[30].name, "localBackupChosenPathChanged");
}

TEST_F(SensitiveSettingsTest, SettingsBoolFallsBackWithoutFileOrKey) {
  EXPECT_TRUE(global::getSettingsBool(nullptr, "x", true));
  auto settings = makeSettings();
  ASSERT_TRUE(settings->openFile(kPublicKey));
  EXPECT_FALSE(global::getSettingsBool(settings->settings(), "absent", false));
  settings->settings()->setValue("present", dispatch::QVariant(true));
  // The fallback is the opposite of the stored value here, so true can only have come from the
  // file.
  EXPECT_TRUE(global::getSettingsBool(settings->settings(), "present", false));
}

}  // namespace
}  // namespace settings_test
