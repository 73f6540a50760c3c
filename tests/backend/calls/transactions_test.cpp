#include "backend/transactions.h"

#include "calls_fixture.h"

namespace backend::testing {
namespace {

using TransactionCalls = CallsTest;

TEST_F(TransactionCalls, BuildingAndSendingARoute) {
  JsonNode out = "untouched";
  standin_script_reply("wallet_buildTransactionsFromRoute",
                       R"({"jsonrpc":"2.0","id":1,"result":{}})");
  EXPECT_EQ(buildTransactionsFromRoute("abc", out), "");
  EXPECT_EQ(out, JsonNode::object());

  standin_script_reply("wallet_buildTransactionsFromRoute", R"({"jsonrpc":"2.0","id":1})");
  // Set back to the marker, since the successful call before replaced it with an empty object.
  out = "untouched";
  EXPECT_EQ(buildTransactionsFromRoute("abc", out), "no result");
  EXPECT_EQ(out, "untouched");

  const char* accepted = R"({"jsonrpc":"2.0","id":1,"result":{}})";
  standin_script_reply("wallet_sendRouterTransactionsWithSignatures", accepted);
  EXPECT_EQ(sendRouterTransactionsWithSignatures("abc", {}, out), "");
  standin_script_reply("wallet_sendRouterTransactionsWithSignatures", accepted);
  // The signatures are handed over with 0xh2 first, yet the params expected below list 0xh1 first:
  // the keys go out sorted, whatever order the caller used.
  EXPECT_EQ(sendRouterTransactionsWithSignatures(
                "abc", {{"0xh2", {"r2", "s2", "v2"}}, {"0xh1", {"r1", "s1", "v1"}}}, out),
            "");
  auto requests = rpcRequests();
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[0]["method"], "wallet_buildTransactionsFromRoute");
  EXPECT_EQ(requests[0]["params"].dump(), R"(["abc"])");
  // Index 2 is the first send, as the two build calls took 0 and 1. Without signatures the member
  // is still sent, as an empty object.
  EXPECT_EQ(requests[2]["method"], "wallet_sendRouterTransactionsWithSignatures");
  EXPECT_EQ(requests[2]["params"].dump(), R"([{"uuid":"abc","signatures":{}}])");
  EXPECT_EQ(
      requests[3]["params"].dump(),
      R"([{"uuid":"abc","signatures":{"0xh1":{"r":"r1","s":"s1","v":"v1"},"0xh2":{"r":"r2","s":"s2","v":"v2"}}}])");
  EXPECT_TRUE(consoleLinesWith("WRN").empty());
}

TEST_F(TransactionCalls, FailuresComeBackAsTextWithAWarning) {
  JsonNode out = "untouched";
  const std::string built = buildTransactionsFromRoute("", out);
  EXPECT_NE(built.find("route not found"), std::string::npos) << built;
  const std::string sent = sendRouterTransactionsWithSignatures("", {}, out);
  EXPECT_NE(sent.find("route not found"), std::string::npos) << sent;
  EXPECT_EQ(out, "untouched");
  for (const char* warning : {"error building transactions", "error sending transactions"}) {
    auto lines = consoleLinesWith(warning);
    // Exactly one line per failed call; a second would mean the failure was logged twice.
    ASSERT_EQ(lines.size(), 1u) << warning;
    EXPECT_NE(lines[0].find("WRN"), std::string::npos);
    EXPECT_EQ(lines[0].find("topics="), std::string::npos);
    EXPECT_NE(lines[0].find("err=\""), std::string::npos);
  }
}

}  // namespace
}  // namespace backend::testing
