// The node and the devices end to end, over the real bridge offscreen and the stand-in backend:
// installations reported before anyone logs in, the node's configuration read after a login and
// its peers followed, the node's debug level taking the logs along, and a new device set up from
// another device's offer.
#include <gtest/gtest.h>

#include <filesystem>

#include "backend/lib_bindings.h"
#include "backend/subscriptions.h"
#include "core/logging/sink_filter.h"
#include "global/shared_types.h"
#include "global/text_helpers.h"
#include "libmirvok.h"
#include "services/devices/event_args.h"
#include "services/general/service.h"
#include "services/node/service.h"
#include "support/client_fixture.h"

namespace {

namespace fs = std::filesystem;
using core::logging::LogLevel;
using nlohmann::ordered_json;
using services::devices::LocalPairingState;

// The plain text. createAccountAndLogin gets it as it stands, while login in logInAgain gets its
// hash.
constexpr const char* kPassword = "correct-horse-battery-staple";

// The fixture starts no client by itself: each test calls startClient first, since the helpers
// here reach through the running controller.
class DevicesRoad : public test_support::ClientTest {
 protected:
  // Looked up on every call, so no test holds a reference to the service across restartClient.
  services::accounts::Service& accounts() { return *controller().accountsService(); }

  // Creates a profile and waits until the main window is loaded.
  void createAndLoad() {
    // Watched before the login is requested, so the event cannot slip past; the list behind the
    // reference grows while pumpUntil runs.
    const auto& started = watch(services::general::messengerStartedSignal);
    // An empty result means only that the request was taken. The login's own outcome arrives later
    // in the event, whose error is checked below. A failed ASSERT here leaves this helper, not the
    // calling test.
    ASSERT_EQ(accounts().createAccountAndLogin(kPassword, {}, false), "");
    ASSERT_TRUE(pumpUntil([&] { return !started.empty(); }));
    ASSERT_EQ(backend::argsAs<global::ErrorArgs>(started.back())->error, "");
  }

  // Needs a client restarted on a data directory that already holds exactly one profile.
  void logInAgain() {
    const auto& started = watch(services::general::messengerStartedSignal);
    const auto listed = accounts().openedAccounts();
    ASSERT_EQ(listed.size(), 1u);
    accounts().login(listed[0], global::hashPassword(kPassword));
    ASSERT_TRUE(pumpUntil([&] { return !started.empty(); }));
  }

  static LogLevel level(std::size_t sink) { return core::logging::logSinks[sink].minLevel.load(); }
};

// One backend message carrying three installations has to become three separate updates, in the
// order of the array.
TEST_F(DevicesRoad, InstallationsOfAMessageBeforeAnyLogin) {
  startClient();
  const auto& updates = watch(services::devices::updateDevice);
  ordered_json installations = ordered_json::array();
  for (const char* id : {"i1", "i2", "i3"})
    installations.push_back({{"id", id}, {"enabled", true}, {"metadata", {{"deviceType", "ios"}}}});
  const ordered_json signal = {{"type", "messages.new"},
                               {"event", {{"installations", installations}}}};
  standin_emit_signal(signal.dump().c_str());
  ASSERT_TRUE(pumpUntil([&] { return updates.size() == 3; }));
  for (std::size_t i = 0; i < 3; ++i) {
    auto update = backend::argsAs<services::devices::UpdateInstallationArgs>(updates[i]);
    EXPECT_EQ(update->installation->id, installations[i]["id"]);
    EXPECT_EQ(update->installation->metadata.deviceType, "ios");
  }
  // The onboarding module is still there, so the updates got through without a login having
  // replaced it.
  EXPECT_EQ(controller().onboardingModule() != nullptr, true);
  const auto delivered = deliveredSignals();
  ASSERT_FALSE(delivered.empty());
  EXPECT_EQ(delivered.back().type, "messages.new");
  // The backend delivers on a thread of its own, so the updates counted above had to cross over
  // from it.
  EXPECT_NE(delivered.back().thread, uiThread());
}

TEST_F(DevicesRoad, AfterALoginTheNodeIsReadAndItsPeersFollowed) {
  startClient();
  // Zero calls before the login and exactly one after it: the configuration is read because of the
  // login, and not twice.
  EXPECT_EQ(callCount("GetNodeConfig"), 0u);
  createAndLoad();
  EXPECT_EQ(callCount("GetNodeConfig"), 1u);
  const auto& config = controller().nodeConfigurationService()->configuration;
  EXPECT_EQ(config.DataDir, "./ethereum");
  EXPECT_EQ(config.Name, "MirvokStandIn");
  EXPECT_EQ(config.LogLevel, "INFO");

  // Both watches begin after the login, so the counts cover just the two signals below: two peers
  // give one connect, then an empty peer list gives one disconnect.
  const auto& connected = watch(services::node::networkConnected);
  const auto& disconnected = watch(services::node::networkDisconnected);
  standin_emit_signal(R"({"type":"tevuv2.peerstats","event":{"peers":{"p1":{},"p2":{}}}})");
  ASSERT_TRUE(pumpUntil([&] { return connected.size() == 1; }));
  standin_emit_signal(R"({"type":"tevuv2.peerstats","event":{"peers":{}}})");
  ASSERT_TRUE(pumpUntil([&] { return disconnected.size() == 1; }));
  // Still one: the empty peer list must not count as a connection too.
  EXPECT_EQ(connected.size(), 1u);
}

TEST_F(DevicesRoad, TheNodesDebugLevelTakesTheLogsAlong) {
  startClient();
  createAndLoad();
  // Both outputs start from INFO, so a DEBUG found afterwards can only come from setLogLevel.
  core::logging::setMinLevels(LogLevel::INFO, LogLevel::INFO);
  ASSERT_TRUE(controller().nodeConfigurationService()->setLogLevel(LogLevel::DEBUG));
  EXPECT_EQ(level(0), LogLevel::DEBUG);
  EXPECT_EQ(level(1), LogLevel::DEBUG);

  // The node keeps the level: the next login switches both outputs at once.
  restartClient();
  // The levels belong to the test's process and outlive a client restart. Without this reset the
  // DEBUG set above would still stand and the check after the login would prove nothing.
  core::logging::setMinLevels(LogLevel::INFO, LogLevel::INFO);
  logInAgain();
  EXPECT_EQ(controller().nodeConfigurationService()->configuration.LogLevel, "DEBUG");
  EXPECT_EQ(level(0), LogLevel::DEBUG);
  EXPECT_EQ(level(1), LogLevel::DEBUG);

  // Unless the level was given at start.
  restartClient({"--LOG_LEVEL=INFO"});
  // The node's stored level is still DEBUG from the first part, so INFO surviving this login shows
  // that the argument wins over it.
  core::logging::setMinLevels(LogLevel::INFO, LogLevel::INFO);
  logInAgain();
  EXPECT_EQ(level(0), LogLevel::INFO);
  EXPECT_EQ(level(1), LogLevel::INFO);
}

TEST_F(DevicesRoad, ANewDeviceBootstrapsFromAnotherDevicesOffer) {
  // The other device: a profile in a folder of its own, logged out again.
  const fs::path other = dataDirectory / "other-device" / "data";
  // These calls go to the library directly, past the account service that takes the plain
  // password, so the hash is made here. The same value later goes into the offer and is searched
  // for in the log.
  const std::string hashed = global::hashPassword("bob's password");
  const ordered_json create = {{"rootDataDir", other.string() + "/"},
                               {"password", hashed},
                               {"displayName", "bob"},
                               {"kdfIterations", 256000}};
  // The result is dropped; the check for one stored account below shows whether the profile was
  // made.
  backend::takeLibraryText(CreateAccountAndLogin(create.dump().c_str()));
  standin_wait_idle();
  backend::takeLibraryText(Logout());
  // Opening the other folder lists its profiles, which is where the key uid for the offer comes
  // from. It happens before startClient, which then sets up the client's own folder.
  const ordered_json stored = ordered_json::parse(backend::takeLibraryText(
      InitializeApplication(ordered_json{{"dataDir", other.string()}}.dump().c_str())));
  ASSERT_EQ(stored["accounts"].size(), 1u);
  const std::string keyUid = stored["accounts"][0]["key-uid"];

  startClient();
  // This device starts without a profile, so the one found at the end must have come through the
  // pairing.
  EXPECT_TRUE(accounts().openedAccounts().empty());
  const std::string connectionString = backend::takeLibraryText(
      standin_offer_pairing(other.c_str(), keyUid.c_str(), hashed.c_str()));
  ASSERT_TRUE(connectionString.starts_with("cs2:")) << connectionString;

  // Declared before the subscriptions, because the handler writes to it by reference and it has to
  // outlive them.
  std::vector<LocalPairingState> states;
  backend::Subscriptions subscriptions(foundation().events);
  subscriptions.on<services::devices::LocalPairingStatus>(
      services::devices::localPairingStatusUpdate,
      [&](const services::devices::LocalPairingStatus& status) { states.push_back(status.state); });
  auto& devices = *controller().devicesService();
  ASSERT_EQ(devices.validateConnectionString(connectionString), "");
  devices.inputConnectionStringForBootstrapping(connectionString);
  // Error ends the wait as well, so a failed pairing is reported with its message instead of
  // running into the time limit.
  ASSERT_TRUE(pumpUntil([&] {
    return !states.empty() && (states.back() == LocalPairingState::Finished ||
                               states.back() == LocalPairingState::Error);
  }));
  ASSERT_EQ(states.back(), LocalPairingState::Finished) << devices.localPairingStatus()->error;
  // More than one state, the first being Transferring, shows that progress was reported and not
  // just the end.
  ASSERT_GT(states.size(), 1u);
  EXPECT_EQ(states.front(), LocalPairingState::Transferring);
  const auto& status = *devices.localPairingStatus();
  EXPECT_FALSE(status.installation->id.empty());
  EXPECT_EQ(status.account.keyUid, keyUid);

  // The pairing's steps came from the stand-in's thread.
  std::size_t pairingSteps = 0;
  for (const auto& signal : deliveredSignals()) {
    if (signal.type != "localPairing") continue;
    ++pairingSteps;
    EXPECT_NE(signal.thread, uiThread());
  }
  // One status has no backend signal behind it: with four states recorded, three localPairing
  // signals are expected.
  EXPECT_EQ(pairingSteps, states.size() - 1);

  // The profile is this device's now.
  const auto opened = accounts().openedAccounts();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].keyUid, keyUid);
  EXPECT_EQ(opened[0].name, "bob");
  subscriptions.clear();

  // The password received never reached the log or the recorder in the clear.
  EXPECT_EQ(logText().find(hashed), std::string::npos);
  EXPECT_EQ(standinCalls().dump().find(hashed), std::string::npos);
  EXPECT_EQ(standinCalls().dump().find(connectionString), std::string::npos);
}

}  // namespace
