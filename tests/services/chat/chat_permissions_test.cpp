// Channel permission checks over the stand-in: the requests, the three events and the failures.
#include <gtest/gtest.h>

#include "chat_fixture.h"

namespace services::chat::testing {
namespace {

using ChatPermissions = ChatTest;

// One reply shared by both kinds of check. The two permission groups differ in their satisfied
// flag, so a reader that mixed them up would fail, and the unequal criteria show that their order
// is kept.
const JsonNode kCheck = {
    {"viewOnlyPermissions",
     {{"satisfied", true}, {"permissions", {{"p1", {{"criteria", {true, false}}}}}}}},
    {"viewAndPostPermissions", {{"satisfied", false}, {"permissions", JsonNode::object()}}},
    {"extra", "dropped by the all-channels reader"}};

// Follows one check from the request through the pool to the event, then repeats it with a refused
// call.
TEST_F(ChatPermissions, OneChannel) {
  scriptResult("tevuext_checkCommunityChannelPermissions", kCheck);
  chatService->asyncCheckChannelPermissions("0x02", "0x02chan");
  // The check runs as a task, and its event appears once the result has been delivered on this
  // thread.
  deliverResults(1);
  EXPECT_EQ(
      paramsOf("tevuext_checkCommunityChannelPermissions"),
      std::vector<JsonNode>{JsonNode::array({{{"communityId", "0x02"}, {"chatId", "0x02chan"}}})});
  ASSERT_EQ(eventNames(), Strings{"checkChannelPermissionsResponse"});
  const auto args = argsAt<CheckChannelPermissionsResponseArgs>(0);
  EXPECT_EQ(args->communityId, "0x02");
  EXPECT_EQ(args->chatId, "0x02chan");
  EXPECT_TRUE(args->checkChannelPermissionsResponse.viewOnlyPermissions.satisfied);
  EXPECT_EQ(args->checkChannelPermissionsResponse.viewOnlyPermissions.permissions.at("p1").criteria,
            (std::vector<bool>{true, false}));

  // A failed check is logged and announces nothing.
  mark();
  // The refusal applies to the next call of this method. Its text must travel through the task's
  // result into the log line, where the test looks for it.
  failNext("tevuext_checkCommunityChannelPermissions");
  chatService->asyncCheckChannelPermissions("0x02", "0x02chan");
  deliverResults(1);
  EXPECT_TRUE(eventNames().empty());
  const auto lines = logLines("Error checking community channel permissions");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("refused"), std::string::npos);
}

TEST_F(ChatPermissions, OneChannelResultTexts) {
  struct Case {
    const char* name;
    std::string text;
    bool announced;
    std::string logged;
  };
  // An empty string and a null both count as no error. The null case also leaves out the chatId
  // and is still announced, while a missing response is a failure even though its error is empty.
  const Case cases[] = {
      {"an empty error is a success",
       R"({"response":{},"communityId":"c","chatId":"x","error":""})", true, ""},
      {"a null error is a success", R"({"response":{},"communityId":"c","error":null})", true, ""},
      {"no response", R"({"communityId":"c","chatId":"x","error":""})", false,
       "error checking all channel permissions: "},
      {"not JSON", "nope", false, "error checking all channel permissions: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one fixture, so events and console lines of the previous case are dropped
    // first.
    mark();
    clearConsole();
    chatService->onAsyncCheckChannelPermissionsDone(c.text);
    EXPECT_EQ(eventNames().size(), c.announced ? 1u : 0u);
    const auto lines = logLines("chat-service");
    EXPECT_EQ(lines.size(), c.logged.empty() ? 0u : 1u);
    // The count above is checked without stopping the test, so the line is read after making sure
    // that there is one.
    if (!lines.empty()) {
      EXPECT_NE(lines[0].find(c.logged), std::string::npos);
    }
    if (!lines.empty()) {
      EXPECT_NE(lines[0].find("errMsg="), std::string::npos);
    }
  }
}

// Checks a whole community at once. Unlike the check of one channel, a failure here is announced
// as well as logged.
TEST_F(ChatPermissions, AllChannels) {
  // The reply holds keys the reader doesn't use, both beside the channels and inside each check;
  // they must not get in the way.
  scriptResult("tevuext_checkAllCommunityChannelsPermissions",
               {{"channels", {{"0x02a", kCheck}, {"0x02b", kCheck}}}, {"other", 1}});
  chatService->asyncCheckAllChannelsPermissions("0x02", {"0xaddr1", "0xaddr2"});
  deliverResults(1);
  ASSERT_EQ(eventNames(), Strings{"checkAllChannelsPermissionsResponse"});
  const auto args = argsAt<CheckAllChannelsPermissionsResponseArgs>(0);
  EXPECT_EQ(args->communityId, "0x02");
  // This refers into the recorded arguments, which args keeps alive for the rest of the test.
  const auto& channels = args->checkAllChannelsPermissionsResponse.channels;
  ASSERT_EQ(channels.size(), 2u);
  EXPECT_FALSE(channels.at("0x02b").viewAndPostPermissions.satisfied);
  EXPECT_EQ(channels.at("0x02a").viewOnlyPermissions.permissions.at("p1").criteria,
            (std::vector<bool>{true, false}));
  EXPECT_EQ(paramsOf("tevuext_checkAllCommunityChannelsPermissions")[0],
            JsonNode::array({{{"communityId", "0x02"}, {"addresses", {"0xaddr1", "0xaddr2"}}}}));

  // No addresses still ask, with an empty list; a result without channels is an empty table.
  mark();
  // The scripted result is an array rather than an object, so it has no channels to look up; it
  // still counts as a success.
  scriptResult("tevuext_checkAllCommunityChannelsPermissions", JsonNode::array());
  chatService->asyncCheckAllChannelsPermissions("0x02", {});
  deliverResults(1);
  // Comparing the text makes sure that the addresses are written as an empty list and are neither
  // null nor left out.
  EXPECT_EQ(paramsOf("tevuext_checkAllCommunityChannelsPermissions")[0].dump(),
            R"([{"communityId":"0x02","addresses":[]}])");
  ASSERT_EQ(eventNames(), Strings{"checkAllChannelsPermissionsResponse"});
  EXPECT_TRUE(argsAt<CheckAllChannelsPermissionsResponseArgs>(0)
                  ->checkAllChannelsPermissionsResponse.channels.empty());

  // A failed check names its community.
  mark();
  clearConsole();
  failNext("tevuext_checkAllCommunityChannelsPermissions");
  chatService->asyncCheckAllChannelsPermissions("0x03", {"0xaddr"});
  deliverResults(1);
  ASSERT_EQ(eventNames(), Strings{"checkAllChannelsPermissionsFailed"});
  // The event carries the community of the request, so a listener can tell which check failed,
  // together with the backend's own error text.
  const auto failed = argsAt<CheckChannelsPermissionsErrorArgs>(0);
  EXPECT_EQ(failed->communityId, "0x03");
  EXPECT_NE(failed->error.find("refused"), std::string::npos);
  const auto lines = logLines("error checking all channels permissions: ");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("errMsg="), std::string::npos);
  EXPECT_NE(lines[0].find("refused"), std::string::npos);
}

}  // namespace
}  // namespace services::chat::testing
