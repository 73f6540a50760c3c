/*
 * Tests the JSON-RPC core: how a request is built, numbered and sent, and how a reply becomes a
 * result or an RpcException. Most tests script the reply to a made-up method "m", call it, and
 * check the outcome together with the log lines. The typed call, which reads into records, is held
 * to the same errors as the one that gives a JSON tree. The request counter and the migration flag
 * are global to the process, so tests compare ids with an earlier value and must put the flag
 * back.
 */
#include "backend/rpc.h"

#include <set>
#include <thread>

#include "calls_fixture.h"

namespace backend::testing {
namespace {

using RpcCore = CallsTest;

// Gives the text of the expected exception. If the call succeeds, the test is marked as failed but
// goes on, with an empty text; exceptions of other types pass through.
std::string rpcFailure(const std::string& method, const JsonNode& payload = JsonNode::array()) {
  try {
    callPrivateRPC(method, payload);
  } catch (const RpcException& error) {
    return error.what();
  }
  ADD_FAILURE() << "no RpcException for " << method;
  return {};
}

// The id is the one in the reply, not the one sent, and keys missing from a reply such as
// {"result":1} are no failure.
TEST_F(RpcCore, SuccessfulRepliesGiveResultAndId) {
  standin_script_reply("m", R"({"jsonrpc":"2.0","id":5,"result":{"a":[1,2]}})");
  RpcResponse response = callPrivateRPC("m", JsonNode::array());
  EXPECT_EQ(response.jsonrpc, "2.0");
  EXPECT_EQ(response.id, 5);
  EXPECT_EQ(response.result, JsonNode::parse(R"({"a":[1,2]})"));
  EXPECT_EQ(response.error, nullptr);

  standin_script_reply("m", R"({"jsonrpc":"2.0","id":6,"result":null,"error":null})");
  response = callPrivateRPC("m", JsonNode::array());
  // A null result is a valid answer, and an explicit "error":null means the same as no error key.
  EXPECT_TRUE(response.result.is_null());
  EXPECT_EQ(response.error, nullptr);

  // The payload goes in unchanged: an object as well as an array.
  standin_script_reply("m", R"({"result":1})");
  callPrivateRPC("m", JsonNode{{"b", 1}, {"a", 2}});
  // "b" before "a" shows that the keys keep the caller's order and are not sorted.
  EXPECT_EQ(rpcRequests().back()["params"].dump(), R"({"b":1,"a":2})");
  EXPECT_TRUE(consoleLinesWith("ERR").empty());
}

// An error object is logged twice: first as the reply's error, then as the failed request with its
// method name. The test relies on this order.
TEST_F(RpcCore, ErrorReplyRaisesWithTheMethodCodeAndMessageAfterTwoErrorLines) {
  standin_script_error("m", 7, "boom");
  // The line breaks at both ends and the space before the bracket are part of the message.
  EXPECT_EQ(rpcFailure("m"), "\nmirvok-core error [methodName:m, code:7, message:boom ]\n");
  auto errors = consoleLinesWith("ERR ");
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("rpc response error"), std::string::npos);
  EXPECT_NE(errors[0].find("topics=\"rpc\""), std::string::npos);
  EXPECT_NE(errors[0].find("err="), std::string::npos);
  EXPECT_NE(errors[1].find("error doing rpc request"), std::string::npos);
  EXPECT_NE(errors[1].find("methodName=m"), std::string::npos);
  EXPECT_NE(errors[1].find("exception="), std::string::npos);
  EXPECT_EQ(consoleLinesWith("NewBE_callPrivateRPC").size(), 1u);
}

TEST_F(RpcCore, RequestTextThatIsNotUtf8IsRefusedAndNothingIsSent) {
  // The literal is split because "\xFFb" would be read as one hex escape, b being a hex digit. The
  // byte FF can't occur in UTF-8.
  const JsonNode payload = JsonNode::array({std::string("a\xFF"
                                                        "b"),
                                            "secret"});
  EXPECT_EQ(rpcFailure("m", payload), "the request is not valid UTF-8 text");
  EXPECT_THROW(callPrivateRPCNoDecode("m", payload), RpcException);
  EXPECT_TRUE(arguments("CallPrivateRPC").empty());
  const auto errors = consoleLinesWith("error doing rpc request");
  // Two calls were refused but one line is expected: callPrivateRPC logs the failure,
  // callPrivateRPCNoDecode only throws.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].find("secret"), std::string::npos);

  // Valid text of any script goes out byte for byte.
  standin_script_reply("m", R"({"result":1})");
  callPrivateRPC("m", JsonNode::array({"zo\xC3\xAB \xF0\x9F\x98\x80"}));
  EXPECT_NE(arguments("CallPrivateRPC").back().find("zo\xC3\xAB \xF0\x9F\x98\x80"),
            std::string::npos);
}

// A typed call reads the result straight into records, leniently inside a strictly read reply.
struct Pair {
  std::string name;
  std::int64_t n = 0;
};
// Maps JSON keys to members. It stands in Pair's own namespace, where argument-dependent lookup
// through RecordTag<Pair> can find it.
constexpr auto describeRecord(core::json::RecordTag<Pair>) {
  using core::json::field;
  return core::json::record<Pair>("Pair", field("name", &Pair::name), field("n", &Pair::n));
}

TEST_F(RpcCore, TypedCallsReadTheResultIntoRecordsInOnePass) {
  // The unknown "x" inside a record is skipped and the second record has its keys swapped; neither
  // may matter.
  standin_script_reply("m", R"({"jsonrpc":"2.0","id":4,"result":[{"name":"a","n":1,"x":{}},)"
                            R"({"n":2,"name":"b"}],"error":null})");
  const auto reply = callPrivateRPC<std::vector<Pair>>("m", JsonNode::array({1}));
  EXPECT_EQ(reply.jsonrpc, "2.0");
  EXPECT_EQ(reply.id, 4);
  EXPECT_EQ(reply.error, nullptr);
  ASSERT_EQ(reply.result.size(), 2u);
  EXPECT_EQ(reply.result[1].name, "b");
  EXPECT_EQ(reply.result[1].n, 2);
  EXPECT_EQ(rpcRequests().back()["params"], JsonNode::array({1}));

  // The reply itself is still read strictly, and failures read as for the tree.
  standin_script_reply("m", R"({"result":[],"extra":0})");
  // The same kind of unknown key is refused one level up, in the reply itself.
  EXPECT_THROW(callPrivateRPC<std::vector<Pair>>("m"), RpcException);
  standin_script_error("m", 7, "boom");
  try {
    callPrivateRPC<std::vector<Pair>>("m");
    ADD_FAILURE() << "no RpcException";
  } catch (const RpcException& error) {
    EXPECT_STREQ(error.what(), "\nmirvok-core error [methodName:m, code:7, message:boom ]\n");
  }
  // A text where n needs a number: the reader's own message becomes the text of the RpcException.
  standin_script_reply("m", R"({"result":[{"n":"two"}]})");
  try {
    callPrivateRPC<std::vector<Pair>>("m");
    ADD_FAILURE() << "no RpcException";
  } catch (const RpcException& error) {
    EXPECT_STREQ(error.what(), "number expected");
  }
  // One line for each of the three failures above; the successful call adds none.
  EXPECT_EQ(consoleLinesWith("error doing rpc request").size(), 3u);
}

// The presence of the error object decides, not its message, so an empty message must not pass as
// success.
TEST_F(RpcCore, ErrorWithEmptyMessageIsStillAFailure) {
  standin_script_error("m", 3, "");
  EXPECT_EQ(rpcFailure("m"), "\nmirvok-core error [methodName:m, code:3, message: ]\n");
}

// Covers an unknown key, text that is no JSON, a reply that is no object, an id of the wrong type,
// an empty reply and a number with a plus sign.
TEST_F(RpcCore, MalformedRepliesRaiseRpcException) {
  const char* replies[] = {
      R"({"jsonrpc":"2.0","id":1,"result":null,"error":null,"extra":0})",
      "not json",
      "[1,2]",
      R"({"id":"seven"})",
      "",
      R"({"jsonrpc":"2.0","id":1,"result":+0})",
  };
  for (const char* reply : replies) {
    standin_script_reply("m", reply);
    EXPECT_FALSE(rpcFailure("m").empty()) << reply;
  }
  EXPECT_EQ(consoleLinesWith("error doing rpc request").size(), std::size(replies));
  // That line belongs to a readable reply holding an error object, and none of these gets that
  // far.
  EXPECT_TRUE(consoleLinesWith("rpc response error").empty());
}

// Any JSON value is read, numbers as JSON writes them: a leading plus sign or decimal point is
// refused as any other text that is not JSON.
TEST_F(RpcCore, AnyValueIsReadAndNumbersJsonHasNotAreRefused) {
  struct Case {
    const char* text;
    const char* tree;  // nullptr: refused
  };
  // Accepted values are compared in their printed form: -0 prints as 0, and 1e2 is kept as a
  // floating-point number, printed as 100.0, while 3 stays an integer.
  const Case cases[] = {
      {"not json", nullptr},
      {"+0", nullptr},
      {"+0.0", nullptr},
      {"+1", nullptr},
      {".5", nullptr},
      {"-.5", nullptr},
      {R"({"score":+3})", nullptr},
      {"[+0]", nullptr},
      {"0", "0"},
      {"-0", "0"},
      {"-1.5", "-1.5"},
      {R"({"score":3,"list":[0,1e2]})", R"({"score":3,"list":[0,100.0]})"},
  };
  for (const auto& c : cases) {
    // Names the text in a failure message, as all cases share the same two checks.
    SCOPED_TRACE(c.text);
    if (c.tree == nullptr) {
      EXPECT_THROW(readJsonValue(c.text), core::json::JsonReadError);
    } else {
      EXPECT_EQ(readJsonValue(c.text).dump(), c.tree);
    }
  }
}

// While the flag is set both kinds of call must throw and log, and nothing may reach the library.
TEST_F(RpcCore, MigrationBlocksEveryCallBeforeTheLibrary) {
  const std::int64_t before = nextRpcId.load();
  profileMigrationInProgress = true;
  EXPECT_EQ(rpcFailure("m"), "db closed due to profile migration");
  try {
    callPrivateRPCNoDecode("m", JsonNode::array());
    // Not FAIL, which would leave the test here with the flag still set and block the calls of the
    // tests that follow.
    ADD_FAILURE() << "no RpcException";
  } catch (const RpcException& error) {
    EXPECT_STREQ(error.what(), "db closed due to profile migration");
  }
  profileMigrationInProgress = false;
  EXPECT_TRUE(arguments("CallPrivateRPC").empty());
  // A blocked call still uses up an id: two calls move the counter by two, although no request
  // went out.
  EXPECT_EQ(nextRpcId.load(), before + 2);
  auto lines =
      consoleLinesWith("DB blocked due to profile migration, unable to proceed with the rpc call");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("rpc_method=m"), std::string::npos);
}

TEST_F(RpcCore, NoDecodeHandsBackTheRawReply) {
  // Not valid JSON on purpose: any attempt to parse it would fail, so getting it back shows that
  // it is passed on as it came.
  standin_script_reply("stats", "raw {text");
  EXPECT_EQ(callPrivateRPCNoDecode("stats", JsonNode::array()), "raw {text");
  EXPECT_EQ(consoleLinesWith("NewBE_callPrivateRPCNoDecode").size(), 1u);
}

TEST_F(RpcCore, TextForms) {
  EXPECT_EQ(rpcErrorToString(RpcError{7, "abc"}),
            "RpcError(\n      code: 7,\n      message: abc,\n      )");
  // The order is jsonrpc, result, id, error, and a missing error is written as null instead of
  // being left out.
  EXPECT_EQ(rpcResponseToJson(RpcResponse{}).dump(),
            R"({"jsonrpc":"","result":null,"id":0,"error":null})");
  RpcResponse failed;
  failed.id = 3;
  failed.result = JsonNode::array();
  failed.error = std::make_shared<RpcError>(RpcError{-1, "x"});
  EXPECT_EQ(rpcResponseToJson(failed).dump(),
            R"({"jsonrpc":"","result":[],"id":3,"error":{"code":-1,"message":"x"}})");
}

// The secret is in the params of both calls and, the second time, in the reply too. Neither the
// exception texts nor the console may show it.
TEST_F(RpcCore, RequestTextsAndSecretsStayOutOfLogsAndErrors) {
  const std::string secret = "0xsupersecretpassword";
  standin_script_error("accounts_verifyPassword", 1, "wrong");
  std::string text = rpcFailure("accounts_verifyPassword", JsonNode::array({secret}));
  // The string and the object are left open, so reading fails on the very text that holds the
  // secret, and the error must not quote it.
  standin_script_reply("accounts_verifyPassword", ("{\"oops\":\"" + secret).c_str());
  text += rpcFailure("accounts_verifyPassword", JsonNode::array({secret}));
  EXPECT_EQ(text.find(secret), std::string::npos);
  EXPECT_EQ(consoleText().find(secret), std::string::npos);
  EXPECT_EQ(consoleText().find("params"), std::string::npos);
}

TEST_F(RpcCore, EightThreadsGetDistinctIds) {
  constexpr int threads = 8;
  constexpr int perThread = 50;
  // The 400 failing calls below would otherwise fill the captured console.
  core::logging::setMinLevels(core::logging::LogLevel::NONE, core::logging::LogLevel::NONE);
  std::vector<std::thread> workers;
  std::atomic<int> failures{0};
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&] {
      for (int i = 0; i < perThread; ++i) {
        try {
          callPrivateRPC("x_unknown", JsonNode::array({i}));
        } catch (const RpcException&) {
          // Every call is expected to fail, as the method is unknown. The exception must be caught
          // inside the thread, since one that leaves a thread's function ends the program.
          ++failures;
        }
      }
    });
  }
  // All threads must be done before the record is read, or requests could be missing.
  for (auto& worker : workers) worker.join();
  EXPECT_EQ(failures.load(), threads * perThread);
  std::set<std::int64_t> ids;
  for (const auto& request : rpcRequests()) ids.insert(request["id"].get<std::int64_t>());
  // A set drops duplicates, so one id given out twice would leave fewer than 8 * 50 = 400 entries.
  EXPECT_EQ(ids.size(), std::size_t(threads * perThread));
}

}  // namespace
}  // namespace backend::testing
