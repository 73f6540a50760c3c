// The settings section's root and its sync, Tevu, notifications and communities screens end to
// end: the real bridge offscreen, the stand-in backend, the application controller after a
// login, and QML driving the screens through "profileSectionModule": a local backup written and
// imported back, another profile's backup refused, the exemption list of seeded chats and a
// community saved and read back after a restart, the node's history server shown, and leaving a
// community from the settings taking its row away.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "global/text_helpers.h"
#include "libmirvok.h"
#include "services/general/service.h"
#include "support/client_fixture.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using Lines = std::vector<std::string>;

constexpr const char* kPassword = "settings-section-road";
const std::string kPeer = "0x04" + std::string(128, 'c');

// The exemption rows as QML reads them, one line each: "row <itemId> <type> <customized>".
constexpr const char* kReadRows = R"(import QtQml
import QtQml.Models
QtObject {
    property QtObject screen: profileSectionModule.notificationsModule
    property QtObject rows: Instantiator {
        model: screen.exemptionsModel
        delegate: QtObject {
            readonly property string line: model.itemId + " " + model.type + " " + model.customized
        }
    }
    Component.onCompleted: {
        screen.loadExemptions()
        for (var i = 0; i < rows.count; ++i) console.info("row " + rows.objectAt(i).line)
        console.info("rows " + screen.exemptionsModel.rowCount())
    }
})";

class SettingsSectionRoad : public test_support::ClientTest {
 protected:
  test_support::QmlDocuments qmlDocuments() const override {
    return test_support::QmlDocuments::Test;
  }

  void createAndLoad() {
    startClient();
    logInAndWaitFor(services::general::messengerStartedSignal, true, kPassword);
    ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));
    keyUid = controller().accountsService()->loggedInAccount().keyUid;
  }
  // A new run that finds the profile logged in, loaded again from the backend (the chats, the
  // communities and the contacts too).
  void restartAndLoad() {
    restartClientLoggedIn(keyUid, global::hashPassword(kPassword));
    const auto& sectionsBuilt = watch("signalMainLoaded");
    ASSERT_TRUE(controller().resumeLogin());
    ASSERT_TRUE(
        pumpUntil([&] { return !sectionsBuilt.empty() && controller().mainModule()->isLoaded(); }));
  }
  // Imports the file through the sync screen; the completion QML heard, with the error shown.
  std::string importBackup(const fs::path& file, std::size_t nth) {
    runQml(R"(import QtQml
QtObject {
    property var watcher: Connections {
        target: profileSectionModule.syncModule
        function onLocalBackupImportCompleted(success) {
            console.info("imported " + success + " [" + target.backupImportError + "]")
        }
    }
    Component.onCompleted: profileSectionModule.syncModule.importLocalBackupFile(")" +
           file.string() + "\")\n}");
    const Lines lines = waitForConsoleLines("imported ", nth);
    return lines.size() >= nth ? lines[nth - 1] : "no answer";
  }

  std::string keyUid;
};

TEST_F(SettingsSectionRoad, EveryScreenIsAViewAndABackupGoesOutAndBackIn) {
  createAndLoad();
  // The section's twelve screens, each its own "View", and the about screen published on its own.
  EXPECT_EQ(
      qmlLinesFrom(R"(import QtQml
QtObject {
    Component.onCompleted: {
        var names = ["contactsModule", "profileModule", "advancedModule", "devicesModule",
                     "syncModule", "tevuModule", "notificationsModule", "privacyModule",
                     "ensUsernamesModule", "communitiesModule", "quenletNewModule", "walletModule"]
        for (var i = 0; i < names.length; ++i)
            console.info("screen " + names[i] + " " +
                         String(profileSectionModule[names[i]]).split("(")[0])
        console.info("screen about " + String(aboutModule).split("(")[0])
    }
})",
                   "screen "),
      (Lines{"screen contactsModule View", "screen profileModule View",
             "screen advancedModule View", "screen devicesModule View", "screen syncModule View",
             "screen tevuModule View", "screen notificationsModule View",
             "screen privacyModule View", "screen ensUsernamesModule View",
             "screen communitiesModule View", "screen quenletNewModule View",
             "screen walletModule View", "screen about View"}));

  // The backup is written and reported before the slot returns.
  EXPECT_EQ(qmlLinesFrom(R"(import QtQml
QtObject {
    property var watcher: Connections {
        target: profileSectionModule.syncModule
        function onLocalBackupExportCompleted(success) {
            console.info("exported " + success + " " + target.backupDataState)
        }
    }
    Component.onCompleted: {
        profileSectionModule.syncModule.performLocalBackup()
        console.info("exported returned")
    }
})",
                         "exported "),
            (Lines{"exported true 2", "exported returned"}));
  const fs::path backup = dataDirectory / "data" / "backups" / (keyUid + ".json");
  ASSERT_TRUE(fs::exists(backup));

  EXPECT_EQ(importBackup(backup, 1), "imported true []");
  const fs::path foreign = dataDirectory / "foreign-backup.json";
  std::ofstream(foreign)
      << Json{{"keyUid", "0xanother-profile"}, {"settings", Json::object()}}.dump();
  EXPECT_EQ(importBackup(foreign, 2), "imported false [the backup belongs to another profile]");
}

TEST_F(SettingsSectionRoad, ExemptionsAreSavedAcrossARestartAndLeavingACommunityDropsItsRow) {
  createAndLoad();
  const Json seed = {
      {"contacts", {{{"id", kPeer}, {"displayName", "Cleo"}, {"added", true}}}},
      {"chats",
       {{{"id", kPeer}, {"name", ""}, {"chatType", 1}, {"active", true}, {"timestamp", 1}},
        {{"id", "group-1"},
         {"name", "Group"},
         {"chatType", 3},
         {"active", true},
         {"timestamp", 2}}}},
      {"communities",
       {{{"id", "0xjoined"},
         {"name", "Joined"},
         {"joined", true},
         {"isMember", true},
         {"canJoin", true},
         {"color", "#abcdef"}}}}};
  ASSERT_EQ(standin_seed_messenger(seed.dump().c_str()), 1);
  restartAndLoad();

  Lines rows = qmlLinesFrom(kReadRows, "row");
  ASSERT_EQ(rows.size(), 4u) << ::testing::PrintToString(rows);
  EXPECT_EQ(rows.back(), "rows 3");
  // Chats first (in the chat service's order), then the community.
  EXPECT_EQ(rows[2], "row 0xjoined 0 false");
  Lines chats = {rows[0], rows[1]};
  std::sort(chats.begin(), chats.end());
  EXPECT_EQ(chats, (Lines{"row " + kPeer + " 1 false", "row group-1 2 false"}));

  runQml(R"(import QtQml
QtObject {
    Component.onCompleted: profileSectionModule.notificationsModule.saveExemptions(
        "group-1", true, "SendAlerts", "SendAlerts", "TurnOff")
})");
  restartAndLoad();
  rows = qmlLinesFrom(kReadRows, "row");
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_NE(std::find(rows.begin(), rows.end(), "row group-1 2 true"), rows.end());

  // The node's history server, from the stand-in's signal.
  standin_emit_signal(
      Json{{"type", "mailserver.changed"},
           {"event", {{"address", "/dns4/store.test/tcp/30303/p2p/node"}, {"id", "store-1"}}}}
          .dump()
          .c_str());
  ASSERT_TRUE(pumpUntil([&] {
    return !qmlLinesFrom(
                "import QtQml\nQtObject { Component.onCompleted: console.info(\"server \" + "
                "profileSectionModule.tevuModule.activeMailserver) }",
                "server store-1")
                .empty();
  }));

  // Leaving from the settings screen (not the root "communitiesModule") takes the row away.
  runQml(R"(import QtQml
QtObject {
    Component.onCompleted: profileSectionModule.communitiesModule.leaveCommunity("0xjoined")
})");
  EXPECT_EQ(
      qmlLinesFrom("import QtQml\nQtObject { Component.onCompleted: console.info(\"left rows \" "
                   "+ profileSectionModule.notificationsModule.exemptionsModel.rowCount()) }",
                   "left rows "),
      Lines{"left rows 2"});
}

}  // namespace
