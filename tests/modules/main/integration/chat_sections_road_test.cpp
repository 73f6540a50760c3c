// The chat and community sections end to end: a profile whose messenger holds a one-to-one chat
// and joined, spectated and left communities, logged in again over the real bridge offscreen;
// QML lists the sections and switches to the spectated community.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "global/local_account_sensitive_settings.h"
#include "global/text_helpers.h"
#include "global/user_profile.h"
#include "libmirvok.h"
#include "modules/main/controller.h"
#include "modules/main/module.h"
#include "services/general/service.h"
#include "support/client_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using Json = nlohmann::ordered_json;

constexpr const char* kPassword = "chat-sections-road";

class ChatSectionsRoad : public test_support::ClientTest {
 protected:
  test_support::QmlDocuments qmlDocuments() const override {
    return test_support::QmlDocuments::Test;
  }

  // The section rows after the seven fixed ones, and the active section, as QML sees them.
  Lines sectionRows() {
    Lines out;
    int fixed = 7;
    for (const auto& line : runQml("qrc:///probes/main_window.qml")) {
      const auto row = line.find("main window section: ");
      if (row != std::string::npos) {
        if (fixed-- > 0) continue;
        out.push_back(line.substr(row + 21));
      }
      const auto active = line.find("main window active section: ");
      if (active != std::string::npos) out.push_back("active " + line.substr(active + 28));
    }
    return out;
  }

  static Json community(const std::string& id, bool joined, bool spectated) {
    return {{"id", id},           {"name", "Community " + id}, {"joined", joined},
            {"isMember", joined}, {"spectated", spectated},    {"canJoin", true},
            {"color", "#abcdef"}};
  }
};

TEST_F(ChatSectionsRoad, SeededSectionsInOrderAndQmlOpensTheSpectatedOne) {
  startClient();
  logInAndWaitFor(services::general::messengerStartedSignal, true, kPassword);
  ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));
  const std::string own = global::userProfileInstance()->pubKey;
  const std::string peer = "0x04" + std::string(128, 'a');
  const Json seed = {
      {"contacts", {{{"id", peer}, {"displayName", "Ann"}, {"added", true}, {"hasAddedUs", true}}}},
      {"chats",
       {{{"id", peer},
         {"name", ""},
         {"chatType", 1},
         {"active", true},
         {"timestamp", 1},
         {"unviewedMessagesCount", 3},
         {"unviewedMentionsCount", 1}}}},
      {"communities",
       {community("0xjoined", true, false), community("0xspectated", false, true),
        community("0xleft", false, false)}}};
  ASSERT_EQ(standin_seed_messenger(seed.dump().c_str()), 1);
  global::localAccountSensitiveSettingsInstance()->setActiveSection("0xjoined");

  const std::string keyUid = controller().accountsService()->loggedInAccount().keyUid;
  restartClientLoggedIn(keyUid, global::hashPassword(kPassword));
  // The sections come once the chats, the communities and the contacts have all loaded.
  const auto& sectionsBuilt = watch("signalMainLoaded");
  ASSERT_TRUE(controller().resumeLogin());
  ASSERT_TRUE(
      pumpUntil([&] { return !sectionsBuilt.empty() && controller().mainModule()->isLoaded(); }));

  // The personal chats, then the joined and the spectated community in stored order; the kept
  // section is active.
  EXPECT_EQ(
      sectionRows(),
      (Lines{own + " type=2 enabled=true active=false", "0xjoined type=3 enabled=true active=true",
             "0xspectated type=3 enabled=true active=false", "active 0xjoined"}));

  // The personal chats' row counts the chat's 3 unviewed messages and its mention.
  const auto personal = controller().mainModule()->view().model().getItemById(own);
  EXPECT_TRUE(personal.hasNotification);
  EXPECT_EQ(personal.notificationsCount, 1);
  EXPECT_TRUE(personal.joined);

  // QML reads the personal row as one line of JSON.
  bool found = false;
  for (const auto& line :
       runQml("import QtQml\nQtObject { Component.onCompleted: console.info("
              "\"section json: \" + mainModule.sectionsModel.getSectionByIdJson(\"" +
              own + "\")) }")) {
    const auto at = line.find("section json: ");
    if (at == std::string::npos) continue;
    found = true;
    EXPECT_EQ(line.substr(at + 14),
              "{\"id\":\"" + own +
                  "\",\"name\":\"Messages\",\"memberRole\":0,\"isControlNode\":false,"
                  "\"description\":\"\",\"introMessage\":\"\",\"outroMessage\":\"\",\"image\":\"\","
                  "\"bannerImageData\":\"\",\"icon\":\"chat\",\"color\":\"\",\"tags\":\"\","
                  "\"hasNotification\":true,\"notificationsCount\":1,\"active\":false,"
                  "\"enabled\":true,\"joined\":true,\"spectated\":false,\"canJoin\":true,"
                  "\"canManageUsers\":false,\"canRequestAccess\":true,\"isMember\":true,"
                  "\"amIBanned\":false,\"access\":0,\"ensOnly\":false,\"nbMembers\":0,"
                  "\"encrypted\":false}");
  }
  EXPECT_TRUE(found);

  // The contact's short chat key resolves back to the same contact.
  const auto& mainController = controller().mainModule()->controller();
  const std::string shortKey = mainController.getContactDetails(peer).dto.compressedPubKey;
  EXPECT_TRUE(shortKey.starts_with("zQ3sh")) << shortKey;
  const auto details = mainController.getContactDetails(shortKey);
  EXPECT_EQ(details.dto.id, peer);
  EXPECT_EQ(details.dto.displayName, "Ann");
  EXPECT_FALSE(details.isCurrentUser);

  runQml(
      "import QtQml\nQtObject { Component.onCompleted: mainModule.setActiveSectionById("
      "\"0xspectated\") }");
  EXPECT_EQ(
      sectionRows(),
      (Lines{own + " type=2 enabled=true active=false", "0xjoined type=3 enabled=true active=false",
             "0xspectated type=3 enabled=true active=true", "active 0xspectated"}));
}

}  // namespace
