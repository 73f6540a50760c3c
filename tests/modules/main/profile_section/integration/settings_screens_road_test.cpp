// The privacy, about, advanced and devices screens end to end: the real bridge offscreen, the
// stand-in backend, the application controller after a login, and QML driving the screens
// through "profileSectionModule" and "aboutModule": a switch kept across a restart, a password
// changed and the next login taking it, an update check answered, this device named, another
// device set up from this one, and a fleet change ending the run (in a child process).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "backend/lib_bindings.h"
#include "dispatch/application_quit.h"
#include "dispatch/dos_api.h"
#include "global/text_helpers.h"
#include "libmirvok.h"
#include "services/general/service.h"
#include "support/client_fixture.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// This text is also the beginning of the new password, so a log search for it finds either of the
// two.
constexpr const char* kPassword = "settings-screens-road";
constexpr const char* kNewPassword = "settings-screens-road-2";

// Each test here begins from a fresh account with the main module loaded. The fixture bundles
// those steps, as the screens can be driven only after them.
class SettingsScreensRoad : public test_support::ClientTest {
 protected:
  test_support::QmlDocuments qmlDocuments() const override {
    return test_support::QmlDocuments::Test;
  }

  // The flag is true here, where the account is new, and false for the later login to an existing
  // profile. A failed assertion returns from this helper only, so the calling test goes on.
  void createAndLoad() {
    startClient();
    logInAndWaitFor(services::general::messengerStartedSignal, true, kPassword);
    ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));
  }
};

// The switch and the password are both changed in the first run and checked in the second. The old
// password is tried before the new one, while the main module is still unloaded, so that its
// refusal can be seen.
TEST_F(SettingsScreensRoad, ASwitchIsKeptAndANewPasswordOpensTheNextLogin) {
  createAndLoad();
  ASSERT_TRUE(rootContextHas("aboutModule"));
  // Reading the switch first shows that it starts as false, so the later true is owed to the
  // assignment. The second read follows in the same handler, so the property must change at once.
  EXPECT_EQ(qmlLinesFrom(R"(import QtQml
QtObject {
    property QtObject screen: profileSectionModule.privacyModule
    Component.onCompleted: {
        console.info("privacy before " + screen.messagesFromContactsOnly)
        screen.messagesFromContactsOnly = true
        console.info("privacy after " + screen.messagesFromContactsOnly)
    }
})",
                         "privacy "),
            (Lines{"privacy before false", "privacy after true"}));

  // The raw string stops at the opening quote of the first argument so that the two constants can
  // be spliced in; the tail closes the call and the object. Either constant would need escaping if
  // it ever held a quote or a backslash.
  runQml(std::string(R"(import QtQml
QtObject {
    property var watcher: Connections {
        target: profileSectionModule.privacyModule
        function onPasswordChanged(success, errorMsg) {
            console.info("password changed " + success + " [" + errorMsg + "]")
        }
    }
    Component.onCompleted: profileSectionModule.privacyModule.changePassword(")") +
         kPassword + "\", \"" + kNewPassword + "\")\n}");
  // The answer may come after the QML run has returned, hence a wait. Empty brackets mean an empty
  // error message.
  EXPECT_EQ(waitForConsoleLines("password changed "), Lines{"password changed true []"});

  // The next run: the old password opens nothing, the new one the profile, and the switch is
  // read back from the backend.
  restartClient();
  // The node's login signal is watched, not the messenger's start, because an answer is expected
  // here even for a login that is refused.
  const auto& loggedIn = watch("signal:node.login");
  // Fetched again from the controller after the restart; a reference from the earlier run must not
  // be carried over.
  auto& accounts = *controller().accountsService();
  // This has to be an assertion that stops the test, as the next line indexes the first account
  // and an empty list would be undefined behaviour.
  ASSERT_EQ(accounts.openedAccounts().size(), 1u);
  accounts.login(accounts.openedAccounts()[0], global::hashPassword(kPassword));
  ASSERT_TRUE(pumpUntil([&] { return !loggedIn.empty(); }));
  // The login has been answered, yet the main module stays unloaded: this is how the refusal of
  // the old password shows.
  EXPECT_FALSE(controller().mainModule()->isLoaded());
  // The same running client takes the second attempt, so a refused login must leave it able to log
  // in again.
  logInAndWaitFor(services::general::messengerStartedSignal, false, kNewPassword);
  ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));
  EXPECT_EQ(
      qmlLinesFrom("import QtQml\nQtObject { Component.onCompleted: console.info(\"privacy read "
                   "\" + profileSectionModule.privacyModule.messagesFromContactsOnly) }",
                   "privacy read "),
      Lines{"privacy read true"});
  // Neither password reached the log.
  const std::string log = logText();
  // Plain and hashed forms are both searched, since the screen is given the plain text and the
  // login the hash. The checks do not stop at the first hit, so each form that leaked is named.
  for (const std::string& secret :
       {std::string(kPassword), std::string(kNewPassword), global::hashPassword(kPassword),
        global::hashPassword(kNewPassword)})
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

// One login serves all the parts. The device id printed by the list is needed for the naming step,
// so the list has to be loaded first.
TEST_F(SettingsScreensRoad, AnUpdateCheckAndTwoDevices) {
  createAndLoad();
  // The answer must be in place before the check is started; the 1 comes back as "true" in the
  // printed line.
  standin_set_update(1, "9.0.0", "https://mirvok.app/releases/9.0.0");
  runQml(R"(import QtQml
QtObject {
    property var watcher: Connections {
        target: aboutModule
        function onAppVersionFetched(available, version, url) {
            console.info("update " + available + " " + version + " " + url + " "
                         + aboutModule.fetching)
        }
    }
    Component.onCompleted: aboutModule.checkForUpdates()
})");
  const Lines update = waitForConsoleLines("update ");
  ASSERT_FALSE(update.empty());
  // The last word is the fetching flag read inside the handler, so it must already be false when
  // the signal is raised. Only the last line is compared.
  EXPECT_EQ(update.back(), "update true 9.0.0 https://mirvok.app/releases/9.0.0 false");

  // The list: this device first, then the other.
  runQml(R"(import QtQml
import QtQml.Models
QtObject {
    property QtObject screen: profileSectionModule.devicesModule
    property QtObject rows: Instantiator {
        model: screen.model
        delegate: QtObject {
            readonly property string line: model.isCurrentDevice + " " + model.enabled
            readonly property string id: model.installationId
        }
    }
    property var watcher: Connections {
        target: profileSectionModule.devicesModule
        function onDevicesLoadingChanged() {
            if (target.devicesLoading) return
            for (var i = 0; i < rows.count; ++i)
                console.info("device " + rows.objectAt(i).line)
            console.info("device mine " + rows.objectAt(0).id)
        }
    }
    Component.onCompleted: screen.loadDevices()
})");
  // The handler prints this line after all the rows, so once it has appeared the rows are
  // complete. It returns early while loading is still on, so nothing is printed at the start of a
  // load.
  const Lines devices = waitForConsoleLines("device mine ");
  ASSERT_EQ(devices.size(), 1u);
  // This prefix also matches the "device mine" line, which is why that line closes the expected
  // list.
  EXPECT_EQ(consoleLinesFrom("device "),
            (Lines{"device true true", "device false false", devices[0]}));
  // Cuts off the 12 characters of "device mine " and keeps the id.
  const std::string mine = devices[0].substr(std::string("device mine ").size());
  // The empty name comes first so that the "before" reading does not depend on any name the device
  // was given earlier. An empty name counts as not set up, and "Road laptop" turns the flag to
  // true within the same handler.
  EXPECT_EQ(qmlLinesFrom("import QtQml\nQtObject { Component.onCompleted: {\n"
                         "  var screen = profileSectionModule.devicesModule\n"
                         "  screen.setInstallationName(\"" +
                             mine +
                             "\", \"\")\n"
                             "  console.info(\"setup before \" + screen.isDeviceSetup)\n"
                             "  screen.setInstallationName(\"" +
                             mine +
                             "\", \"Road laptop\")\n"
                             "  console.info(\"setup after \" + screen.isDeviceSetup)\n} }",
                         "setup "),
            (Lines{"setup before false", "setup after true"}));

  // Another device takes this one's offer.
  runQml(std::string(R"(import QtQml
QtObject {
    property QtObject screen: profileSectionModule.devicesModule
    property var watcher: Connections {
        target: profileSectionModule.devicesModule
        function onAuthenticationRequested(keyUid) {
            target.authenticationCompleted(")") +
         kPassword + R"(", "", keyUid, "")
        }
        function onOpenPopupWithConnectionStringSignal(connectionString) {
            console.info("offer " + connectionString)
        }
        function onLocalPairingStatusChanged() {
            console.info("pairing state " + target.localPairingState)
        }
    }
    Component.onCompleted: screen.generateConnectionStringAndRunSetupSyncingPopup(false)
})");
  // Making the offer takes a round trip: the screen asks for authentication, the watcher answers
  // with the password and the same key id, and only then is the connection string handed out. The
  // watcher goes on printing the pairing states read below.
  const Lines offer = waitForConsoleLines("offer ");
  ASSERT_EQ(offer.size(), 1u);
  const std::string connectionString = offer[0].substr(std::string("offer ").size());
  ASSERT_TRUE(connectionString.starts_with("cs2:")) << connectionString;
  // The second device gets a directory of its own under the test's data directory, so the two sets
  // of data stay apart.
  const fs::path other = dataDirectory / "other-device" / "data";
  fs::create_directories(other);
  const std::string accepted =
      backend::takeLibraryText(standin_accept_pairing(connectionString.c_str(), other.c_str()));
  // The search matches any error given as a string, even an empty one; an answer with a null error
  // or none passes.
  EXPECT_EQ(accepted.find("\"error\":\""), std::string::npos) << accepted;
  // Pairing passes through several reports, so the latest state is what counts. A failed wait
  // prints all the states seen.
  ASSERT_TRUE(pumpUntil([&] {
    const Lines states = consoleLinesFrom("pairing state ");
    return !states.empty() && states.back() == "pairing state 3";
  })) << ::testing::PrintToString(consoleLinesFrom("pairing state "));
  EXPECT_EQ(logText().find(global::hashPassword(kPassword)), std::string::npos);
}

// The run really ends here, so everything happens in a child process and the parent looks only at
// its exit code.
TEST_F(SettingsScreensRoad, AFleetChangeEndsTheRunInOrder) {
  // In this style the child starts the test program afresh and runs this test from its beginning,
  // which avoids forking a process that may have threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The client is started inside the block, so it lives only in the child. The pump's condition
  // never holds, so the log line and the quit flag tell a real quit from 30 seconds running out.
  // Both are read before the client is stopped. A missing log line, for instance, makes the exit
  // code 1 and fails the test. The empty pattern accepts any error output.
  EXPECT_EXIT(
      {
        createAndLoad();
        runQml(
            "import QtQml\nQtObject { Component.onCompleted: "
            "profileSectionModule.advancedModule.setFleet(\"tevu.other\") }");
        // The loop ends at the exit the screen asked for, not at the condition.
        const bool held = pumpUntil([] { return false; }, std::chrono::seconds(30));
        const std::string log = logText();
        const bool logged =
            log.find("quit the app because of successful fleet change") != std::string::npos;
        const bool quitting = dispatch::quitBegun.load();
        stopClient();
        // The child ends here, so the application and its resources, which the test
        // environment deletes at the end of a run, go now.
        dispatch::dosApi().dos_qguiapplication_delete();
        std::exit(!held && logged && quitting ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
