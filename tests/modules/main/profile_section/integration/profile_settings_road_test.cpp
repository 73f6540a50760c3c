// The profile settings screen end to end: the real bridge offscreen, the stand-in backend, the
// application controller after a login, and QML driving the screen through
// "profileSectionModule": the identity saved and read back, the showcase saved, reloaded and
// read again after a restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "global/text_helpers.h"
#include "services/general/service.h"
#include "services/profile/event_args.h"
#include "support/client_fixture.h"

namespace {

using Lines = std::vector<std::string>;

constexpr const char* kPassword = "profile-settings-road";

// Prints the rows of the accounts and social links models, one line each.
constexpr const char* kShowcaseProbe = R"(import QtQml
import QtQml.Models
QtObject {
    property QtObject screen: profileSectionModule.profileModule
    property QtObject accounts: Instantiator {
        model: screen.showcasePreferencesAccountsModel
        delegate: QtObject {
            readonly property string line: model.showcaseKey + " " + model.showcaseVisibility
                                            + " " + model.showcasePosition
        }
    }
    property QtObject links: Instantiator {
        model: screen.showcasePreferencesSocialLinksModel
        delegate: QtObject {
            readonly property string line: model.url + " " + model.text + " "
                                            + model.showcasePosition
        }
    }
    Component.onCompleted: {
        for (var i = 0; i < accounts.count; ++i)
            console.info("showcase account " + accounts.objectAt(i).line)
        for (var j = 0; j < links.count; ++j)
            console.info("showcase link " + links.objectAt(j).line)
    }
})";

class ProfileSettingsRoad : public test_support::ClientTest {
 protected:
  test_support::QmlDocuments qmlDocuments() const override {
    return test_support::QmlDocuments::Test;
  }

  // The console lines of a document that hold `marker`, from the marker on.
  Lines linesOf(std::string_view document, const std::string& marker) {
    Lines out;
    for (const auto& line : runQml(document)) {
      const auto at = line.find(marker);
      if (at != std::string::npos) out.push_back(line.substr(at));
    }
    return out;
  }

  void requestShowcaseAndWait() {
    const auto& loaded = watch(services::profile::profileShowcasePreferencesLoaded);
    const std::size_t before = loaded.size();
    runQml(
        "import QtQml\nQtObject { Component.onCompleted: "
        "profileSectionModule.profileModule.requestProfileShowcasePreferences() }");
    ASSERT_TRUE(pumpUntil([&] { return loaded.size() > before; }));
  }
};

TEST_F(ProfileSettingsRoad, IdentityAndShowcaseSavedFromQmlAndReadBack) {
  startClient();
  auto& accounts = *controller().accountsService();
  const auto& started = watch(services::general::messengerStartedSignal);
  ASSERT_EQ(accounts.createAccountAndLogin(kPassword, {}, false), "");
  ASSERT_TRUE(pumpUntil([&] { return !started.empty() && controller().mainModule()->isLoaded(); }));
  ASSERT_TRUE(rootContextHas("profileSectionModule"));

  const Lines identity = linesOf(R"(import QtQml
QtObject {
    property QtObject screen: profileSectionModule.profileModule
    property var watcher: Connections {
        target: screen
        function onProfileIdentitySaveSucceeded() { console.info("identity saved") }
        function onProfileIdentitySaveFailed() { console.info("identity failed") }
    }
    Component.onCompleted: {
        screen.saveProfileIdentityChanges(JSON.stringify({displayName: "Road Runner",
                                                          bio: "beep beep"}))
        console.info("identity name " + userProfile.name)
        console.info("identity bio " + screen.bio)
    }
})",
                                 "identity");
  EXPECT_EQ(identity,
            (Lines{"identity saved", "identity name Road Runner", "identity bio beep beep"}));

  const auto& saved = watch(services::profile::profileShowcasePreferencesSaveSucceeded);
  const auto& loaded = watch(services::profile::profileShowcasePreferencesLoaded);
  runQml(R"(import QtQml
QtObject {
    Component.onCompleted: profileSectionModule.profileModule.saveProfileShowcasePreferences(
        JSON.stringify({communities: [], collectibles: [], assets: [],
                        accounts: [{showcaseKey: "0xabc", showcaseVisibility: 3,
                                    showcasePosition: 0}],
                        socialLinks: [{url: "https://example.org", text: "site",
                                       showcaseVisibility: 2, showcasePosition: 1}]}))
})");
  ASSERT_TRUE(pumpUntil([&] { return !saved.empty() && !loaded.empty(); }));
  const Lines expected = {"showcase account 0xabc 3 0", "showcase link https://example.org site 1"};
  EXPECT_EQ(linesOf(kShowcaseProbe, "showcase "), expected);

  // The next run reads the same showcase back from the backend.
  const std::string keyUid = accounts.loggedInAccount().keyUid;
  restartClientLoggedIn(keyUid, global::hashPassword(kPassword));
  ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));
  EXPECT_EQ(linesOf(kShowcaseProbe, "showcase "), Lines{});
  requestShowcaseAndWait();
  EXPECT_EQ(linesOf(kShowcaseProbe, "showcase "), expected);
  EXPECT_EQ(linesOf("import QtQml\nQtObject { Component.onCompleted: console.info(\"bio \" + "
                    "profileSectionModule.profileModule.bio) }",
                    "bio "),
            Lines{"bio beep beep"});
}

}  // namespace
