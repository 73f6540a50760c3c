// The profile settings screen end to end: the real bridge offscreen, the stand-in backend, the
// application controller after a login, and QML driving the screen through
// "profileSectionModule": the identity saved and read back, the showcase saved, payloads with a
// list of the wrong kind or an unreadable element (`{"accounts":[42]}`) refused, the showcase
// reloaded and read again after a restart; a peer's contact request shown, accepted and the
// peer's showcase read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/lib_bindings.h"
#include "global/text_helpers.h"
#include "libmirvok.h"
#include "services/contacts/event_args.h"
#include "services/general/service.h"
#include "services/profile/event_args.h"
#include "support/client_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// Both tests create their account with this. The restart below logs in with its hash, so the two
// uses must keep the same text.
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

// Prints the contact rows and, with the loading flag, the showcased user's accounts and links.
constexpr const char* kContactsProbe = R"(import QtQml
import QtQml.Models
QtObject {
    property QtObject screen: profileSectionModule.contactsModule
    property QtObject contacts: Instantiator {
        model: screen.contactsModel
        delegate: QtObject {
            readonly property string line: model.pubKey + " " + model.contactRequest + " "
                                            + model.isContact
        }
    }
    property QtObject accounts: Instantiator {
        model: screen.showcaseContactAccountsModel
        delegate: QtObject {
            readonly property string line: model.address + " " + model.name + " "
                                            + model.colorId + " " + model.showcasePosition
        }
    }
    property QtObject links: Instantiator {
        model: screen.showcaseContactSocialLinksModel
        delegate: QtObject {
            readonly property string line: model.url + " " + model.text + " "
                                            + model.showcasePosition
        }
    }
    property QtObject communities: Instantiator {
        model: screen.showcaseContactCommunitiesModel
        delegate: QtObject { readonly property string line: model.showcaseKey }
    }
    Component.onCompleted: {
        for (var i = 0; i < contacts.count; ++i)
            console.info("contacts row " + contacts.objectAt(i).line)
        for (var j = 0; j < accounts.count; ++j)
            console.info("contacts account " + accounts.objectAt(j).line)
        for (var k = 0; k < links.count; ++k)
            console.info("contacts link " + links.objectAt(k).line)
        for (var m = 0; m < communities.count; ++m)
            console.info("contacts community " + communities.objectAt(m).line)
        console.info("contacts loading " + screen.showcaseForAContactLoading)
    }
})";

// Both tests share this fixture. It adds to the client fixture the choice of QML documents and one
// helper; each test starts the client itself and reaches the screen through QML strings run
// against the live context.
class ProfileSettingsRoad : public test_support::ClientTest {
 protected:
  test_support::QmlDocuments qmlDocuments() const override {
    return test_support::QmlDocuments::Test;
  }

  // Asks for the showcase the way the screen would, then pumps until one more load event has come
  // in than there was before the call. The assertion leaves only this helper when it fails, so the
  // calling test carries on and its next probe fails too.
  void requestShowcaseAndWait() {
    const auto& loaded = watch(services::profile::profileShowcasePreferencesLoaded);
    // The list may already hold earlier loads, so waiting for it to be non-empty could end at
    // once. The count must be taken before the QML runs, or an answer arriving during that run
    // would be counted as old and the wait would time out.
    const std::size_t before = loaded.size();
    runQml(
        "import QtQml\nQtObject { Component.onCompleted: "
        "profileSectionModule.profileModule.requestProfileShowcasePreferences() }");
    ASSERT_TRUE(pumpUntil([&] { return loaded.size() > before; }));
  }
};

// The steps build on each other: the showcase saved in the middle is what the refused payloads
// must leave alone and what the restarted client must read back. A change to the saved values has
// to be carried into the expected lines.
TEST_F(ProfileSettingsRoad, IdentityAndShowcaseSavedFromQmlAndReadBack) {
  startClient();
  auto& accounts = *controller().accountsService();
  // Watched before the login, so that a start event raised while the login is still running is not
  // missed.
  const auto& started = watch(services::general::messengerStartedSignal);
  // An empty string means success; any other result is the error text, which the assertion prints.
  ASSERT_EQ(accounts.createAccountAndLogin(kPassword, {}, false), "");
  // Both conditions are needed before QML runs: the event tells that the messenger is up, the flag
  // that the main module has finished loading, and the screens are reached only after that.
  ASSERT_TRUE(pumpUntil([&] { return !started.empty() && controller().mainModule()->isLoaded(); }));
  ASSERT_TRUE(rootContextHas("profileSectionModule"));

  // The watcher is connected before the save is called, as it is a property of the object whose
  // completion handler makes the call. The success line is expected ahead of the two lines printed
  // after the call, so the signal has to be raised inside the call, with name and bio already
  // updated when it returns.
  const Lines identity = qmlLinesFrom(R"(import QtQml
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
  // The comparison is exact, so a failure signal, a second success signal or a different order
  // breaks it.
  EXPECT_EQ(identity,
            (Lines{"identity saved", "identity name Road Runner", "identity bio beep beep"}));

  // Both watches are set before the save, so neither event can slip by between the call and the
  // wait.
  const auto& saved = watch(services::profile::profileShowcasePreferencesSaveSucceeded);
  const auto& loaded = watch(services::profile::profileShowcasePreferencesLoaded);
  // One account and one link are saved, with the other lists given as empty. The link's visibility
  // of 2 is sent but the probe does not print it, so the checks cover only its url, text and
  // position.
  runQml(R"(import QtQml
QtObject {
    Component.onCompleted: profileSectionModule.profileModule.saveProfileShowcasePreferences(
        JSON.stringify({communities: [], collectibles: [], assets: [],
                        accounts: [{showcaseKey: "0xabc", showcaseVisibility: 3,
                                    showcasePosition: 0}],
                        socialLinks: [{url: "https://example.org", text: "site",
                                       showcaseVisibility: 2, showcasePosition: 1}]}))
})");
  // The first event tells that the write succeeded, the second that the list was read again. The
  // probe prints its rows once, on completion, so it must not run before both.
  ASSERT_TRUE(pumpUntil([&] { return !saved.empty() && !loaded.empty(); }));
  // The account line is key, visibility and position, hence "0xabc 3 0". The link line is url,
  // text and position, hence the 1 at its end. Accounts come first because the probe walks that
  // model first.
  const Lines expected = {"showcase account 0xabc 3 0", "showcase link https://example.org site 1"};
  EXPECT_EQ(qmlLinesFrom(kShowcaseProbe, "showcase "), expected);

  // A payload whose list is of the wrong kind, or one of whose elements cannot be read, is
  // refused whole: read as an empty list it would have wiped the showcase just saved, read as a
  // blank account it would have put one in its place.
  const std::size_t saves = callCount("tevuext_setProfileShowcasePreferences");
  // The four payloads fail in different ways: an object where a list belongs, a number as an
  // element, an account without its key, and a link without its url. Each must raise the failure
  // signal once, giving four equal lines; an accepted one would print "refusal saved" and break
  // the match.
  EXPECT_EQ(qmlLinesFrom(R"(import QtQml
QtObject {
    property QtObject screen: profileSectionModule.profileModule
    property var watcher: Connections {
        target: screen
        function onProfileShowcasePreferencesSaveSucceeded() { console.info("refusal saved") }
        function onProfileShowcasePreferencesSaveFailed() { console.info("refusal refused") }
    }
    Component.onCompleted: {
        screen.saveProfileShowcasePreferences('{"socialLinks":{"url":"x"}}')
        screen.saveProfileShowcasePreferences('{"accounts":[42]}')
        screen.saveProfileShowcasePreferences('{"accounts":[{"showcaseVisibility":3}]}')
        screen.saveProfileShowcasePreferences('{"socialLinks":[{"text":"site"}]}')
    }
})",
                         "refusal "),
            Lines(4, "refusal refused"));
  // The count is compared with the one taken just before, since the valid save has already called
  // the backend. An unchanged count shows that the refusals happen before the backend is reached.
  EXPECT_EQ(callCount("tevuext_setProfileShowcasePreferences"), saves);
  // The models must be untouched as well: a refusal that cleared or half filled them would show
  // here even with no backend call.
  EXPECT_EQ(qmlLinesFrom(kShowcaseProbe, "showcase "), expected);

  // The next run reads the same showcase back from the backend.
  const std::string keyUid = accounts.loggedInAccount().keyUid;
  // The restart takes the hashed password, unlike the account creation above, which took the plain
  // one. The key id was copied out beforehand, so nothing here relies on the service of the client
  // being shut down.
  restartClientLoggedIn(keyUid, global::hashPassword(kPassword));
  ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));
  // The showcase is not loaded by the login alone. Seeing no rows here proves that the ones found
  // next come from the request and are not left over from the earlier run.
  EXPECT_EQ(qmlLinesFrom(kShowcaseProbe, "showcase "), Lines{});
  requestShowcaseAndWait();
  EXPECT_EQ(qmlLinesFrom(kShowcaseProbe, "showcase "), expected);
  // The bio needs no request of its own: it is expected to be there once the main module has
  // loaded.
  EXPECT_EQ(qmlLinesFrom("import QtQml\nQtObject { Component.onCompleted: console.info(\"bio \" + "
                         "profileSectionModule.profileModule.bio) }",
                         "bio "),
            Lines{"bio beep beep"});
}

// The order matters: the peer must exist before it can send a request, the request must arrive
// before it is accepted, and the showcase must be set before it is asked for.
TEST_F(ProfileSettingsRoad, APeersRequestAcceptedFromQmlAndTheirShowcaseRead) {
  startClient();
  auto& accounts = *controller().accountsService();
  const auto& started = watch(services::general::messengerStartedSignal);
  const auto& contactsLoaded = watch(services::contacts::contactsLoaded);
  ASSERT_EQ(accounts.createAccountAndLogin(kPassword, {}, false), "");
  // The first load of contacts is waited for too, so the row checked below is read after that load
  // and not in a race with it.
  ASSERT_TRUE(pumpUntil([&] {
    return !started.empty() && !contactsLoaded.empty() && controller().mainModule()->isLoaded();
  }));

  const std::string bob = backend::takeLibraryText(standin_peer_create("Bob"));
  // Watched only after the login has settled, so an update seen during start-up cannot end the
  // wait for the peer's request early.
  const auto& updated = watch(services::contacts::contactUpdated);
  ASSERT_EQ(standin_peer_send_contact_request(bob.c_str(), "hello"), 1);
  ASSERT_TRUE(pumpUntil([&] { return !updated.empty(); }));
  // Received (3), not a contact yet.
  EXPECT_EQ(qmlLinesFrom(kContactsProbe, "contacts row "),
            Lines{"contacts row " + bob + " 3 false"});

  runQml(
      "import QtQml\nQtObject { Component.onCompleted: "
      "profileSectionModule.contactsModule.acceptContactRequest(\"" +
      bob + "\", \"\") }");
  // The same single row must go from "3 false" to "1 true": accepting updates the contact in place
  // and adds no second row.
  EXPECT_EQ(qmlLinesFrom(kContactsProbe, "contacts row "),
            Lines{"contacts row " + bob + " 1 true"});

  // The peer's id is spliced in twice, as owner of the showcase and of the account. The two
  // communities differ in membership status, 1 and 0, to show which of them reaches the model.
  // Each "order" value comes back as the showcase position.
  const std::string showcase = R"({"contactId":")" + bob + R"(",
      "communities":[{"communityId":"0xc1","order":0,"membershipStatus":1},
                     {"communityId":"0xc2","order":1,"membershipStatus":0}],
      "accounts":[{"contactId":")" +
                               bob + R"(","address":"0xb0b","name":"Savings",
                   "colorId":"7","emoji":"","order":0}],
      "collectibles":[],"verifiedTokens":[],"unverifiedTokens":[],
      "socialLinks":[{"text":"blog","url":"https://bob.example","order":1}]})";
  ASSERT_EQ(standin_set_showcase(bob.c_str(), showcase.c_str()), 1);
  const auto& loaded = watch(services::contacts::contactProfileShowcaseLoaded);
  runQml(
      "import QtQml\nQtObject { Component.onCompleted: "
      "profileSectionModule.contactsModule.requestProfileShowcase(\"" +
      bob + "\") }");
  // The first answer asks again with validation; the second ends the loading.
  ASSERT_TRUE(pumpUntil([&] { return loaded.size() >= 2; }));
  // The wider prefix takes in every line of the probe, in the order of its loops. Only community
  // 0xc1 is expected: 0xc2, with membership status 0, is left out. The account ends in its colour
  // 7 and position 0, the link in position 1.
  EXPECT_EQ(qmlLinesFrom(kContactsProbe, "contacts "),
            (Lines{"contacts row " + bob + " 1 true", "contacts account 0xb0b Savings 7 0",
                   "contacts link https://bob.example blog 1", "contacts community 0xc1",
                   "contacts loading false"}));
}

}  // namespace
