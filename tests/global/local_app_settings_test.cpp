/*
 * Checks the app-wide settings object through its slots, as QML would call them, against the
 * recording fake bridge. Getters answer from the stored values, a default or a constructor
 * argument; setters write a key and emit a signal, and some first compare the new value with the
 * current one. The tests read the written keys, the emitted signals and the registered meta-object
 * to pin down that behaviour. Most build the object with makeSettings, which drops the calls made
 * during construction.
 */
#include "global/local_app_settings.h"

#include "dispatch/qobject_base.h"
#include "settings_fixture.h"

namespace settings_test {
namespace {

using global::LocalAppSettings;

class LocalAppSettingsTest : public SettingsTest {
 protected:
  // The last two arguments are what getTestEnvironment and getWalletConnectProjectID answer later.
  // Clearing the record removes the opening of the file, so tests start from zero calls.
  std::shared_ptr<LocalAppSettings> makeSettings() {
    fake();
    auto settings = dispatch::make<LocalAppSettings>(qtDir + "/global", true, "project-7");
    fake().clearCalls();
    return settings;
  }
};

TEST_F(LocalAppSettingsTest, OpensTheGlobalFileInIniFormat) {
  fake();
  // Built by hand because makeSettings would clear the very create call this test looks for.
  auto settings = dispatch::make<LocalAppSettings>(qtDir + "/global", false, "");
  auto opened = fake().callsTo("dos_qsettings_create");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(std::get<std::string>(opened[0].args[0]), qtDir + "/global");
  // The second argument is the format, and 1 is the value of QSettings::IniFormat.
  EXPECT_EQ(std::get<int64_t>(opened[0].args[1]), 1);
}

TEST_F(LocalAppSettingsTest, FreshFileGivesEveryDefault) {
  auto settings = makeSettings();
  const void* h = settings->vptr();
  // The expected value carries its type as well, so a slot that answered the integer 0 where false
  // is expected would fail. An empty FakeValue for the geometry means that no value is stored,
  // which differs from an empty string.
  struct Case {
    const char* slot;
    FakeValue expected;
  } cases[] = {
      {"getLanguage", std::string()},
      {"getGeometry", FakeValue{}},
      {"getVisibility", int64_t{2}},
      {"getCustomMouseScrollingEnabled", false},
      {"getScrollVelocity", int64_t{0}},
      {"getScrollDeceleration", int64_t{0}},
      {"getTestEnvironment", true},
      {"getRefreshTokenEnabled", false},
      {"getTranslationsEnabled", true},
      {"getWalletConnectProjectID", std::string("project-7")},
      {"getSeenNetworkChains", std::string("[]")},
      {"getSeenManageNetworksChains", std::string("[]")},
      {"getSelectedProfileKeyUid", std::string()},
  };
  for (const auto& c : cases) EXPECT_EQ(slot(h, c.slot), c.expected) << c.slot;
  // Reading a default must not store it or announce a change.
  EXPECT_TRUE(writtenKeys().empty());
  EXPECT_TRUE(emitted(h).empty());
}

TEST_F(LocalAppSettingsTest, PlainSettersWriteAndEmitEveryTime) {
  auto settings = makeSettings();
  const void* h = settings->vptr();
  slot(h, "setLanguage", {std::string("de")});
  // The same language again still writes and emits, because this setter does not compare with the
  // stored value.
  slot(h, "setLanguage", {std::string("de")});
  slot(h, "setVisibility", {int64_t{4}});
  slot(h, "setRefreshTokenEnabled", {true});
  slot(h, "setSelectedProfileKeyUid", {std::string("0xkey")});
  slot(h, "setCustomMouseScrollingEnabled", {true});
  // These are the names under which values are kept in the file, and they do not follow the slot
  // names: setVisibility writes app_visibility. Renaming one would leave values that users have
  // already saved unread.
  EXPECT_EQ(writtenKeys(), (std::vector<std::string>{
                               "global/language", "global/language", "global/app_visibility",
                               "global/refresh_token_enabled", "global/selected_profile_key_uid",
                               "global/custom_mouse_scroll_enabled"}));
  // The signal for custom mouse scrolling starts with "is" although its slots do not; connections
  // by name depend on that spelling.
  EXPECT_EQ(emitted(h),
            (std::vector<std::string>{"languageChanged", "languageChanged", "visibilityChanged",
                                      "refreshTokenEnabledChanged", "selectedProfileKeyUidChanged",
                                      "isCustomMouseScrollingEnabledChanged"}));
  EXPECT_EQ(slot(h, "getLanguage"), FakeValue{std::string("de")});
  EXPECT_EQ(slot(h, "getVisibility"), FakeValue{int64_t{4}});
  EXPECT_EQ(slot(h, "getCustomMouseScrollingEnabled"), FakeValue{true});
}

TEST_F(LocalAppSettingsTest, TranslationsSwitchWritesOnlyOnChange) {
  auto settings = makeSettings();
  const void* h = settings->vptr();
  // The default is true, so this is no change even though the key is absent from the file: the
  // comparison uses the value the getter would answer, not the presence of a key.
  slot(h, "setTranslationsEnabled", {true});
  EXPECT_TRUE(writtenKeys().empty());
  EXPECT_TRUE(emitted(h).empty());
  slot(h, "setTranslationsEnabled", {false});
  // The second false equals the value just stored, so two calls give one write and one signal.
  slot(h, "setTranslationsEnabled", {false});
  EXPECT_EQ(writtenKeys(), std::vector<std::string>{"global/translations_enabled"});
  EXPECT_EQ(emitted(h), std::vector<std::string>{"translationsEnabledChanged"});
  EXPECT_EQ(slot(h, "getTranslationsEnabled"), FakeValue{false});
}

TEST_F(LocalAppSettingsTest, SeenChainsWriteOnlyOnChange) {
  auto settings = makeSettings();
  const void* h = settings->vptr();
  // "[]" is the default for both lists, so setting it on a fresh file counts as no change.
  slot(h, "setSeenNetworkChains", {std::string("[]")});
  slot(h, "setSeenManageNetworksChains", {std::string("[]")});
  EXPECT_TRUE(writtenKeys().empty());
  EXPECT_TRUE(emitted(h).empty());
  slot(h, "setSeenNetworkChains", {std::string("[1,10]")});
  // The repeat is dropped, while the other list below has its own key and signal. Three setter
  // calls that follow the cleared expectations therefore give two writes.
  slot(h, "setSeenNetworkChains", {std::string("[1,10]")});
  slot(h, "setSeenManageNetworksChains", {std::string("[42161]")});
  EXPECT_EQ(writtenKeys(), (std::vector<std::string>{"global/seenNetworkChains",
                                                     "global/seenManageNetworksChains"}));
  EXPECT_EQ(emitted(h), (std::vector<std::string>{"seenNetworkChainsChanged",
                                                  "seenManageNetworksChainsChanged"}));
  EXPECT_EQ(slot(h, "getSeenNetworkChains"), FakeValue{std::string("[1,10]")});
}

TEST_F(LocalAppSettingsTest, GeometryKeepsTheGivenValue) {
  auto settings = makeSettings();
  const void* h = settings->vptr();
  slot(h, "setGeometry", {std::string("@Rect(0 0 800 600)")});
  EXPECT_EQ(slot(h, "getGeometry"), FakeValue{std::string("@Rect(0 0 800 600)")});
  // Looks at the value held by the bridge itself, so a conversion undone by the getter would still
  // be noticed.
  EXPECT_EQ(fake().settingsValues(settings->settings()->handle()).at("global/app_geometry"),
            FakeValue{std::string("@Rect(0 0 800 600)")});
}

TEST_F(LocalAppSettingsTest, WithoutAFileSettersDoNothing) {
  fake();
  // An empty path means that no file is opened at all.
  auto settings = dispatch::make<LocalAppSettings>("", false, "");
  fake().clearCalls();
  const void* h = settings->vptr();
  slot(h, "setLanguage", {std::string("de")});
  // False and "[1]" both differ from the defaults, so it is the absent file, not the check for a
  // change, that stops these two setters.
  slot(h, "setTranslationsEnabled", {false});
  slot(h, "setSeenNetworkChains", {std::string("[1]")});
  EXPECT_EQ(fake().countOf("dos_qsettings_set_value"), 0u);
  // Checked before the getters below run: the comparing setters must not even ask the bridge for
  // the current value.
  EXPECT_EQ(fake().countOf("dos_qsettings_value"), 0u);
  EXPECT_TRUE(emitted(h).empty());
  // Without a file the getters fall back to the same defaults as with a fresh one.
  EXPECT_EQ(slot(h, "getSeenNetworkChains"), FakeValue{std::string("[]")});
  EXPECT_EQ(slot(h, "getVisibility"), FakeValue{int64_t{2}});
}

TEST_F(LocalAppSettingsTest, MetaObjectListsSignalsSlotsAndPropertiesInOrder) {
  auto settings = makeSettings();
  // The fake can look the meta-object up only if it was the bridge in place when that was built,
  // which is why the settings tests share one instance.
  auto meta = fake().metaObject(dispatch::metaObject(*settings).vptr);
  ASSERT_TRUE(meta.has_value());
  EXPECT_EQ(meta->className, "LocalAppSettings");
  // One for each of the 11 setters listed below. The test environment and the project ID have
  // getters only, which makes 13 properties but 11 signals.
  EXPECT_EQ(meta->signals.size(), 11u);
  std::vector<std::string> slots;
  for (const auto& s : meta->slots) slots.push_back(s.name);
  // The comparison covers order as well as names, so a slot added in the middle fails here and
  // also shifts the fixed indices used further down.
  EXPECT_EQ(slots, (std::vector<std::string>{"getLanguage",
                                             "setLanguage",
                                             "getGeometry",
                                             "setGeometry",
                                             "getVisibility",
                                             "setVisibility",
                                             "getCustomMouseScrollingEnabled",
                                             "setCustomMouseScrollingEnabled",
                                             "getScrollVelocity",
                                             "setScrollVelocity",
                                             "getScrollDeceleration",
                                             "setScrollDeceleration",
                                             "getTestEnvironment",
                                             "getRefreshTokenEnabled",
                                             "setRefreshTokenEnabled",
                                             "getTranslationsEnabled",
                                             "setTranslationsEnabled",
                                             "getWalletConnectProjectID",
                                             "getSeenNetworkChains",
                                             "setSeenNetworkChains",
                                             "getSeenManageNetworksChains",
                                             "setSeenManageNetworksChains",
                                             "getSelectedProfileKeyUid",
                                             "setSelectedProfileKeyUid"}));
  std::vector<std::string> properties;
  for (const auto& p : meta->properties) properties.push_back(p.name);
  EXPECT_EQ(properties.size(), 13u);
  EXPECT_EQ(meta->properties[3].readSlot, "getCustomMouseScrollingEnabled");
  EXPECT_EQ(meta->properties[3].notifySignal, "isCustomMouseScrollingEnabledChanged");
  // Index 14 is setRefreshTokenEnabled, counting from getLanguage at 0.
  EXPECT_EQ(meta->slots[14].parameters.at(0).name, "enabled");
}

TEST_F(LocalAppSettingsTest, ReleaseWritesPendingChangesOut) {
  auto settings = makeSettings();
  // The counts are taken while the shared pointer is still alive, so both the sync and the delete
  // must come from release() and not from the destructor.
  settings->release();
  EXPECT_EQ(fake().countOf("dos_qsettings_sync"), 1u);
  EXPECT_EQ(fake().countOf("dos_qobject_delete"), 1u);
}

}  // namespace
}  // namespace settings_test
