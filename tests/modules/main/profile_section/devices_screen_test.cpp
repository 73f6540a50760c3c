// The devices screen over the stand-in and the recording fake bridge: loading, the rows kept from
// the service's events, pairing outcomes, the pairing steps this screen shows, and setting up
// another device in two steps with the password hashed unless the profile is on a smart card.
#include <gtest/gtest.h>

#include "global/text_helpers.h"
#include "global/user_profile.h"
#include "libmirvok.h"
#include "modules/main/profile_section/devices/module.h"
#include "screens_fixture.h"
#include "services/devices/event_args.h"
#include "support/library_text.h"

namespace profile_screens_test {
namespace {

using modules::main::profile_section::devices::Module;
namespace sd = services::devices;

// Calls go through the view's slots by name, as QML would make them, and the results are read back
// from the model or the recorded signals.
class DevicesScreen : public ScreenTest<Module> {
 protected:
  const auto& model() { return module->view().model(); }
  // Loads the list and waits for its answer.
  void load() {
    // Loading is asynchronous: the slot sends the request, and the rows change when the task
    // results are delivered. Without the second step a test would see the old list.
    call("loadDevices");
    deliverTaskResults();
  }
  // Gives an empty string if the list holds no other device, so callers check for that before
  // using it.
  std::string otherId() {
    for (const auto& item : model().items())
      if (!item.isCurrentDevice) return item.installation->id;
    return {};
  }
};

TEST_F(DevicesScreen, LoadingTwiceAnnouncesOnceAndAGoodLoadClearsAnError) {
  EXPECT_EQ(section.loaded, Lines{"devices"});
  call("loadDevices");
  call("loadDevices");
  // The second request finds loading already on, so there is no change to announce.
  EXPECT_EQ(viewSignals(), Lines{"devicesLoadingChanged"});
  EXPECT_EQ(call("getDevicesLoading"), test_support::FakeValue(true));
  // Both answers are held back here, so that they can be delivered one at a time with checks in
  // between.
  const auto answers = takeResults(2);
  deliver({answers[0]});
  // The first answer ends the loading even though the second is still outstanding.
  EXPECT_EQ(call("getDevicesLoading"), test_support::FakeValue(false));
  deliver({answers[1]});
  // The late answer neither turns loading on again nor, as the row count below shows, adds the
  // devices a second time.
  EXPECT_EQ(call("getDevicesLoading"), test_support::FakeValue(false));
  ASSERT_EQ(model().items().size(), 2u);
  EXPECT_TRUE(model().items()[0].isCurrentDevice);
  EXPECT_FALSE(model().items()[1].isCurrentDevice);

  fake().clearCalls();
  standin_script_error("tevuext_getOurInstallations", -32000, "database is locked");
  load();
  // Loading goes on and off, and then the error flag changes. A failed load does not announce the
  // device setup.
  EXPECT_EQ(viewSignals(), (Lines{"devicesLoadingChanged", "devicesLoadingChanged",
                                  "devicesLoadingErrorChanged"}));
  EXPECT_EQ(call("getDevicesLoadingError"), test_support::FakeValue(true));
  // The rows of the last good load stay when a later one fails.
  EXPECT_EQ(model().items().size(), 2u);
  fake().clearCalls();
  load();
  EXPECT_EQ(call("getDevicesLoadingError"), test_support::FakeValue(false));
  // The good load clears the error, which is a change and so is announced, and then reports the
  // setup.
  EXPECT_EQ(viewSignals(), (Lines{"devicesLoadingChanged", "devicesLoadingChanged",
                                  "devicesLoadingErrorChanged", "deviceSetupChanged"}));
}

TEST_F(DevicesScreen, RowsFollowTheServicesEvents) {
  load();
  const std::string mine = settingsService->settings.installationId;
  auto unnamed = std::make_shared<sd::UpdateInstallationNameArgs>();
  unnamed->installationId = mine;
  backend::emit(*bus, sd::installationNameUpdated, unnamed);
  // Whether this device counts as set up depends on its having a name. The event above carries
  // none, so the answer is no until one is set.
  EXPECT_EQ(call("getIsDeviceSetup"), test_support::FakeValue(false));
  call("setInstallationName", {mine, std::string("Work laptop")});
  EXPECT_EQ(call("getIsDeviceSetup"), test_support::FakeValue(true));
  EXPECT_EQ(model().items()[0].installation->metadata.name, "Work laptop");

  auto unknown = std::make_shared<sd::InstallationDto>();
  unknown->id = "tablet";
  unknown->enabled = true;
  auto update = std::make_shared<sd::UpdateInstallationArgs>();
  update->installation = unknown;
  fake().clearCalls();
  // An id without a row is appended at the end and is not taken for the current device.
  backend::emit(*bus, sd::updateDevice, update);
  ASSERT_EQ(model().items().size(), 3u);
  EXPECT_EQ(model().items()[2].installation, unknown);
  EXPECT_FALSE(model().items()[2].isCurrentDevice);
  // A copy with the same id but another address, so the pointer comparison below can prove that
  // the row's record was replaced.
  auto known = std::make_shared<sd::InstallationDto>(*unknown);
  known->metadata.name = "Tablet";
  update->installation = known;
  backend::emit(*bus, sd::updateDevice, update);
  ASSERT_EQ(model().items().size(), 3u);
  EXPECT_EQ(model().items()[2].installation, known);
  // Adding and replacing a row are matters for the model; the view itself sends nothing.
  EXPECT_TRUE(viewSignals().empty());

  // An empty list empties the rows and still announces the setup.
  auto none = std::make_shared<sd::DevicesArgs>();
  backend::emit(*bus, sd::devicesLoaded, none);
  EXPECT_TRUE(model().items().empty());
  EXPECT_EQ(viewSignals(), Lines{"deviceSetupChanged"});
}

TEST_F(DevicesScreen, PairingOutcomes) {
  load();
  const std::string other = otherId();
  ASSERT_FALSE(other.empty());
  // At the start this is one of two rows, so pairing the other device must bring it to 2 and
  // unpairing it back to 1.
  ASSERT_EQ(model().getPairedCount(), 1);
  // Errors come back to QML as the slot's return text, and an empty string stands for success.
  const auto failed = call("pairDevice", {std::string("no-such-device")});
  EXPECT_NE(std::get<std::string>(failed).find("installation not found"), std::string::npos);
  EXPECT_EQ(model().getPairedCount(), 1);
  EXPECT_EQ(call("pairDevice", {other}), test_support::FakeValue(std::string()));
  EXPECT_EQ(model().getPairedCount(), 2);
  EXPECT_EQ(call("unpairDevice", {other}), test_support::FakeValue(std::string()));
  EXPECT_EQ(model().getPairedCount(), 1);
  // The scripted error is used up by one call, so the same deletion succeeds when it is tried
  // again below.
  standin_script_error("tevuext_deleteInstallation", -32000, "refused");
  EXPECT_NE(std::get<std::string>(call("deleteDevice", {other})).find("refused"),
            std::string::npos);
  // The row goes away when the backend has agreed, so a refusal leaves the list as it was.
  EXPECT_EQ(model().items().size(), 2u);
  EXPECT_EQ(call("deleteDevice", {other}), test_support::FakeValue(std::string()));
  EXPECT_EQ(model().items().size(), 1u);
  // Failures of the two broadcasts are logged, not raised.
  standin_script_error("tevuext_syncDevices", -32000, "offline");
  standin_script_error("tevuext_sendPairInstallation", -32000, "offline");
  call("syncAll");
  call("advertise");
  EXPECT_EQ(errorLines("error syncing devices").size(), 1u);
  EXPECT_EQ(errorLines("error advertising this device").size(), 1u);
}

TEST_F(DevicesScreen, OnlyAnAppSyncsStepsAreShown) {
  EXPECT_EQ(call("getLocalPairingState"), test_support::FakeValue(std::int64_t{0}));
  auto keypairs = std::make_shared<sd::LocalPairingStatus>(sd::PairingType::KeypairSync,
                                                           sd::LocalPairingMode::Sender);
  keypairs->state = sd::LocalPairingState::Transferring;
  backend::emit(*bus, sd::localPairingStatusUpdate, keypairs);
  // A key pair sync travels on the same event but leaves this screen's status untouched: no
  // signal, and the state still reads 0.
  EXPECT_TRUE(viewSignals().empty());
  EXPECT_EQ(call("getLocalPairingState"), test_support::FakeValue(std::int64_t{0}));
  auto app = std::make_shared<sd::LocalPairingStatus>(sd::PairingType::AppSync,
                                                      sd::LocalPairingMode::Sender);
  app->installation->id = "new-device";
  app->installation->metadata = {"Phone", "android", ""};
  backend::emit(*bus, sd::localPairingStatusUpdate, app);
  EXPECT_EQ(viewSignals(), Lines{"localPairingStatusChanged"});
  // The live record: a later step reads through.
  app->state = sd::LocalPairingState::Error;
  app->error = "lost the other side";
  // The state was changed on the shared record after the event, with no new event sent. Reading 2
  // here shows that the screen holds the record itself and not a copy of its values.
  EXPECT_EQ(call("getLocalPairingState"), test_support::FakeValue(std::int64_t{2}));
  EXPECT_EQ(call("getLocalPairingError"),
            test_support::FakeValue(std::string("lost the other side")));
  EXPECT_EQ(call("getLocalPairingInstallationId"),
            test_support::FakeValue(std::string("new-device")));
  EXPECT_EQ(call("getLocalPairingInstallationName"), test_support::FakeValue(std::string("Phone")));
  EXPECT_EQ(call("getLocalPairingInstallationDeviceType"),
            test_support::FakeValue(std::string("android")));
}

TEST_F(DevicesScreen, SettingUpAnotherDevice) {
  // A distinctive text, so that it can be searched for in the console output at the end.
  constexpr const char* kChatKey = "0xchat-private-key-of-alice";
  // The two cases differ in whether the password is hashed before it is sent, and in what the
  // popup then receives.
  const struct {
    bool onCard;
    std::string sent;
    // What the popup shows: the backend's answer as it came (this stand-in profile is no card
    // profile, so the typed password opens nothing).
    std::string shown;
  } cases[] = {
      {false, global::hashPassword(kPassword), "openPopupWithConnectionStringSignal(\"cs2:"},
      {true, kPassword, R"(openPopupWithConnectionStringSignal("{"error":"wrong password"}"))"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.onCard);
    // The profile is a global object shared beyond this test, so the flag is put back after the
    // loop.
    global::userProfileInstance()->migratedToColdWallet = c.onCard;
    fake().clearCalls();
    mark();
    call("generateConnectionStringAndRunSetupSyncingPopup", {false});
    // The first step sends no password; it asks the user to authenticate for this key uid.
    EXPECT_EQ(viewSignals(), Lines{"authenticationRequested(\"" + keyUid + "\")"});
    // Nothing to prove: nothing happens.
    const std::size_t before =
        requestsTo("GetConnectionStringForBootstrappingAnotherDevice").size();
    // An empty password ends the flow without a request, which is why the count is compared with
    // the one taken just before.
    call("authenticationCompleted", {std::string(), std::string(), keyUid, std::string(kChatKey)});
    EXPECT_EQ(requestsTo("GetConnectionStringForBootstrappingAnotherDevice").size(), before);
    // The key uid handed back differs from the profile's own. The request is still sent, and the
    // check on "keyUID" below shows that it carries the profile's value.
    call("authenticationCompleted", {std::string(kPassword), std::string(),
                                     std::string("another key uid"), std::string(kChatKey)});
    const auto requests = requestsTo("GetConnectionStringForBootstrappingAnotherDevice");
    ASSERT_EQ(requests.size(), before + 1);
    const JsonNode& sender = requests.back()["senderConfig"];
    EXPECT_EQ(sender["deviceType"], "linux");
    EXPECT_EQ(sender["keyUID"], keyUid);
    EXPECT_EQ(sender["messageSyncingEnabled"], false);
    // Passwords are compared as fingerprints, because that is the form in which the recorded
    // request holds them. With the flag off the expected one is that of the hash, with it on that
    // of the typed text.
    EXPECT_EQ(sender["password"],
              test_support::takeText(standin_secret_fingerprint(c.sent.c_str())));
    EXPECT_EQ(requests.back()["serverConfig"]["timeout"], 300000);
    const Lines seen = viewSignals();
    ASSERT_EQ(seen.size(), 2u);
    // Searching backwards from position 0 can match just at the start, so this is a prefix test.
    // It lets the first case check the beginning of the connection string without knowing the
    // rest.
    EXPECT_EQ(seen[1].rfind(c.shown, 0), 0u) << seen[1];
  }
  global::userProfileInstance()->migratedToColdWallet = false;
  // Neither the password, its hash nor the chat key reached a log line.
  for (const std::string& secret :
       {std::string(kPassword), global::hashPassword(kPassword), std::string(kChatKey)})
    EXPECT_TRUE(consoleLinesWith(secret).empty()) << secret;
}

}  // namespace
}  // namespace profile_screens_test
