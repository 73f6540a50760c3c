#include "backend/backend_calls.h"

#include "../calls/calls_fixture.h"
#include "libmirvok.h"

namespace backend::testing {
namespace {

using SharedCalls = CallsTest;

TEST_F(SharedCalls, DailyMarketValuesSendsFiveTypedParams) {
  RpcResponse r = getDailyMarketValues("ETH", "usd", 365, false, 1);
  ASSERT_TRUE(r.result.is_array());
  EXPECT_EQ(r.result.size(), 365u);
  getDailyMarketValues("ETH", "usd", 1, true, 12);
  auto requests = rpcRequests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0]["method"], "wallet_getDailyMarketValues");
  // Numbers and the flag have to go out unquoted; a quoted "365" would not match this text.
  EXPECT_EQ(requests[0]["params"].dump(), R"(["ETH","usd",365,false,1])");
  EXPECT_EQ(requests[1]["params"].dump(), R"(["ETH","usd",1,true,12])");
}

TEST_F(SharedCalls, DappPermissionsAndActivityRequestsKeepMemberOrder) {
  createProfileAndLogIn();  // the stand-in keeps permissions per profile
  // Logging in sends requests too. Their number is noted here so that they can be cut off below
  // and the indices start at 0.
  const std::size_t before = rpcRequests().size();
  auto permissions = std::make_shared<DappPermissionsDto>();
  permissions->dapp = "uniswap";
  permissions->address = "0xa";
  addDappPermissions(permissions);
  // The same record is sent a second time, now with permissions. The first sending shows that an
  // empty list goes out as [] and is not left out.
  permissions->permissions = {"web3", "contact-code"};
  addDappPermissions(permissions);
  auto request = std::make_shared<ActivityCenterNotificationsRequest>();
  request->limit = 50;
  request->activityTypes = {1, 4};
  request->readType = 3;
  standin_script_reply("tevuext_activityCenterNotifications",
                       R"({"jsonrpc":"2.0","id":1,"result":{"cursor":"","notifications":[]}})");
  getActivityCenterNotifications(request);
  auto requests = rpcRequests();
  requests.erase(requests.begin(), requests.begin() + static_cast<std::ptrdiff_t>(before));
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0]["method"], "permissions_addDappPermissions");
  EXPECT_EQ(requests[0]["params"].dump(),
            R"([{"dapp":"uniswap","address":"0xa","permissions":[]}])");
  EXPECT_EQ(requests[1]["params"].dump(),
            R"([{"dapp":"uniswap","address":"0xa","permissions":["web3","contact-code"]}])");
  EXPECT_EQ(requests[2]["method"], "tevuext_activityCenterNotifications");
  // The cursor was not set on the request and is still sent, as an empty text in first place.
  EXPECT_EQ(requests[2]["params"].dump(),
            R"([{"cursor":"","limit":50,"activityTypes":[1,4],"readType":3}])");
}

// A null record is not stopped on the way: it becomes a null param, the backend refuses it, and
// the refusal raises. That the requests are recorded shows that the exception comes after the
// sending.
TEST_F(SharedCalls, AbsentRecordsAreSentAsNullAndTheBackendErrorRaises) {
  EXPECT_THROW(addDappPermissions(nullptr), RpcException);
  EXPECT_THROW(getActivityCenterNotifications(nullptr), RpcException);
  auto requests = rpcRequests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0]["params"].dump(), "[null]");
  EXPECT_EQ(requests[1]["params"].dump(), "[null]");
}

// An emit needs a list, either the value itself or its "notifications" member. An empty array
// still emits, with a count of 0, while an object without the member, or with a text in its place,
// does not.
TEST(ActivityCenterForwarding, EmitsOnlyForAnArrayOrANotificationsArray) {
  struct Case {
    const char* value;  // nullptr: absent
    int emits;
    std::size_t count;
  } cases[] = {
      {nullptr, 0, 0},
      {"{}", 0, 0},
      {R"({"notifications": "x"})", 0, 0},
      {"null", 0, 0},
      {"\"text\"", 0, 0},
      {"3", 0, 0},
      {"[]", 1, 0},
      {R"([{"id": "1"}, {"id": "2"}])", 1, 2},
      {R"({"notifications": [{"id": "1"}], "cursor": ""})", 1, 1},
  };
  for (const auto& c : cases) {
    // A new bus for each case, so no handler of an earlier case is left to count along.
    EventEmitter events;
    Lifetime lifetime;
    int emits = 0;
    std::size_t count = 0;
    events.on(parseRawActivityCenterNotifications, newUuid(), lifetime, [&](const ArgsPtr& args) {
      ++emits;
      auto notifications = argsAs<RawActivityCenterNotificationsArgs>(args);
      // Inside the lambda a failed ASSERT leaves the handler, not the test, so count would stay at
      // 0 and the loop would go on.
      ASSERT_NE(notifications, nullptr);
      count = notifications->activityCenterNotifications.size();
    });
    JsonNode value = c.value ? JsonNode::parse(c.value) : JsonNode();
    // Absent is a null pointer, which is not the same input as the JSON value null. The table has
    // a case for both, and neither may emit.
    checkAndEmitActivityCenterNotifications(events, c.value ? &value : nullptr);
    EXPECT_EQ(emits, c.emits) << (c.value ? c.value : "absent");
    EXPECT_EQ(count, c.count) << (c.value ? c.value : "absent");
  }
}

}  // namespace
}  // namespace backend::testing
