// Whether the activity center holds unseen notifications, against the stand-in backend.
#include "services/activity_center/service.h"

#include <gtest/gtest.h>

#include "backend/rpc.h"
#include "services/settings/service_fixture.h"

namespace services::activity_center {
namespace {

using core::json::JsonNode;

// SetUp() builds the service on the base fixture's bus and then calls mark(), so the calls a test
// reads back start after construction.
class ActivityCenterService : public settings::testing::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    activityCenter = newService(bus, nullptr, nullptr);
    mark();
  }
  void TearDown() override {
    // Released before the base teardown, while the fixture the service was built on still stands.
    activityCenter->release();
    ServiceTest::TearDown();
  }

  std::shared_ptr<Service> activityCenter;
};

TEST_F(ActivityCenterService, UnseenUntilMarkedSeen) {
  EXPECT_FALSE(activityCenter->hasUnseenActivityCenterNotifications());
  ASSERT_EQ(standin_seed_messenger(
                R"({"notifications":[{"id":"n1","type":3,"read":false,"deleted":false}]})"),
            1);
  EXPECT_TRUE(activityCenter->hasUnseenActivityCenterNotifications());
  backend::callPrivateRPC("tevuext_markAsSeenActivityCenterNotifications");
  EXPECT_FALSE(activityCenter->hasUnseenActivityCenterNotifications());
  // Three reads give three calls, with an empty parameter array for each, so no answer is
  // remembered between reads.
  EXPECT_EQ(paramsOf("tevuext_hasUnseenActivityCenterNotifications"),
            (std::vector<JsonNode>(3, JsonNode::array())));
}

TEST_F(ActivityCenterService, ARefusalOrAnotherKindOfAnswerIsFalse) {
  // Seeded first because an empty store answers false as well.
  ASSERT_EQ(standin_seed_messenger(R"({"notifications":[{"id":"n1","type":3}]})"), 1);
  failNext("tevuext_hasUnseenActivityCenterNotifications");
  EXPECT_FALSE(activityCenter->hasUnseenActivityCenterNotifications());
  const auto lines = errorLines("Error getting unseen activity center notifications");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("topics=\"activity-center-service\""), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("msg="), std::string::npos) << lines[0];

  // The result is the string "yes" where a boolean is needed.
  standin_script_reply("tevuext_hasUnseenActivityCenterNotifications",
                       R"({"jsonrpc":"2.0","id":1,"result":"yes"})");
  EXPECT_FALSE(activityCenter->hasUnseenActivityCenterNotifications());
  // The count stays at the 1 from the refusal: an answer of another kind gives false without
  // adding a line with this text.
  EXPECT_EQ(errorLines("Error getting unseen activity center notifications").size(), 1u);
}

}  // namespace
}  // namespace services::activity_center
