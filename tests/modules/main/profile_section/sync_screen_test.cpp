// The sync, Tevu and communities screens over the stand-in and the recording fake bridge: the
// two backup state machines and what each step announces, the history-server switch that calls
// nothing for the current value and shows nothing for a refusal, the Tevu screen's server id at
// every report, and the communities screen's two actions passed through.
#include <gtest/gtest.h>

#include <fstream>

#include "libmirvok.h"
#include "modules/main/profile_section/communities/module.h"
#include "modules/main/profile_section/communities/view.h"
#include "modules/main/profile_section/sync/module.h"
#include "modules/main/profile_section/sync/view.h"
#include "modules/main/profile_section/tevu/module.h"
#include "modules/main/profile_section/tevu/view.h"
#include "screens_fixture.h"
#include "services/community/service.h"
#include "services/devices/event_args.h"
#include "services/mailservers/event_args.h"

namespace profile_screens_test {
namespace {

namespace ps = modules::main::profile_section;
using test_support::FakeValue;

class SyncScreen : public ScreenTest<ps::sync::Module> {
 protected:
  static void SetUpTestSuite() {
    ScreensTest::SetUpTestSuite();
    declare(ps::sync::View::staticClassInfo());
    declare(ps::sync::Model::staticClassInfo());
  }
  void failNextBackup(const char* error) {
    standin_script_reply("PerformLocalBackup", JsonNode{{"error", error}}.dump().c_str());
  }
  void importCompleted(const std::string& error) {
    auto args = std::make_shared<global::ErrorResponseArgs>();
    args->error = error;
    backend::emit(*bus, services::general::localBackupImportCompletedSignal, args);
  }
  FakeValue state(const char* slot) { return call(slot); }

};

TEST_F(SyncScreen, ABackupFromTheStartAnnouncesTwoStatesAndSuccess) {
  EXPECT_EQ(section.loaded, Lines{"sync"});
  EXPECT_EQ(state("getBackupDataState"), FakeValue(std::int64_t{0}));
  call("performLocalBackup");
  // The backup has been written and reported when the slot returns.
  EXPECT_EQ(viewSignals(), (Lines{"backupDataStateChanged", "backupDataStateChanged",
                                  "localBackupExportCompleted(true)"}));
  EXPECT_EQ(state("getBackupDataState"), FakeValue(std::int64_t{2}));
  EXPECT_EQ(state("getBackupDataError"), FakeValue(std::string()));
  EXPECT_TRUE(std::filesystem::exists(dataFolder / "backups" / (keyUid + ".json")));
}

TEST_F(SyncScreen, AFailedBackupShowsItsErrorOnceAndResetClearsIt) {
  call("performLocalBackup");
  forget();
  failNextBackup("disk full");
  call("performLocalBackup");
  EXPECT_EQ(viewSignals(), (Lines{"backupDataStateChanged", "backupDataStateChanged",
                                  "backupDataErrorChanged", "localBackupExportCompleted(false)"}));
  EXPECT_NE(std::get<std::string>(state("getBackupDataError")).find("disk full"),
            std::string::npos);

  // The same failure again: the error shown is already the one, and is cleared and set again.
  forget();
  EXPECT_EQ(call("resetBackupDataState"), FakeValue(std::int64_t{0}));
  EXPECT_EQ(viewSignals(), (Lines{"backupDataStateChanged", "backupDataErrorChanged"}));
  forget();
  EXPECT_EQ(call("resetBackupDataState"), FakeValue(std::int64_t{0}));
  EXPECT_TRUE(viewSignals().empty());
}

TEST_F(SyncScreen, TheSameFailureTwiceInARowAnnouncesItsErrorOnce) {
  failNextBackup("disk full");
  call("performLocalBackup");
  const auto shown = state("getBackupDataError");
  forget();
  // The completion alone, as the devices service reports a second equal failure.
  auto args = std::make_shared<services::devices::LocalBackupArgs>();
  args->error = std::get<std::string>(shown);
  backend::emit(*bus, services::devices::backupCompleted, args);
  EXPECT_EQ(viewSignals(), Lines{"localBackupExportCompleted(false)"});
}

TEST_F(SyncScreen, ImportsMoveThroughTheirOwnStates) {
  // Two successful completions in a row: the state changes once.
  importCompleted("");
  importCompleted("");
  EXPECT_EQ(viewSignals(), (Lines{"backupImportStateChanged", "localBackupImportCompleted(true)",
                                  "localBackupImportCompleted(true)"}));
  forget();
  importCompleted("cannot read the backup file");
  EXPECT_EQ(viewSignals(),
            (Lines{"backupImportErrorChanged", "localBackupImportCompleted(false)"}));

  // A new import clears the error shown; it stays in progress until the worker is done.
  const auto file = dataFolder / "mine.json";
  std::ofstream(file) << JsonNode{{"keyUid", keyUid}, {"settings", JsonNode::object()}}.dump();
  forget();
  call("importLocalBackupFile", {"file://" + file.string()});
  EXPECT_EQ(viewSignals(), (Lines{"backupImportStateChanged", "backupImportErrorChanged"}));
  EXPECT_EQ(state("getBackupImportState"), FakeValue(std::int64_t{1}));
  forget();
  deliverTaskResults();
  EXPECT_EQ(viewSignals(), (Lines{"backupImportStateChanged", "localBackupImportCompleted(true)"}));
  EXPECT_EQ(state("getBackupImportState"), FakeValue(std::int64_t{2}));
  EXPECT_EQ(requestsTo("LoadLocalBackup").back()["filePath"], file.string());
}

TEST_F(SyncScreen, TheHistoryServerSwitch) {
  const bool current = std::get<bool>(call("getUseMailservers"));
  call("setUseMailservers", {current});
  EXPECT_TRUE(methods().empty());
  EXPECT_TRUE(viewSignals().empty());

  standin_script_error("tevuext_toggleUseMailservers", -32000, "node busy");
  call("setUseMailservers", {!current});
  EXPECT_EQ(methods(), Lines{"tevuext_toggleUseMailservers"});
  EXPECT_TRUE(viewSignals().empty());
  EXPECT_EQ(call("getUseMailservers"), FakeValue(current));

  call("setUseMailservers", {!current});
  EXPECT_EQ(viewSignals(), Lines{"useMailserversChanged"});
  EXPECT_EQ(call("getUseMailservers"), FakeValue(!current));
}

TEST_F(SyncScreen, ReleasedItHearsNoCompletion) {
  module->release();
  forget();
  importCompleted("late");
  backend::emit(*bus, services::devices::backupCompleted,
                std::make_shared<services::devices::LocalBackupArgs>());
  EXPECT_TRUE(viewSignals().empty());
}

class TevuScreen : public ScreenTest<ps::tevu::Module> {
 protected:
  static void SetUpTestSuite() {
    ScreensTest::SetUpTestSuite();
    declare(ps::tevu::View::staticClassInfo());
  }
};

TEST_F(TevuScreen, ShowsTheServersIdAtEveryReport) {
  EXPECT_EQ(section.loaded, Lines{"tevu"});
  EXPECT_EQ(call("getActiveMailserver"), FakeValue(std::string()));
  auto args = std::make_shared<services::mailservers::ActiveMailserverChangedArgs>();
  args->nodeAddress = "/dns4/a.test/tcp/30303/p2p/A";
  args->nodeId = "B";
  backend::emit(*bus, services::mailservers::activeMailserverChanged, args);
  EXPECT_EQ(call("getActiveMailserver"), FakeValue(std::string("B")));
  backend::emit(*bus, services::mailservers::activeMailserverChanged, args);
  EXPECT_EQ(viewSignals(), (Lines{"activeMailserverChanged", "activeMailserverChanged"}));
  module->release();
  forget();
  backend::emit(*bus, services::mailservers::activeMailserverChanged, args);
  EXPECT_TRUE(viewSignals().empty());
}

class CommunitiesScreen : public ScreenTest<ps::communities::Module> {
 protected:
  static void SetUpTestSuite() {
    ScreensTest::SetUpTestSuite();
    declare(ps::communities::View::staticClassInfo());
    declare(services::community::Service::staticClassInfo());
  }
  void SetUp() override {
    ScreensTest::SetUp();
    communities = services::community::newService(bus, pool, nullptr, nullptr, nullptr);
    bundle.communityService = communities;
    module = std::make_unique<ps::communities::Module>(section, bundle);
    module->load();
    mark();
  }
  void TearDown() override {
    communities->release();
    ScreenTest::TearDown();
  }
  std::shared_ptr<services::community::Service> communities;
};

TEST_F(CommunitiesScreen, TheMuteTypeIsPassedAsItCame) {
  EXPECT_EQ(section.loaded, Lines{"communities"});
  for (std::int64_t type : {1, 5, 7}) {
    call("setCommunityMuted", {std::string("0xc"), type});
    EXPECT_EQ(paramsOf("tevuext_setCommunityMuted").back(),
              JsonNode::array({{{"communityId", "0xc"}, {"mutedType", type}}}));
  }
  // 0 reaches the community service as it came; the service refuses it.
  forget();
  clearConsole();
  call("setCommunityMuted", {std::string("0xc"), std::int64_t{0}});
  EXPECT_TRUE(methods().empty());
  EXPECT_EQ(errorLines("mute type 0 out of range").size(), 1u);
  EXPECT_TRUE(viewSignals().empty());
}

TEST_F(CommunitiesScreen, ARefusedLeaveShowsNothingHere) {
  record({services::community::communityLeft});
  standin_script_error("tevuext_leaveCommunity", -32000, "not a member");
  call("leaveCommunity", {std::string("0xc")});
  EXPECT_EQ(methods(), Lines{"tevuext_leaveCommunity"});
  EXPECT_TRUE(viewSignals().empty());
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace profile_screens_test
