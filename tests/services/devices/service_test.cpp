// The devices service over the stand-in: loading, naming, pairing, unpairing and deleting
// installations, syncing, the pairing fallback and the local backup; every operation gives its
// event exactly once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "backend/backend_calls.h"
#include "backend/lib_bindings.h"
#include "backend/signals_manager.h"
#include "devices_fixture.h"

namespace services::devices {
namespace {

using testing::DevicesTest;
using testing::fake;
using testing::JsonNode;

// Both helpers run a complete load through the service, so a test compares against what the
// backend holds now and not against a list kept from an earlier call. Each load clears the
// recorded events and adds a listing request as the latest one, so checks on the events or on the
// last request of an operation have to come before a call to either helper.
class Devices : public DevicesTest {
 protected:
  // The listing as the stand-in gives it now.
  std::vector<std::shared_ptr<InstallationDto>> listed() {
    // Cleared first, so that the loaded event stands at index 0, where its arguments are read
    // below.
    events.clear();
    service->loadDevices();
    deliverTaskResults();
    EXPECT_EQ(names(), std::vector<std::string>{std::string(devicesLoaded)});
    // A failed EXPECT does not end the helper, so the arguments are tested before use and a null
    // gives an empty list.
    auto loaded = argsOf<DevicesArgs>(0);
    events.clear();
    return loaded ? loaded->devices : std::vector<std::shared_ptr<InstallationDto>>{};
  }

  // Gives the first installation that is not enabled, or nullptr when each one is enabled. Tests
  // use the nullptr as proof that pairing worked; those that dereference the result rely on an
  // unpaired installation being there.
  std::shared_ptr<InstallationDto> other() {
    for (const auto& installation : listed())
      if (!installation->enabled) return installation;
    return nullptr;
  }
};

// The order is part of what is checked: this device comes first and enabled, the unpaired one
// second. The size is asserted, not just expected, because both elements are indexed afterwards.
TEST_F(Devices, TheProfileListsThisDeviceAndAnUnpairedOne) {
  logInProfile("pw");
  const auto devices = listed();
  ASSERT_EQ(devices.size(), 2u);
  EXPECT_EQ(devices[0]->id, settingsService->settings.installationId);
  EXPECT_TRUE(devices[0]->enabled);
  EXPECT_EQ(devices[0]->metadata.deviceType, "linux");
  EXPECT_FALSE(devices[1]->enabled);
  EXPECT_FALSE(devices[1]->id.empty());
  EXPECT_EQ(rpcRequests().back()["method"], "tevuext_getOurInstallations");
  EXPECT_EQ(rpcRequests().back()["params"], JsonNode::array());
}

// Hands raw result strings straight to the slot, without a login or a task, so each shape is
// judged alone. An empty text error still loads, and an object in place of the list loads as zero
// devices. A result without a response fails even when its error is null.
TEST_F(Devices, EveryListingResultGivesOneOfTheTwoEvents) {
  const struct {
    const char* result;
    bool loaded;
    std::size_t devices;
  } cases[] = {
      {R"({"response":[],"error":null})", true, 0},
      {R"({"response":[{"id":"a"},{"id":"b"}],"error":null})", true, 2},
      // Only a text error counts.
      {R"({"response":[{"id":"a"}],"error":{"code":-32000,"message":"m"}})", true, 1},
      {R"({"response":{"id":"a"},"error":null})", true, 0},
      {R"({"response":[],"error":""})", true, 0},
      {R"({"error":"boom"})", false, 0},
      {R"({"error":null})", false, 0},
      {"not json", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    events.clear();
    // Error lines are counted for each case, so lines left by the case before have to go.
    clearConsole();
    fake().callSlot(service->vptr(), "asyncDevicesLoaded", {std::string(c.result)});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first,
              c.loaded ? std::string_view(devicesLoaded) : std::string_view(devicesErrorLoading));
    if (c.loaded) {
      // The loaded event's arguments are read in this branch only, since the failing cases give
      // the other event.
      EXPECT_EQ(argsOf<DevicesArgs>(0)->devices.size(), c.devices);
    }
    EXPECT_EQ(errorLines("Erorr load devices async").size(), c.loaded ? 0u : 1u);
  }
  // The failing text once more, now for its wording: the backend's message has to reach the log's
  // msg field.
  events.clear();
  fake().callSlot(service->vptr(), "asyncDevicesLoaded", {std::string(R"({"error":"boom"})")});
  EXPECT_EQ(consoleLinesWith("msg=boom").size(), 1u);
}

TEST_F(Devices, AFailedListingIsAnError) {
  // Nobody is logged in: the task finishes with the backend's error.
  service->loadDevices();
  // Loading leaves the work to a task, so the event is there only after the task's result is
  // delivered.
  deliverTaskResults();
  EXPECT_EQ(names(), std::vector<std::string>{std::string(devicesErrorLoading)});
}

// Takes one installation through its whole round: paired, it leaves the unpaired ones; unpaired,
// it returns with the same id; deleted, it brings the listing from two down to one. An empty
// returned string means success.
TEST_F(Devices, PairingUnpairingAndDeletingOneInstallation) {
  logInProfile("pw");
  const std::string id = other()->id;
  EXPECT_EQ(service->pairDevice(id), "");
  // Read before other(), whose own listing would become the last request.
  EXPECT_EQ(rpcRequests().back()["params"], JsonNode::array({id}));
  EXPECT_EQ(other(), nullptr);
  EXPECT_EQ(service->unpairDevice(id), "");
  EXPECT_EQ(other()->id, id);
  EXPECT_EQ(service->deleteDevice(id), "");
  EXPECT_EQ(listed().size(), 1u);
  EXPECT_TRUE(events.empty());

  // The three operations share a signature, so one loop checks them against an unknown id. The
  // lambdas capture by reference and are called only while the test runs.
  const struct {
    std::function<std::string(std::string_view)> call;
    const char* method;
    const char* message;
  } cases[] = {
      {[&](std::string_view d) { return service->pairDevice(d); }, "tevuext_enableInstallation",
       "error in pairDevice: "},
      {[&](std::string_view d) { return service->unpairDevice(d); }, "tevuext_disableInstallation",
       "error in unpairDevice: "},
      {[&](std::string_view d) { return service->deleteDevice(d); }, "tevuext_deleteInstallation",
       "error in deleteDevice: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    // The id is not refused beforehand: the request goes out, and the backend's text comes back
    // inside the returned error.
    const std::string error = c.call("no-such-device");
    EXPECT_NE(error.find("installation not found"), std::string::npos) << error;
    EXPECT_EQ(rpcRequests().back()["method"], c.method);
    // No console clearing is needed between the cases, because each operation logs under its own
    // message.
    const auto lines = errorLines(c.message);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("desription="), std::string::npos) << lines[0];
  }
  // A failed operation reports through its return value and the log, without an event.
  EXPECT_TRUE(events.empty());
}

TEST_F(Devices, ANameIsAnnouncedAsGiven) {
  logInProfile("pw");
  const std::string id = other()->id;
  // The empty name comes last on purpose: the listing after the loop then has to show an empty
  // name, which proves that it replaced "Work laptop" and was not ignored.
  for (const char* name : {"Work laptop", ""}) {
    events.clear();
    service->setInstallationName(id, name);
    // No task result is delivered here: the event is already there when the call returns.
    ASSERT_EQ(names(), std::vector<std::string>{std::string(installationNameUpdated)});
    EXPECT_EQ(argsOf<UpdateInstallationNameArgs>(0)->installationId, id);
    EXPECT_EQ(argsOf<UpdateInstallationNameArgs>(0)->name, name);
    EXPECT_EQ(rpcRequests().back()["params"], JsonNode::array({id, name}));
  }
  EXPECT_EQ(other()->metadata.name, "");

  events.clear();
  // An unknown installation gives no event, so a listener is not told of a name that was not
  // stored; one error line is the trace.
  service->setInstallationName("no-such-device", "x");
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(errorLines("error: ").size(), 1u);
}

// Unlike pairing, these two return no error text: without a login they throw, and the caller has
// to handle it.
TEST_F(Devices, SyncingAndAdvertisingPassFailuresOn) {
  EXPECT_ANY_THROW(service->syncAllDevices());
  EXPECT_ANY_THROW(service->advertise());
  logInProfile("pw");
  // Set on the settings object directly, so the sync request has a known first parameter.
  settingsService->settings.preferredName = "alice.eth";
  service->syncAllDevices();
  EXPECT_EQ(rpcRequests().back()["method"], "tevuext_syncDevices");
  EXPECT_EQ(rpcRequests().back()["params"], JsonNode::parse(R"(["alice.eth",""])"));
  service->advertise();
  EXPECT_EQ(rpcRequests().back()["method"], "tevuext_sendPairInstallation");
  EXPECT_EQ(rpcRequests().back()["params"], JsonNode::array());
}

TEST_F(Devices, ThePairingFallback) {
  logInProfile("pw");
  const std::string id = other()->id;
  service->finishPairingThroughSeedPhraseProcess(id);
  EXPECT_EQ(rpcRequests().back()["params"], JsonNode::array({{{"installationId", id}}}));
  // Checked before other(), which clears the events and would make this pass whatever happened.
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(other(), nullptr);

  // The installation is already enabled by the step above; enabling it again still succeeds and
  // announces the completion. The events are empty beforehand because other() cleared them.
  service->enableInstallationAndSync(id);
  EXPECT_EQ(rpcRequests().back()["method"], "tevuext_enableInstallationAndSync");
  EXPECT_EQ(names(), std::vector<std::string>{std::string(pairingFallbackCompleted)});

  // Notifications in the result go to the activity center first.
  events.clear();
  standin_script_reply("tevuext_enableInstallationAndSync",
                       R"({"jsonrpc":"2.0","id":0,"result":{"activityCenterNotifications":)"
                       R"([{"id":"n1"}]}})");
  service->enableInstallationAndSync(id);
  EXPECT_EQ(names(),
            (std::vector<std::string>{std::string(backend::parseRawActivityCenterNotifications),
                                      std::string(pairingFallbackCompleted)}));

  // Both calls fail on an unknown id. Neither announces a completed pairing, and each leaves one
  // error line, hence two.
  events.clear();
  service->enableInstallationAndSync("no-such-device");
  service->finishPairingThroughSeedPhraseProcess("no-such-device");
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(errorLines("desription=").size(), 2u);
}

TEST_F(Devices, ALocalBackupIsWrittenInTheFormItIsLoadedFrom) {
  // The key uid is kept because the backup file is named after it.
  const std::string keyUid = logInProfile("pw");
  service->performLocalBackup();
  ASSERT_EQ(names(), std::vector<std::string>{std::string(backupCompleted)});
  EXPECT_EQ(argsOf<LocalBackupArgs>(0)->error, "");
  const auto file = dataFolder / "backups" / (keyUid + ".json");
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  // The mask keeps the permission bits and drops the file type. 0600 lets the owner alone read and
  // write the file, and 0700 does the same for its folder.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(file.parent_path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  // Loading the file just written proves that both directions agree on its form; an empty error
  // means it was accepted.
  const JsonNode request = {{"filePath", file.string()}};
  EXPECT_EQ(JsonNode::parse(backend::libLoadLocalBackup(request.dump())),
            JsonNode::parse(R"({"error":""})"));

  // A reply without an error member counts as success, just as an empty error does, while a reply
  // that cannot be parsed counts as failure.
  const struct {
    const char* reply;  // nullptr: nobody logged in
    bool failed;
  } cases[] = {
      {R"({"error":""})", false},
      {R"({})", false},
      {R"({"error":"disk full"})", true},
      {"not json", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    events.clear();
    clearConsole();
    standin_script_reply("PerformLocalBackup", c.reply);
    service->performLocalBackup();
    // The event has the same name for success and failure; a listener tells them apart by whether
    // its error is empty.
    ASSERT_EQ(names(), std::vector<std::string>{std::string(backupCompleted)});
    EXPECT_EQ(argsOf<LocalBackupArgs>(0)->error.empty(), !c.failed);
    EXPECT_EQ(errorLines("procName=performLocalBackup").size(), c.failed ? 1u : 0u);
  }
  // The events still hold the last case, the unparsable reply. Its announced error must not quote
  // the raw text.
  EXPECT_EQ(argsOf<LocalBackupArgs>(0)->error.find("not json"), std::string::npos);
}

TEST_F(Devices, ABackupRestoresOnlyItsOwnProfilesSettings) {
  const std::string keyUid = logInProfile("pw");
  // Asks the backend anew at each call, so a value changed by a restore is seen.
  const auto setting = [](const char* key) {
    return backend::callPrivateRPC("settings_getSettings").result[key];
  };
  backend::callPrivateRPC("settings_saveSetting", JsonNode::array({"display-name", "before"}));
  service->performLocalBackup();
  const auto file = dataFolder / "backups" / (keyUid + ".json");
  // Both saves come after the backup: one changes a value the file holds, the other adds a key the
  // file does not know.
  backend::callPrivateRPC("settings_saveSetting", JsonNode::array({"display-name", "after"}));
  backend::callPrivateRPC("settings_saveSetting", JsonNode::array({"only-here", true}));
  const JsonNode request = {{"filePath", file.string()}};
  EXPECT_EQ(JsonNode::parse(backend::libLoadLocalBackup(request.dump())),
            JsonNode::parse(R"({"error":""})"));
  EXPECT_EQ(setting("display-name"), "before");
  // A setting the backup does not carry stays.
  EXPECT_EQ(setting("only-here"), true);

  // Another profile's backup changes nothing.
  const auto foreign = dataFolder / "foreign.json";
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // it is loaded.
  std::ofstream(foreign)
      << JsonNode{{"keyUid", "0xsomeone-else"}, {"settings", {{"display-name", "theirs"}}}}.dump();
  EXPECT_EQ(JsonNode::parse(backend::libLoadLocalBackup(JsonNode{{"filePath", foreign.string()}}.dump())),
            JsonNode::parse(R"({"error":"the backup belongs to another profile"})"));
  EXPECT_EQ(setting("display-name"), "before");
}

TEST_F(Devices, EachInstallationOfAMessageSignalIsAnUpdate) {
  // Each id doubles as the name, and the ids differ, so the events can be matched to the array by
  // position.
  JsonNode installations = JsonNode::array();
  for (const char* id : {"i1", "i2", "i3"})
    installations.push_back({{"id", id}, {"enabled", true}, {"metadata", {{"name", id}}}});
  backend::receiveSignal(
      *bus,
      JsonNode{{"type", "messages.new"}, {"event", {{"installations", installations}}}}.dump());
  // Three installations in one signal give three separate events, in the order of the array.
  ASSERT_EQ(names(), std::vector<std::string>(3, std::string(updateDevice)));
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_EQ(argsOf<UpdateInstallationArgs>(i)->installation->id, installations[i]["id"]);

  events.clear();
  // A message signal without installations is no device update and gives no event.
  backend::receiveSignal(*bus, R"({"type":"messages.new","event":{"messages":[]}})");
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace services::devices
