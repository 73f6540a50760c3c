// The activity center and the app search end to end: a profile whose messenger holds a contact,
// its one-to-one chat with a message, a mention in that chat and the contact's request, logged
// in again over the real bridge offscreen. QML reads the notification list, the badge and the
// mentions counter, marks the mention read, accepts the request, filters the mentions and opens
// the mention's chat; then it searches a word of the message and opens the message result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "global/text_helpers.h"
#include "global/user_profile.h"
#include "libmirvok.h"
#include "modules/main/activity_center/module.h"
#include "modules/main/controller.h"
#include "modules/main/module.h"
#include "services/general/service.h"
#include "support/client_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using Json = nlohmann::ordered_json;

constexpr const char* kPassword = "activity-center-road";

class ActivityCenterRoad : public test_support::ClientTest {
 protected:
  test_support::QmlDocuments qmlDocuments() const override {
    return test_support::QmlDocuments::Test;
  }

  // The ids of the notification rows, as QML reads them.
  std::string rows() {
    return qmlValue(
        "(function(m) { var out = []; for (var i = 0; i < m.rowCount(); ++i) "
        "out.push(m.data(m.index(i, 0), 257)); return out.join(','); })"
        "(activityCenterModule.activityNotificationsModel)");
  }
};

TEST_F(ActivityCenterRoad, QmlWorksTheNotificationsAndTheSearchOverTheRealBridge) {
  startClient();
  logInAndWaitFor(services::general::messengerStartedSignal, true, kPassword);
  ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));
  const std::string own = global::userProfileInstance()->pubKey;
  const std::string peer = "0x04" + std::string(128, 'b');
  const Json message = {{"id", "msg1"}, {"chatId", peer},       {"localChatId", peer},
                        {"from", peer}, {"text", "hello road"}, {"contentType", 1},
                        {"clock", 150}, {"timestamp", 150}};
  const Json seed = {
      {"contacts", {{{"id", peer}, {"displayName", "Bea"}, {"added", true}, {"hasAddedUs", true}}}},
      {"chats",
       {{{"id", peer}, {"name", ""}, {"chatType", 1}, {"active", true}, {"timestamp", 150}}}},
      {"messages", {message}},
      {"notifications",
       {{{"id", "mention"},
         {"chatId", peer},
         {"author", peer},
         {"type", 3},
         {"timestamp", 200},
         {"read", false},
         {"accepted", false},
         {"dismissed", false},
         {"deleted", false},
         {"message", message}},
        {{"id", "request"},
         {"chatId", peer},
         {"author", peer},
         {"type", 5},
         {"timestamp", 100},
         {"read", false},
         {"accepted", false},
         {"dismissed", false},
         {"deleted", false}}}}};
  ASSERT_EQ(standin_seed_messenger(seed.dump().c_str()), 1);

  const std::string keyUid = controller().accountsService()->loggedInAccount().keyUid;
  restartClientLoggedIn(keyUid, global::hashPassword(kPassword));
  ASSERT_TRUE(controller().resumeLogin());
  // The first page comes once the active chats have loaded.
  ASSERT_TRUE(pumpUntil([&] {
    auto* main = controller().mainModule();
    if (main == nullptr || !main->isLoaded()) return false;
    auto* center = dynamic_cast<modules::main::activity_center::Module*>(
        main->submodules().activityCenterModule.get());
    return center != nullptr && center->view().model().rowCount() == 2;
  }));

  EXPECT_EQ(rows(), "mention,request");
  EXPECT_EQ(qmlValue("activityCenterModule.unreadActivityCenterNotificationsCount"), "2");
  EXPECT_EQ(qmlValue("activityCenterModule.mentionsCount"), "1");

  runQmlStatements("activityCenterModule.markActivityCenterNotificationRead(\"mention\")");
  EXPECT_EQ(qmlValue("activityCenterModule.unreadActivityCenterNotificationsCount"), "1");

  runQmlStatements("activityCenterModule.acceptActivityCenterNotification(\"request\")");
  EXPECT_EQ(qmlValue("(function(m) { return m.data(m.index(1, 0), 275); })"
                     "(activityCenterModule.activityNotificationsModel)"),
            "true");

  runQmlStatements("activityCenterModule.setActiveNotificationGroup(1)");
  EXPECT_EQ(rows(), "mention");
  EXPECT_EQ(qmlValue("activityCenterModule.activeNotificationGroup"), "1");

  const auto& switched = watch("makeSectionChatActive");
  runQmlStatements("activityCenterModule.switchTo(\"" + own + "\", \"" + peer + "\", \"msg1\")");
  ASSERT_TRUE(pumpUntil([&] { return !switched.empty(); }));
  EXPECT_EQ(controller().mainModule()->controller().activeSectionId, own);

  // The app search, through the main view.
  runQmlStatements(
      "var s = mainModule.appSearchModule; s.prepareLocationMenuModel(); "
      "s.setSearchLocation(\"\", \"\"); s.searchMessages(\"road\")");
  ASSERT_TRUE(
      pumpUntil([&] { return qmlValue("mainModule.appSearchModule.resultModel.count") != "0"; }));
  EXPECT_EQ(
      qmlValue(
          "(function(m) { for (var i = 0; i < m.rowCount(); ++i) "
          "if (m.data(m.index(i, 0), 262) === \"Messages\") return m.data(m.index(i, 0), 257); "
          "return \"none\"; })(mainModule.appSearchModule.resultModel)"),
      "msg1");
  const std::size_t before = switched.size();
  runQmlStatements("mainModule.appSearchModule.resultItemClicked(\"msg1\")");
  ASSERT_TRUE(pumpUntil([&] { return switched.size() > before; }));
  EXPECT_EQ(controller().mainModule()->controller().activeSectionId, own);
}

}  // namespace
