// The general service over the stand-in backend: starting the messenger, importing a backup,
// scoring a password and reporting a network change.
#include "services/general/service.h"

#include <gtest/gtest.h>

#include <fstream>

#include "backend/lib_bindings.h"
#include "global/shared_types.h"
#include "service_fixture.h"
#include "services/activity_center/event_args.h"

namespace services::general {
namespace {

using core::json::JsonNode;
using testing::fake;

class GeneralService : public testing::ServiceTest {
 protected:
  void SetUp() override {
    declare(Service::staticClassInfo());
    ServiceTest::SetUp();
    record({messengerStartedSignal, activity_center::activityCenterNotificationsReceived,
            localBackupImportCompletedSignal});
    service = newService(bus, pool);
  }
  void TearDown() override {
    service->release();
    ServiceTest::TearDown();
  }

  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const auto& [name, args] : events) out.push_back(name);
    return out;
  }

  std::string errorOf(std::size_t index) {
    return backend::argsAs<global::ErrorArgs>(events.at(index).second)->error;
  }

  std::string backupError(std::size_t index) {
    return backend::argsAs<global::ErrorResponseArgs>(events.at(index).second)->error;
  }

  std::shared_ptr<Service> service;
};

TEST_F(GeneralService, NotificationsComeBeforeTheStartedSignal) {
  logIn();
  standin_script_reply("tevuext_startMessenger",
                       R"({"jsonrpc":"2.0","id":0,"result":{"activityCenterNotifications":)"
                       R"([{"id":"n1","chatId":"c1"},{"id":"n2"}],"chats":[1]}})");
  service->asyncStartMessenger();
  deliverTaskResults();
  ASSERT_EQ(names(), (std::vector<std::string>{
                         std::string(activity_center::activityCenterNotificationsReceived),
                         std::string(messengerStartedSignal)}));
  auto received =
      backend::argsAs<activity_center::ActivityCenterNotificationsArgs>(events[0].second);
  ASSERT_EQ(received->activityCenterNotifications.size(), 2u);
  EXPECT_EQ(received->activityCenterNotifications[0]->id, "n1");
  EXPECT_EQ(received->activityCenterNotifications[0]->chatId, "c1");
  EXPECT_EQ(errorOf(1), "");
}

TEST_F(GeneralService, AStartIsPostedOnceAndOnlyAFailedOneAgain) {
  // No profile is logged in: the start fails with the backend's message, no notifications.
  service->asyncStartMessenger();
  service->asyncStartMessenger();
  deliverTaskResults();
  ASSERT_EQ(names(), std::vector<std::string>{std::string(messengerStartedSignal)});
  EXPECT_NE(errorOf(0).find("no account is logged in"), std::string::npos) << errorOf(0);
  EXPECT_EQ(countOf("tevuext_startMessenger"), 1u);
  EXPECT_FALSE(service->messengerStartScheduled());
  const auto lines = errorLines("procName=startMessenger");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("error:"), std::string::npos) << lines[0];

  // The login retried starts it; once started it is never posted again.
  events.clear();
  logIn();
  service->asyncStartMessenger();
  EXPECT_TRUE(service->messengerStartScheduled());
  deliverTaskResults();
  ASSERT_EQ(names(), std::vector<std::string>{std::string(messengerStartedSignal)});
  EXPECT_EQ(errorOf(0), "");
  service->asyncStartMessenger();
  EXPECT_EQ(countOf("tevuext_startMessenger"), 2u);
  EXPECT_TRUE(service->messengerStartScheduled());
}

TEST_F(GeneralService, StartResultsThatAreNotWhatTheyShouldBe) {
  const struct {
    const char* text;
    bool failed;
  } cases[] = {
      {R"({"response":{},"error":""})", false},
      {R"({"response":{"activityCenterNotifications":{"id":1}},"error":""})", true},
      {R"({"error":"boom"})", true},
      {"{not json", true},
  };
  for (const auto& c : cases) {
    events.clear();
    fake().callSlot(service->vptr(), "onAsyncStartMessengerDone", {std::string(c.text)});
    ASSERT_EQ(names(), std::vector<std::string>{std::string(messengerStartedSignal)}) << c.text;
    EXPECT_EQ(errorOf(0).empty(), !c.failed) << c.text;
  }
  EXPECT_EQ(errorOf(0).find("{not json"), std::string::npos);
}

TEST_F(GeneralService, ABackupFileUrlReachesTheBackendAsItsPath) {
  const std::string keyUid = logIn();
  const std::filesystem::path file = dataDirectory / "my backup#1.json";
  std::ofstream(file) << JsonNode{{"keyUid", keyUid}, {"settings", JsonNode::object()}}.dump();
  service->asyncImportLocalBackupFile("file://" + dataDirectory.string() + "/my%20backup%231.json");
  deliverTaskResults();
  EXPECT_EQ(requestsTo("LoadLocalBackup").back()["filePath"], file.string());
  ASSERT_EQ(names(), std::vector<std::string>{std::string(localBackupImportCompletedSignal)});
  EXPECT_EQ(backupError(0), "");

  // A plain path is taken as it is; a file of another form is refused by the backend.
  std::ofstream(file) << JsonNode{{"keyUid", keyUid}}.dump();
  service->asyncImportLocalBackupFile(file.string());
  deliverTaskResults();
  EXPECT_EQ(requestsTo("LoadLocalBackup").back()["filePath"], file.string());
  EXPECT_EQ(backupError(1), "cannot read the backup file");
  EXPECT_EQ(errorLines("procName=asyncImportLocalBackupFile").size(), 1u);

  standin_script_reply("LoadLocalBackup", "not json");
  service->asyncImportLocalBackupFile(file.string());
  deliverTaskResults();
  EXPECT_FALSE(backupError(2).empty());
}

TEST_F(GeneralService, PasswordScoreIsZeroOnAnyFailure) {
  EXPECT_EQ(service->getPasswordStrengthScore("correct horse battery", "alice"), 4);
  EXPECT_EQ(requestsTo("GetPasswordStrengthScore").back()["userInputs"],
            JsonNode::array({"alice"}));
  standin_script_reply("GetPasswordStrengthScore", R"({"score":3,"error":"weak"})");
  EXPECT_EQ(service->getPasswordStrengthScore("pw", "alice"), 0);
  auto lines = errorLines("methodName=getPasswordStrengthScore");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("errDesription=weak"), std::string::npos) << lines[0];
  standin_script_reply("GetPasswordStrengthScore", "not json");
  EXPECT_EQ(service->getPasswordStrengthScore("pw", "alice"), 0);
  standin_script_reply("GetPasswordStrengthScore", R"({"score":"4"})");
  EXPECT_EQ(service->getPasswordStrengthScore("pw", "alice"), 0);
  EXPECT_EQ(errorLines("methodName=getPasswordStrengthScore").size(), 3u);
  EXPECT_EQ(consoleText().find("correct horse"), std::string::npos);
}

TEST_F(GeneralService, ConnectionChangeReportsOnlyToTheLog) {
  service->connectionChange("wifi", true);
  EXPECT_EQ(arguments("ConnectionChange").back(), R"({"type":"wifi","expensive":true})");
  EXPECT_TRUE(errorLines("connectionChange").empty());
  standin_script_reply("ConnectionChange", R"({"error":"offline"})");
  service->connectionChange("none", false);
  const auto lines = errorLines("procName=connectionChange");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("errDesription=offline"), std::string::npos) << lines[0];
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace services::general
