#include <atomic>
#include <thread>

#include "mirvok_quenlet.h"
#include "standin_fixture.h"

namespace standin_test {
namespace {

using StandinRpc = StandinTest;

// Braces such as {1, "a"} become a JSON array for params. The reply is parsed, so a test that
// expects text other than JSON has to use CallPrivateRPC directly.
Json call(const std::string& method, Json params = Json::array(), int id = 3) {
  Json request = {{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}};
  return takeJson(CallPrivateRPC(request.dump().c_str()));
}

TEST_F(StandinRpc, UnknownMethodIsAnErrorNamingIt) {
  Json reply = call("wallet_nothing");
  EXPECT_EQ(reply["id"], 3);
  EXPECT_EQ(reply["error"]["code"], -32601);
  EXPECT_EQ(reply["error"]["message"], "method not found: wallet_nothing");
  // Text that does not parse gives the JSON-RPC parse error, distinct from -32601 for a method
  // that does not exist.
  EXPECT_EQ(takeJson(CallPrivateRPC("not json"))["error"]["code"], -32700);
}

TEST_F(StandinRpc, ScriptedRepliesComeOnceAndInOrder) {
  standin_script_reply("x_method", "not json at all");
  // The extra member shows that a scripted reply is passed on as written. A scripted error is
  // instead wrapped in a reply that carries the caller's id, 9 below.
  standin_script_reply("x_method", R"({"jsonrpc":"2.0","id":1,"result":null,"extra":0})");
  standin_script_error("x_method", 7, "boom");
  // Scripts are keyed by export name as well as by RPC method, and this one makes the export
  // return a null pointer once.
  standin_script_reply("GetActiveAccount", nullptr);

  Json request = {{"jsonrpc", "2.0"}, {"id", 9}, {"method", "x_method"}, {"params", Json::array()}};
  EXPECT_EQ(take(CallPrivateRPC(request.dump().c_str())), "not json at all");
  EXPECT_EQ(takeJson(CallPrivateRPC(request.dump().c_str()))["extra"], 0);
  EXPECT_EQ(takeJson(CallPrivateRPC(request.dump().c_str())),
            (Json{{"jsonrpc", "2.0"}, {"id", 9}, {"error", {{"code", 7}, {"message", "boom"}}}}));
  // The three scripts are used up, so the fourth call falls back to the unknown-method error.
  EXPECT_EQ(takeJson(CallPrivateRPC(request.dump().c_str()))["error"]["code"], -32601);
  EXPECT_EQ(GetActiveAccount(), nullptr);
  EXPECT_EQ(takeJson(GetActiveAccount()), Json::object());
}

TEST_F(StandinRpc, CallsAreRecordedAndSignalsComeFromTheLibraryThread) {
  call("m1", {1, "a"});
  take(GetRandomMnemonic());
  Json calls = takeJson(standin_calls());
  // Counting from the end keeps the test independent of anything recorded earlier.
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

TEST_F(StandinRpc, TheRecorderKeepsNoSecretInTheClear) {
  using test_support::secretFingerprint;
  const std::string phrase = take(GetRandomMnemonic());
  take(ValidateMnemonic(phrase.c_str()));
  Json login = {
      {"password", "0xsecret"}, {"keyUid", "0xk"},      {"quenletWhisperPrivateKey", "0xwk"},
      {"mnemonic", ""},         {"infuraToken", "tok"}, {"kdfIterations", 256000}};
  take(LoginAccount(login.dump().c_str()));
  Json derive = {{"mnemonicPhrase", phrase}, {"paths", {"m/1"}}, {"Bip39Passphrase", ""}};
  take(CreateAccountFromMnemonicAndDeriveAccountsForPaths(derive.dump().c_str()));
  call("accounts_verifyPassword", {"0xsecret"});
  take(ConvertToRegularAccount(phrase.c_str(), "0xold", "0xnew"));

  const std::string recorded = take(standin_calls());
  // The search is case-sensitive over the whole recorded text, so the member name infuraToken is
  // no hit for "tok".
  for (const std::string& secret : {phrase, std::string("0xsecret"), std::string("0xwk"),
                                    std::string("tok"), std::string("0xold"), std::string("0xnew")})
    EXPECT_EQ(recorded.find(secret), std::string::npos);

  Json calls = Json::parse(recorded);
  // Gives the arguments of the first recorded call of that export, or null if there is none. An
  // earlier CallPrivateRPC in this test would therefore hide the one checked below.
  auto argsOf = [&](const std::string& name) {
    for (const auto& c : calls)
      if (c["export"] == name) return c["args"];
    return Json();
  };
  EXPECT_EQ(argsOf("ValidateMnemonic")[0], secretFingerprint(phrase));
  Json loginKept = Json::parse(argsOf("LoginAccount")[0].get<std::string>());
  EXPECT_EQ(loginKept["password"], secretFingerprint("0xsecret"));
  EXPECT_EQ(loginKept["quenletWhisperPrivateKey"], secretFingerprint("0xwk"));
  // Empty texts and what is not secret stay as sent.
  EXPECT_EQ(loginKept["mnemonic"], "");
  EXPECT_EQ(loginKept["keyUid"], "0xk");
  EXPECT_EQ(loginKept["kdfIterations"], 256000);
  Json verify = Json::parse(argsOf("CallPrivateRPC")[0].get<std::string>());
  EXPECT_EQ(verify["method"], "accounts_verifyPassword");
  // Positional params have no member name that marks a secret, yet the value must be replaced
  // while the method name stays readable.
  EXPECT_EQ(verify["params"], Json::array({secretFingerprint("0xsecret")}));
  EXPECT_EQ(argsOf("ConvertToRegularAccount"),
            Json::array({secretFingerprint(phrase), secretFingerprint("0xold"),
                         secretFingerprint("0xnew")}));
}

TEST_F(StandinRpc, EightThreadsCallAtOnce) {
  initialize();
  std::atomic<int> good{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([t, &good] {
      for (int i = 0; i < 200; ++i) {
        // Ids never collide because i stays below 200: thread 7 uses 7000 to 7199. A reply handed
        // to the wrong thread would show a foreign id.
        int id = t * 1000 + i;
        // Another thread may pick up this scripted error, which does not matter: scripted or
        // unknown-method, the reply is an error with its caller's id, so all 8 * 200 calls count.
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

}  // namespace
}  // namespace standin_test
