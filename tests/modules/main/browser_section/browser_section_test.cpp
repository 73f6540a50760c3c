// The browser section's root over its real services: what its load publishes and reports, the
// first activation's two fetches, the activity controller it offers, and the preferences.
#include <gtest/gtest.h>

#include <mutex>

#include "browser_fixture.h"
#include "libmirvok.h"
#include "modules/main/browser_section/bookmarks/view.h"
#include "modules/main/browser_section/current_account/view.h"
#include "modules/main/browser_section/dapps/view.h"
#include "modules/main/browser_section/preference_keys.h"
#include "modules/main/wallet_section/activity/controller.h"
#include "services/currency/currency_amount.h"

namespace browser_test {

using services::testing::fake;
namespace bs = modules::main::browser_section;

namespace {

// Signals are recorded by a callback registered once for the whole suite, so this list outlives a
// single test and SetUp empties it. Each entry pairs the emitting object's handle with the signal
// name, in order of emission. Touch the list only under the mutex.
std::mutex signalsMutex;
std::vector<std::pair<const void*, std::string>> emitted;

}  // namespace

void BrowserTest::SetUpTestSuite() {
  for (const auto* info :
       {&bs::View::staticClassInfo(), &bs::bookmarks::View::staticClassInfo(),
        &bs::bookmarks::Model::staticClassInfo(), &bs::dapps::View::staticClassInfo(),
        &bs::dapps::DappsModel::staticClassInfo(), &bs::dapps::AccountsModel::staticClassInfo(),
        &bs::dapps::PermissionsModel::staticClassInfo(),
        &bs::current_account::View::staticClassInfo(),
        &services::currency::CurrencyAmount::staticClassInfo(),
        &services::settings::Service::staticClassInfo(),
        &services::wallet_account::Service::staticClassInfo()})
    declare(*info);
  fake().onCall("dos_qobject_signal_emit", [](const test_support::DosCall& call) {
    std::lock_guard lock(signalsMutex);
    emitted.emplace_back(std::get<const void*>(call.args[0]), std::get<std::string>(call.args[1]));
  });
}

// The services must exist before the module, which gets them all in one struct. Clearing the
// signals and marking the calls come last, so that a test sees only what it causes itself and
// nothing from the login or the construction.
void BrowserTest::SetUp() {
  ServiceTest::SetUp();
  logIn();
  bookmarks = services::bookmarks::newService(bus);
  bookmarks->init();
  dapps = services::dapp_permissions::newService();
  preferences = services::browser_preferences::newService();
  settings = services::settings::newService(bus);
  // Only the bus and the settings are real here; the other five collaborators are null, so tests
  // on this fixture must keep to account paths that do not need them.
  walletAccounts = services::wallet_account::newService(bus, nullptr, settings, nullptr, nullptr,
                                                        nullptr, nullptr);
  services.events = bus;
  services.bookmarkService = bookmarks;
  services.dappPermissionsService = dapps;
  services.browserPreferencesService = preferences;
  services.settingsService = settings;
  services.walletAccountService = walletAccounts;
  module = std::make_unique<bs::Module>(parent, services);
  clearSignals();
  mark();
}

// Tears down in reverse: the module goes first, while the services it was given still live, and
// the base fixture goes last.
void BrowserTest::TearDown() {
  module->release();
  module.reset();
  walletAccounts->release();
  settings->release();
  ServiceTest::TearDown();
}

// Fixes the type, colour and emoji so that tests vary only address, name and position. The pointer
// returned is the one handed to the service.
std::shared_ptr<services::wallet_account::WalletAccountDto> BrowserTest::addAccount(
    const std::string& address, const std::string& name, std::int64_t position) {
  auto account = std::make_shared<services::wallet_account::WalletAccountDto>();
  account->address = address;
  account->name = name;
  account->position = position;
  account->walletType = "watch";
  account->colorId = "PRIMARY";
  account->emoji = "🙂";
  walletAccounts->storeWatchOnlyAccount(account);
  return account;
}

// Takes the object's signals out of the list and keeps those of other objects in order. Reading is
// therefore destructive: a second call returns only what was emitted since the first.
Strings BrowserTest::signalsOf(const dispatch::QObjectBase& object) {
  std::lock_guard lock(signalsMutex);
  Strings out;
  std::vector<std::pair<const void*, std::string>> rest;
  for (auto& [handle, name] : emitted) {
    if (handle == object.vptr())
      out.push_back(name);
    else
      rest.emplace_back(handle, name);
  }
  emitted = std::move(rest);
  return out;
}

void BrowserTest::clearSignals() {
  std::lock_guard lock(signalsMutex);
  emitted.clear();
}

namespace {

using BrowserSection = BrowserTest;

TEST_F(BrowserSection, TellsTheMainModuleOnlyOnceAllThreeScreensHaveLoaded) {
  EXPECT_FALSE(browser().isLoaded());
  // No events are pumped between the load and the check, so all the screens have to report back
  // within this call.
  browser().load();
  EXPECT_TRUE(browser().isLoaded());
  // Once after the dApps' view, once more after its own.
  EXPECT_EQ(parent.browserSectionDidLoadCalls, 2);
  EXPECT_TRUE(methods().empty());  // nothing is fetched before the first activation
}

TEST_F(BrowserSection, TheFirstActivationFetchesBookmarksAndPermissionsOnce) {
  browser().load();
  browser().onActivated();
  EXPECT_EQ(methods(), (Strings{"browsers_getBookmarks", "permissions_getDappPermissions"}));
  // Moves the starting point past the two fetches above, so that an empty list proves the later
  // activations fetched nothing.
  mark();
  browser().onActivated();
  browser().onActivated();
  EXPECT_TRUE(methods().empty());
}

TEST_F(BrowserSection, EveryReadOfTheActivityControllerWrapsTheSameObject) {
  const auto first = browser().view().getActivityController();
  const auto second = browser().view().getActivityController();
  // Both variants are still alive here, so different handles mean two separate wrappers; the last
  // check looks inside them and finds one controller.
  EXPECT_NE(first.vptr(), second.vptr());
  EXPECT_FALSE(first.isNull());
  EXPECT_EQ(fake().variantValue(first.vptr()), fake().variantValue(second.vptr()));
}

TEST_F(BrowserSection, PreferencesRoundTripAndBlankNamesSendNothing) {
  browser().putPreference("zoom", "example.org", "1.25");
  EXPECT_EQ(browser().getPreference("zoom", "example.org"), "1.25");
  mark();
  // A category or key of nothing but whitespace counts as blank: the read answers with an empty
  // string and no call goes out.
  EXPECT_EQ(browser().getPreference(" \t", "example.org"), "");
  EXPECT_EQ(browser().getPreference("zoom", "\r\n"), "");
  browser().putPreference("", "k", "v");
  EXPECT_TRUE(methods().empty());
  standin_script_error("preferences_get", -32000, "closed");
  EXPECT_EQ(browser().getPreference("zoom", "example.org"), "");
  // Drops what the failed read may have logged, so that the single warning counted below belongs
  // to the failed write.
  clearConsole();
  standin_script_error("preferences_set", -32000, "closed");
  browser().putPreference("zoom", "example.org", "2");
  EXPECT_EQ(linesAt("WRN", "browser preference not stored").size(), 1u);
}

TEST_F(BrowserSection, APurgeTakesTheKeysQmlGivesAndMalformedListsSendNothing) {
  struct Case {
    const char* json;
    Strings methods;
    const char* params;
  };
  // An empty text or an empty array deletes the whole category, while a list with usable keys
  // purges with just those. The last case matters most: [" ", 2] has elements but no usable key,
  // and must send nothing rather than fall through to deleting everything.
  const Case cases[] = {
      {R"(["a", 1, "", "b"])", {"preferences_purgeUnknown"}, R"(["cat",["a","b"]])"},
      {"", {"preferences_deleteCategory"}, R"(["cat"])"},
      {"[]", {"preferences_deleteCategory"}, R"(["cat"])"},
      {"not json", {}, ""},
      {R"({"a": 1})", {}, ""},
      {R"([" ", 2])", {}, ""},
  };
  for (const auto& c : cases) {
    mark();
    browser().view().purgePreferenceCategory("cat", c.json);
    EXPECT_EQ(methods(), c.methods) << c.json;
    if (!c.methods.empty()) {
      EXPECT_EQ(paramsOf(c.methods[0]).at(0).dump(), c.params) << c.json;
    }
  }
  mark();
  // With a real category "[]" would delete it, so the blank name alone is what stops the call.
  browser().view().purgePreferenceCategory(" ", "[]");
  EXPECT_TRUE(methods().empty());
}

TEST(PreferenceKeys, AreTheArraysNonBlankStringsInOrder) {
  // Keys are filtered but not altered: the tab is dropped, while the leading space of " y" and the
  // repeated "x" stay.
  EXPECT_EQ(bs::validKeysOf(R"(["x", " y", "\t", "x"])"),
            (std::optional<Strings>{{"x", " y", "x"}}));
  // An empty text gives an empty list, which differs from the nullopt for broken JSON or a value
  // that is not an array; callers must keep the two apart.
  EXPECT_EQ(bs::validKeysOf(""), std::optional<Strings>(Strings{}));
  EXPECT_EQ(bs::validKeysOf("[1"), std::nullopt);
  EXPECT_EQ(bs::validKeysOf("\"a\""), std::nullopt);
}

}  // namespace
}  // namespace browser_test
