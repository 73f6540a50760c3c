#include <atomic>
#include <thread>

#include "mirvok_quenlet.h"
#include "standin_fixture.h"

namespace standin_test {
namespace {

using StandinRpc = StandinTest;

Json call(const std::string& method, Json params = Json::array(), int id = 3) {
  Json request = {{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}};
  return takeJson(CallPrivateRPC(request.dump().c_str()));
}

TEST_F(StandinRpc, UnknownMethodIsAnErrorNamingIt) {
  Json reply = call("wallet_nothing");
  EXPECT_EQ(reply["id"], 3);
  EXPECT_EQ(reply["error"]["code"], -32601);
  EXPECT_EQ(reply["error"]["message"], "method not found: wallet_nothing");
  EXPECT_EQ(takeJson(CallPrivateRPC("not json"))["error"]["code"], -32700);
}

TEST_F(StandinRpc, ScriptedRepliesComeOnceAndInOrder) {
  standin_script_reply("x_method", "not json at all");
  standin_script_reply("x_method", R"({"jsonrpc":"2.0","id":1,"result":null,"extra":0})");
  standin_script_error("x_method", 7, "boom");
  standin_script_reply("GetActiveAccount", nullptr);

  Json request = {{"jsonrpc", "2.0"}, {"id", 9}, {"method", "x_method"}, {"params", Json::array()}};
  EXPECT_EQ(take(CallPrivateRPC(request.dump().c_str())), "not json at all");
  EXPECT_EQ(takeJson(CallPrivateRPC(request.dump().c_str()))["extra"], 0);
  EXPECT_EQ(takeJson(CallPrivateRPC(request.dump().c_str())),
            (Json{{"jsonrpc", "2.0"}, {"id", 9}, {"error", {{"code", 7}, {"message", "boom"}}}}));
  EXPECT_EQ(takeJson(CallPrivateRPC(request.dump().c_str()))["error"]["code"], -32601);
  EXPECT_EQ(GetActiveAccount(), nullptr);
  EXPECT_EQ(takeJson(GetActiveAccount()), Json::object());
}

TEST_F(StandinRpc, CallsAreRecordedAndSignalsComeFromTheLibraryThread) {
  call("m1", {1, "a"});
  take(GetRandomMnemonic());
  Json calls = takeJson(standin_calls());
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[calls.size() - 2]["method"], "m1");
  EXPECT_EQ(Json::parse(calls[calls.size() - 2]["args"][0].get<std::string>())["params"],
            (Json{1, "a"}));
  EXPECT_EQ(calls.back()["export"], "GetRandomMnemonic");

  standin_emit_signal(R"({"type":"node.ready","event":{}})");
  standin_emit_signal(R"({"type":"node.started","event":{}})");
  auto received = signals();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0]["type"], "node.ready");
  EXPECT_EQ(received[1]["type"], "node.started");
}

TEST_F(StandinRpc, EightThreadsCallAtOnce) {
  initialize();
  std::atomic<int> good{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([t, &good] {
      for (int i = 0; i < 200; ++i) {
        int id = t * 1000 + i;
        if (i % 50 == 0) standin_script_error("x_threads", 1, "scripted");
        Json reply = call("x_threads", Json::array(), id);
        if (reply["id"] == id && reply.contains("error")) ++good;
        take(GetActiveAccount());
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(good.load(), 1600);
}

TEST(StandinCard, AnswersThatNoReaderIsPresent) {
  char* reply = QuenletCallRPC(R"({"jsonrpc":"2.0","id":4,"method":"Start","params":[]})");
  Json parsed = Json::parse(reply);
  Free(reply);
  EXPECT_EQ(parsed["id"], 4);
  EXPECT_EQ(parsed["error"]["message"], "no reader found");
  Free(nullptr);
}

}  // namespace
}  // namespace standin_test
