#include "backend/wallet.h"

#include <cmath>

#include "backend/community_tokens.h"
#include "backend/privacy.h"
#include "calls_fixture.h"

namespace backend::testing {
namespace {

using WalletCalls = CallsTest;

// Walks hashTypedData through the replies that can be read. An error member wins over a result
// beside it, so the fourth case gives "nope" and stores nothing. An empty message falls back to
// the code, giving "rpc error, code: 4".
TEST_F(WalletCalls, ResultHandlingOfTheErrorTextFamily) {
  const JsonNode untouched = "untouched";
  struct Case {
    const char* reply;
    std::string expected;
    JsonNode out;
  } cases[] = {
      {R"({"jsonrpc":"2.0","id":1,"result":"0xh"})", "", "0xh"},
      {R"({"jsonrpc":"2.0","id":1})", "no result", untouched},
      {R"({"jsonrpc":"2.0","id":1,"result":null})", "no result", untouched},
      {R"({"result":"0xh","error":{"code":4,"message":"nope"}})", "nope", untouched},
      {R"({"error":{"code":4,"message":""}})", "rpc error, code: 4", untouched},
  };
  for (const auto& c : cases) {
    standin_script_reply("HashTypedData", c.reply);
    // Renewed for each case, so a value stored by the first case cannot pass for one of a later
    // case.
    JsonNode out = untouched;
    EXPECT_EQ(hashTypedData("{}", out), c.expected) << c.reply;
    EXPECT_EQ(out, c.out) << c.reply;
  }
  // Readable replies leave no warning in this family, even when they carry an error; the
  // unreadable reply below does.
  EXPECT_TRUE(consoleLinesWith("WRN").empty());

  // A reply that cannot be read becomes the error text, with a warning without topic.
  standin_script_reply("HashTypedDataV4", "oops");
  JsonNode out = untouched;
  EXPECT_FALSE(hashTypedDataV4("{}", out).empty());
  EXPECT_EQ(out, untouched);
  auto warnings = consoleLinesWith("error hashing data v4");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].find("topics="), std::string::npos);
  EXPECT_NE(warnings[0].find("err="), std::string::npos);
}

TEST_F(WalletCalls, TransactionCallsSendTheirParamsInOrder) {
  JsonNode out;
  standin_script_reply("wallet_sendTransactionWithSignature", R"({"result":"0xtx"})");
  EXPECT_EQ(sendTransactionWithSignature(10, "{\"to\":1}", "0xsig", out), "");
  EXPECT_EQ(out, "0xtx");
  standin_script_reply("wallet_signMessage", R"({"result":"0xs"})");
  // The returned text is ignored, as this call matters here for its recorded params, above all the
  // hashed password.
  signMessage("data", "0xaddr", "0xhashed", out);
  buildTransaction(1, "{}", out);  // unknown to the stand-in: its error text
  auto requests = rpcRequests();
  ASSERT_EQ(requests.size(), 3u);
  // The wrapper puts "WalletConnectTransfer" between the chain id and the transaction itself. The
  // transaction stays a JSON string, hence the escaped quotes.
  EXPECT_EQ(requests[0]["params"].dump(), R"([10,"WalletConnectTransfer","{\"to\":1}","0xsig"])");
  // The recorder keeps the password's fingerprint only.
  EXPECT_EQ(requests[1]["params"].dump(),
            R"(["data","0xaddr",")" + test_support::secretFingerprint("0xhashed") + R"("])");
  auto warnings = consoleLinesWith("error building transaction");
  ASSERT_EQ(warnings.size(), 1u);
  // The hashed password must not reach the console either, whichever call wrote the line.
  EXPECT_EQ(consoleText().find("0xhashed"), std::string::npos);
}

TEST_F(WalletCalls, CommunityTokenCalls) {
  JsonNode out;
  standin_script_reply("tevuext_createCommunityTokenDeploymentSignature", R"({"result":"0xsig"})");
  EXPECT_EQ(createCommunityTokenDeploymentSignature(5, "0xa", "c1", out), "");
  EXPECT_EQ(out, "0xsig");
  // The scripted reply was used up by the call before, so the same call now fails. It does so with
  // an error text and, as the next check shows, without a warning.
  EXPECT_FALSE(createCommunityTokenDeploymentSignature(5, "0xa", "c1", out).empty());
  EXPECT_TRUE(consoleLinesWith("WRN").empty());

  // Nothing is scripted for this call, and unlike the ones above it raises. The request is
  // recorded all the same, so its params can be checked afterwards.
  EXPECT_THROW(registerReceivedCommunityTokenNotification("c1", true, "{}"), RpcException);
  EXPECT_EQ(rpcRequests().back()["params"].dump(), R"(["c1",true,"{}"])");
}

TEST_F(WalletCalls, ChangeDatabasePassword) {
  standin_script_reply("ChangeDatabasePasswordV2", R"({"error":""})");
  EXPECT_EQ(changeDatabasePassword("0xk", "0xold", "0xnew").result,
            JsonNode::parse(R"({"error":""})"));
  // The call sends a single record holding the key uid and both passwords, with the passwords
  // replaced by their fingerprints in the recording.
  EXPECT_EQ(arguments("ChangeDatabasePasswordV2").at(0),
            R"({"keyUID":"0xk","oldPassword":")" + test_support::secretFingerprint("0xold") +
                R"(","newPassword":")" + test_support::secretFingerprint("0xnew") + R"("})");

  // A reply that cannot be read fails like any other failure of the call, and is logged.
  standin_script_reply("ChangeDatabasePasswordV2", "not json");
  EXPECT_THROW(changeDatabasePassword("0xk", "0xold", "0xnew"), RpcException);
  const auto lines = consoleLinesWith("methodName=changeDatabasePassword");
  // Two calls were made and one line is expected: the successful change logs nothing under this
  // name, the failed one logs once.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("rpc-privacy"), std::string::npos) << lines[0];
}

// A filled route for the JSON tests, returned by value so that each test may change its own copy.
// Members left unset here keep their defaults, which MembersInOrder shows as false, 0 and null.
RouteInputParams route() {
  RouteInputParams p;
  p.uuid = "u";
  p.sendType = 2;
  p.addrFrom = "0xf";
  p.addrTo = "0xt";
  p.amountIn = "0x1";
  p.amountOut = "0x0";
  p.tokenKey = "ETH";
  p.toTokenKey = "";
  p.fromChainID = 1;
  p.toChainID = 10;
  p.slippagePercentage = 0.5;
  return p;
}

// Compares the whole text, so both member order and defaults are fixed. Extra params are not
// nested: packID lands beside the fixed members, after the last of them.
TEST(RouteParams, MembersInOrder) {
  RouteInputParams p = route();
  p.extraParams = {{"packID", "7"}};
  EXPECT_EQ(
      toRouteInputParamsJson(p).dump(),
      R"([{"uuid":"u","sendType":2,"addrFrom":"0xf","addrTo":"0xt","amountIn":"0x1","amountOut":"0x0",)"
      R"("tokenKey":"ETH","tokenIDIsOwnerToken":false,"toTokenKey":"","fromChainID":1,"toChainID":10,)"
      R"("gasFeeMode":0,"slippagePercentage":0.5,"communityRouteInputParams":null,"packID":"7"}])");
}

// JSON has no number for NaN or the infinities, so these go out as the texts "nan", "inf" and
// "-inf", while 0.0 stays a number.
TEST(RouteParams, SlippageAndExtraKeys) {
  struct Case {
    double slippage;
    JsonNode expected;
  } cases[] = {{NAN, "nan"}, {INFINITY, "inf"}, {-INFINITY, "-inf"}, {0.0, 0.0}};
  for (const auto& c : cases) {
    RouteInputParams p = route();
    p.slippagePercentage = c.slippage;
    EXPECT_EQ(toRouteInputParamsJson(p)[0]["slippagePercentage"], c.expected);
  }
  RouteInputParams p = route();
  p.extraParams = {{"username", "u"}, {"other", "x"}};
  // One set of extra keys that is not accepted voids the whole result: null comes back, not a
  // route without those keys. An empty key does the same below.
  EXPECT_TRUE(toRouteInputParamsJson(p).is_null());
  p.extraParams = {{"", "x"}};
  EXPECT_TRUE(toRouteInputParamsJson(p).is_null());
}

}  // namespace
}  // namespace backend::testing
