// The connector controller over the real connector service, the stand-in and the fake bridge:
// the payloads QML receives, the user's decisions and their responses, and the WalletConnect
// half's request ids, newest active-sessions answer and pending disconnects.
#include <gtest/gtest.h>

#include "global/text_helpers.h"
#include "libmirvok.h"
#include "libmirvok_dapp_hooks.h"
#include "modules/main/wallet_section/connector/controller.h"
#include "section_fixture.h"
#include "services/connector/service.h"
#include "services/wallet_connect/service.h"

namespace wallet_section_test {
namespace {

// A WalletConnect pairing URI of the published form.
constexpr const char* kPairingUri =
    "wc:7f6e5d4c3b2a19087f6e5d4c3b2a19087f6e5d4c3b2a19087f6e5d4c3b2a1908@2?"
    "relay-protocol=irn&symKey=587d5484ce2a2a6ee3ba1962fdd7e8588e06200c46823bd18fbd67def96ad303";

namespace cc = modules::main::wallet_section::connector;
namespace cs = services::connector;
namespace sig = backend::signals;

// The url and the clientId together name the dApp: disconnecting it later needs both.
constexpr const char* kDapp =
    R"({"url":"https://d.invalid","name":"D","iconUrl":"https://d.invalid/i.png","clientId":"c1"})";

class ConnectorControllerTest : public WalletSectionTest {
 protected:
  void SetUp() override {
    WalletSectionTest::SetUp();
    // The service has to be initialised and the controller built on it before a signal is emitted,
    // because a signal that finds no listener is not kept for later.
    connectorService = cs::newService(bus, pool);
    connectorService->init();
    controller = cc::newController(connectorService, bus);
    // Keeps the service's own result events in `events`, so a test can read the request ids they
    // carry, which the signals to QML leave out.
    record({"WCPairResult", "WCGetActiveSessionsResult"});
    clearLines();
    mark();
  }
  void TearDown() override {
    // Taken down in the reverse of the order they were built: the controller listens to the
    // service's events, so it goes before the service, and both go before the base fixture's bus.
    controller->release();
    connectorService->release();
    WalletSectionTest::TearDown();
  }
  Strings emits(const std::string& name) const { return emitsNamed(*controller, name); }
  // The backend's answer to the next question for the permitted dApps, or for the sessions.
  static void permitted(const JsonNode& dapps) {
    scriptResult("connector_getPermittedDAppsList", dapps);
  }
  static void sessions(const JsonNode& list) {
    scriptResult("connector_getWCActiveSessions", list);
  }
  static void scriptResult(const char* method, const JsonNode& result) {
    // The reply text is a temporary that lives only until this call returns. Replies queue up per
    // method, so scripting two before two questions answers them in turn.
    standin_script_reply(
        method, JsonNode{{"jsonrpc", "2.0"}, {"id", 0}, {"result", result}}.dump().c_str());
  }
  template <class Record>
  void signal(std::string_view type, std::shared_ptr<Record> record) {
    // Backend signals travel on the bus under their type with "signal:" in front. Emitting one
    // here takes the place of the backend and runs the service and the controller for real.
    bus->emit("signal:" + std::string(type), std::move(record));
  }
  // Puts a result on the bus without a service call behind it, so a test can choose request ids
  // that were never issued and payloads the service would not produce.
  void emitResult(std::string_view event, const std::string& requestId,
                  const std::string& payload) {
    auto args = std::make_shared<cs::WCResultArgs>();
    args->requestId = requestId;
    args->payload = payload;
    bus->emit(event, std::move(args));
  }

  // A session request of session "t" as the backend announces it, with the sessions the backend
  // then answers: it reaches QML, or it is refused to the backend with the user's code and
  // neither the request nor the refusal's answer reaches QML.
  struct SessionCase {
    const char* what;
    std::string requestJson;
    // Null is different from an empty array: with null no reply is scripted at all, with an array
    // the backend is made to answer.
    JsonNode sessions;  // null: none asked for
    bool passes;
  };
  // Takes the array by reference so its length is deduced; a case added to a table is run without
  // any count to adjust.
  template <std::size_t N>
  void checkSessionRequests(const SessionCase (&cases)[N]) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      clearLines();
      mark();
      if (!c.sessions.is_null()) sessions(c.sessions);
      auto request = std::make_shared<sig::ConnectorWCSessionRequestSignal>();
      // The check looks for the session with this topic, so a case's sessions must use "t" to
      // apply; the case with topic "other" is refused for that reason.
      request->topic = "t";
      request->requestId = 42;
      request->requestJson = c.requestJson;
      signal("connector.wcSessionRequest", request);
      EXPECT_EQ(emits("wcSessionRequest").size(), c.passes ? 1u : 0u);
      if (c.passes) {
        // A request that passes must not be refused as well, otherwise the user would decide on
        // something already answered.
        EXPECT_TRUE(paramsOf("connector_rejectWCSessionRequest").empty());
        continue;
      }
      // The refusal runs as a task, so its result has to be delivered before the silence towards
      // QML means anything.
      deliverTaskResults();
      ASSERT_EQ(paramsOf("connector_rejectWCSessionRequest").size(), 1u);
      // The numeric request id 42 goes back as the text "42", next to the code and message that a
      // refusal by the user also sends.
      EXPECT_EQ(paramsOf("connector_rejectWCSessionRequest")[0],
                JsonNode::array({"t", "42", 5000, "User rejected"}));
      // No line of any kind is allowed, not just no wcSessionRequest: the answer to this automatic
      // refusal must not look like the answer to a decision of the user.
      EXPECT_TRUE(linesOf(*controller).empty()) << testing::PrintToString(linesOf(*controller));
    }
  }

  std::shared_ptr<cs::Service> connectorService;
  std::shared_ptr<cc::Controller> controller;
};

TEST(ParseSingleUInt, TakesTheFirstIntegerOfAnArray) {
  EXPECT_EQ(cc::parseSingleUInt("[1]"), 1u);
  // Only the first element counts and the rest is ignored, so [137, 1] means 137.
  EXPECT_EQ(cc::parseSingleUInt("[137, 1]"), 137u);
  // This is 2^64 - 1, the largest value that fits, and it must come through without passing a
  // signed or floating type.
  EXPECT_EQ(cc::parseSingleUInt("[18446744073709551615]"), 18446744073709551615ULL);
  // Two kinds of failure with their own messages: text that is not JSON at all, and JSON that is
  // not an array starting with an unsigned integer. Numbers in quotes, fractions and negatives
  // belong to the second and are not converted.
  const std::pair<const char*, const char*> failures[] = {
      {"", "Failed to parse JSON"},
      {"[1", "Failed to parse JSON"},
      {"[]", "Invalid JSON array format"},
      {"1", "Invalid JSON array format"},
      {"[\"1\"]", "Invalid JSON array format"},
      {"[1.5]", "Invalid JSON array format"},
      {"[-1]", "Invalid JSON array format"},
      {"[null]", "Invalid JSON array format"},
      {"[[1]]", "Invalid JSON array format"},
  };
  for (const auto& [text, message] : failures) {
    try {
      cc::parseSingleUInt(text);
      // Reached only when nothing was thrown, so an input that is wrongly accepted fails the test
      // by name.
      ADD_FAILURE() << text;
    } catch (const core::ValueError& error) {
      EXPECT_EQ(std::string(error.what()), message) << text;
    }
  }
}

TEST_F(ConnectorControllerTest, RequestsReachQmlWithTheirPayloadsInOrder) {
  // The transaction's sender and the signer are their dApp's shared account.
  for (const char* url : {"u", ""})
    permitted(
        JsonNode::array({JsonNode{{"url", url}, {"clientId", "c"}, {"sharedAccount", "0xA"}}}));
  // The two replies scripted above serve the transaction and the signature, in that order. The
  // account request and the chain switch need no look at the permitted dApps.
  auto accounts = std::make_shared<sig::ConnectorSendRequestAccountsSignal>();
  accounts->url = "u";
  accounts->name = "n";
  accounts->iconUrl = "i";
  accounts->requestId = "5";
  accounts->clientId = "c";
  signal("connector.sendRequestAccounts", accounts);
  auto transaction = std::make_shared<sig::ConnectorSendTransactionSignal>();
  transaction->url = "u";
  transaction->requestId = "6";
  transaction->chainId = 10;
  // The sender is "0xa" while the dApp shares "0xA"; the accounts match because letter case is
  // ignored.
  transaction->txArgs = R"({"from":"0xa"})";
  transaction->clientId = "c";
  signal("connector.sendTransaction", transaction);
  // The url is left at its default, which is why the second scripted list holds a dApp with that
  // url: the sign request has to find its own dApp to pass.
  auto sign = std::make_shared<sig::ConnectorSignSignal>();
  sign->requestId = "7";
  sign->challenge = "0x01";
  sign->address = "0xa";
  sign->signMethod = "personal_sign";
  sign->clientId = "c";
  signal("connector.Sign", sign);
  auto switched = std::make_shared<sig::ConnectorDAppChainIdSwitchedSignal>();
  switched->url = "u";
  switched->chainId = "0xa";
  switched->clientId = "c";
  signal("connector.dAppChainIdSwitched", switched);
  // The whole text is compared, so the member names and their order are fixed for QML. txArgs
  // stays a text inside the JSON with its quotes escaped, and chainId is a number for a
  // transaction but a text for a switch.
  EXPECT_EQ(linesOf(*controller),
            (Strings{R"(connectRequested(5, {"icon":"i","name":"n","url":"u","clientId":"c"}))",
                     R"(sendTransaction(6, {"icon":"","name":"","url":"u","chainId":10,)"
                     R"("txArgs":"{\"from\":\"0xa\"}"}))",
                     R"(sign(7, {"icon":"","name":"","url":"","challenge":"0x01","address":"0xa",)"
                     R"("method":"personal_sign"}))",
                     R"(chainIdSwitched({"url":"u","chainId":"0xa","clientId":"c"}))"}));
}

TEST_F(ConnectorControllerTest, SignalsBeforeTheControllerAreDropped) {
  // The fixture has already built a controller, so both objects are replaced here to get a service
  // that runs for a moment with nobody behind it.
  controller->release();
  connectorService->release();
  connectorService = cs::newService(bus, pool);
  connectorService->init();
  auto granted = std::make_shared<sig::ConnectorDAppPermissionGrantedSignal>();
  granted->chains = "[1]";
  signal("connector.dAppPermissionGranted", granted);
  controller = cc::newController(connectorService, bus);
  EXPECT_TRUE(linesOf(*controller).empty());
  // The same signal again, now with a controller listening. Exactly one line follows, so the first
  // one was not stored and delivered late.
  signal("connector.dAppPermissionGranted", granted);
  EXPECT_EQ(linesOf(*controller),
            (Strings{R"(connected({"icon":"","name":"","url":"","chains":"[1]",)"
                     R"("sharedAccount":"","clientId":""}))"}));
}

TEST_F(ConnectorControllerTest, AnApprovedConnectionTakesTheFirstChain) {
  const auto id = std::to_string(standin_dapp_request("accounts", kDapp));
  EXPECT_TRUE(controller->approveConnection(id, walletAddress, "[137,1]"));
  EXPECT_EQ(paramsOf("connector_requestAccountsAccepted")[0][0]["chainId"], 137);
  // The last argument of the response signals tells whether the answer failed, so false here means
  // the connection was accepted.
  EXPECT_EQ(emits("approveConnectResponse"), Strings{"approveConnectResponse(" + id + ", false)"});
  EXPECT_EQ(JsonNode::parse(controller->getDApps()).size(), 1u);
  // A second answer to the same request fails at the backend.
  EXPECT_FALSE(controller->approveConnection(id, walletAddress, "[1]"));
  EXPECT_EQ(emits("approveConnectResponse").back(), "approveConnectResponse(" + id + ", true)");
  // The first call removes the dApp and the second finds none, hence true and then false. The call
  // itself does not emit disconnected, so a caller must go by the result.
  EXPECT_TRUE(controller->disconnect("https://d.invalid", "c1"));
  EXPECT_FALSE(controller->disconnect("https://d.invalid", "c1"));
  EXPECT_TRUE(emits("disconnected").empty());
}

TEST_F(ConnectorControllerTest, AnUnreadableChainIsRefusedWithoutTheBackend) {
  for (const char* chains : {"[]", "1", "[\"1\"]", "[1.5]", "nope"}) {
    clearLines();
    mark();
    // Capturing starts and ends within each round, before any expectation can leave the loop, so
    // one round's output is not counted for the next.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(controller->approveConnection("r", walletAddress, chains));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Failed to parse chain ID\n") << chains;
    EXPECT_TRUE(methods().empty()) << chains;
    // QML still gets its answer, marked as failed, although no backend method was called;
    // otherwise the dialog would be left waiting.
    EXPECT_EQ(emits("approveConnectResponse"), Strings{"approveConnectResponse(r, true)"});
  }
}

TEST_F(ConnectorControllerTest, DecisionsAnswerTwiceAndInTheirResponses) {
  const auto tx = std::to_string(standin_dapp_request(
      "transaction", R"({"url":"https://d.invalid","clientId":"c1","chainId":1,"txArgs":"{}"})"));
  const auto sign = std::to_string(standin_dapp_request(
      "sign", R"({"url":"https://d.invalid","clientId":"c1","challenge":"0x01"})"));
  // The first decision settles the request, so the opposite one that follows is refused by the
  // backend: true, then false. Signing is tried in the other order, and "none" was never a request
  // at all.
  EXPECT_TRUE(controller->approveTransaction("s", tx, "0xhash"));
  EXPECT_FALSE(controller->rejectTransaction("s", tx));
  EXPECT_TRUE(controller->rejectSigning("s", sign));
  EXPECT_FALSE(controller->approveSigning("s", sign, "0xsig"));
  EXPECT_FALSE(controller->rejectConnection("none"));
  EXPECT_EQ(linesOf(*controller), (Strings{"approveTransactionResponse(s, " + tx + ", false)",
                                           "rejectTransactionResponse(s, " + tx + ", true)",
                                           "rejectSignResponse(s, " + sign + ", false)",
                                           "approveSignResponse(s, " + sign + ", true)",
                                           "rejectConnectResponse(none, true)"}));
  // The session id "s" only comes back in the response signal; the backend receives just the
  // request id and the hash.
  EXPECT_EQ(paramsOf("connector_sendTransactionAccepted")[0][0].dump(),
            R"({"requestId":")" + tx + R"(","hash":"0xhash"})");
}

TEST_F(ConnectorControllerTest, TheRelayedCallAnswersWithItsIntegerId) {
  const auto id = std::to_string(standin_dapp_request("accounts", kDapp));
  // Approves chain 10 first, which is why eth_chainId is answered with "0xa" below.
  ASSERT_TRUE(controller->approveConnection(id, walletAddress, "[10]"));
  controller->connectorCallRPC(
      7, R"({"url":"https://d.invalid","clientId":"c1","method":"eth_chainId"})");
  deliverTaskResults();
  EXPECT_EQ(emits("connectorCallRPCResult"),
            Strings{R"(connectorCallRPCResult(7, {"requestId":7,"result":"0xa","error":""}))"});
  // Text that is not JSON is answered at once, so the dApp's call does not wait forever.
  controller->connectorCallRPC(8, "not json");
  // No task result is delivered before this check, so the answer comes straight from the call. It
  // carries an error and no result member.
  EXPECT_EQ(emits("connectorCallRPCResult").back(),
            R"(connectorCallRPCResult(8, {"requestId":8,"error":"invalid JSON message"}))");
}

TEST_F(ConnectorControllerTest, WalletConnectRequestsAreNumberedByKind) {
  controller->pairWalletConnect(kPairingUri);
  controller->getWCActiveSessions(0);
  // The number comes from one counter shared by all kinds of request: pairing took 1, so the
  // sessions request is 2. The prefix tells the kinds apart.
  EXPECT_EQ(controller->latestGetActiveSessionsRequestId(), "get-sessions-2");
  deliverTaskResults();
  // The two tasks finish independently, and the first delivery may bring only one of their
  // results.
  if (events.size() < 2) deliverTaskResults();
  Strings ids;
  for (const auto& [name, args] : events)
    ids.push_back(std::dynamic_pointer_cast<cs::WCResultArgs>(args)->requestId);
  // The order of completion is not fixed, so the ids are sorted before they are compared.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (Strings{"get-sessions-2", "pair-1"}));
  EXPECT_EQ(emits("wcPairWalletConnectDone"), Strings{"wcPairWalletConnectDone(true, )"});
  EXPECT_EQ(emits("wcGetActiveSessionsDone"), Strings{"wcGetActiveSessionsDone([], )"});
}

TEST_F(ConnectorControllerTest, OnlyTheNewestActiveSessionsAnswerIsSignalled) {
  // The first answer waits, so the second arrives first.
  standin_delay_next("connector_getWCActiveSessions", 300);
  controller->getWCActiveSessions(0);
  controller->getWCActiveSessions(0);
  // Both results are collected first and then handed over one at a time in the order they arrived.
  // The delayed one comes last, but its id is no longer the latest, so it is dropped.
  for (const auto& result : takeResults(2)) deliver({result});
  EXPECT_EQ(emits("wcGetActiveSessionsDone").size(), 1u);
  // And in the other order.
  clearLines();
  controller->getWCActiveSessions(0);
  controller->getWCActiveSessions(0);
  auto results = takeResults(2);
  // Turning the arrival order round covers the opposite case: whichever result comes first, only
  // the one with the newest id may reach QML, so the count stays at one.
  std::reverse(results.begin(), results.end());
  deliver(results);
  EXPECT_EQ(emits("wcGetActiveSessionsDone").size(), 1u);
  // An answer without its text member lists nothing.
  clearLines();
  // Uses the newest id so that the answer is not dropped as outdated. sessionsJson is a number
  // instead of a text, so the list falls back to "[]", and the error text is still passed on.
  emitResult("WCGetActiveSessionsResult", controller->latestGetActiveSessionsRequestId(),
             R"({"sessionsJson":5,"error":"x"})");
  EXPECT_EQ(emits("wcGetActiveSessionsDone"), Strings{"wcGetActiveSessionsDone([], x)"});
}

TEST_F(ConnectorControllerTest, ASessionRequestIsRefusedWithTheUsersCode) {
  auto request = std::make_shared<sig::ConnectorWCSessionRequestSignal>();
  request->topic = "t";
  request->requestId = 42;
  request->requestJson = "{}";
  signal("connector.wcSessionRequest", request);
  EXPECT_EQ(emits("wcSessionRequest"), Strings{"wcSessionRequest(t, 42, {})"});
  controller->rejectWCSessionRequest("t", "42");
  deliverTaskResults();
  EXPECT_EQ(paramsOf("connector_rejectWCSessionRequest")[0],
            JsonNode::array({"t", "42", 5000, "User rejected"}));
  // Here the user refused, so QML is told about the outcome; the automatic refusal in
  // checkSessionRequests sends the same backend call but stays silent.
  const auto done = emits("wcSessionRequestAnswerDone");
  ASSERT_EQ(done.size(), 1u);
  // Only the beginning is compared, as the rest is the backend's own error text.
  EXPECT_TRUE(done[0].starts_with("wcSessionRequestAnswerDone(t, 42, false, ")) << done[0];
}

// A session's request to sign or send for an account the session was not given is refused to
// the backend with the user's code, and neither the request nor the refusal's answer reaches QML.
TEST_F(ConnectorControllerTest, ASessionSignsOnlyForItsOwnAccount) {
  // Mixed letter case on purpose: the case that lowers it would prove nothing with an address
  // already in lower case.
  const std::string a = "0xAbC0000000000000000000000000000000000001";
  const std::string b = "0xBbB0000000000000000000000000000000000002";
  const JsonNode session = JsonNode::array({JsonNode{{"topic", "t"}, {"account", a}}});
  JsonNode spacedSession = {{"topic", "t"}};
  // The second way a session can name its account: "eip155:1:" followed by the address, of which
  // the last part is compared with the signer.
  spacedSession["namespaces"]["eip155"]["accounts"] = JsonNode::array({"eip155:1:" + a});
  const JsonNode spaced = JsonNode::array({spacedSession});
  const auto request = [](const std::string& method, const JsonNode& params) {
    return JsonNode{{"method", method}, {"params", params}}.dump();
  };
  // Where the signer stands depends on the method: second parameter for personal_sign, first for
  // eth_sign and typed data, the "from" member for a transaction. Each is tried with the wrong
  // account, so reading the wrong position would show. A signing call that names nobody is
  // refused, while a method that names no account by its nature passes without asking for
  // sessions.
  const SessionCase cases[] = {
      {"personal_sign for the session's account", request("personal_sign", {"0x68", a}), session,
       true},
      {"in another letter case", request("personal_sign", {"0x68", global::asciiLower(a)}), session,
       true},
      {"in the session's namespaces", request("personal_sign", {"0x68", a}), spaced, true},
      {"personal_sign for another account", request("personal_sign", {"0x68", b}), session, false},
      {"personal_sign naming none", request("personal_sign", {"0x68"}), session, false},
      {"eth_sign", request("eth_sign", {b, "0x68"}), session, false},
      {"eth_sign for the session's account", request("eth_sign", {a, "0x68"}), session, true},
      {"typed data", request("eth_signTypedData_v4", {b, "{}"}), session, false},
      {"a transaction", request("eth_sendTransaction", {{{"from", b}}}), session, false},
      {"a transaction of the session's account", request("eth_sendTransaction", {{{"from", a}}}),
       session, true},
      {"a transaction without its sender", request("eth_signTransaction", JsonNode::array()),
       session, false},
      {"WalletConnect's form",
       JsonNode{{"id", 1},
                {"params",
                 {{"request", {{"method", "personal_sign"}, {"params", {"0x68", b}}}},
                  {"chainId", "eip155:1"}}}}
           .dump(),
       session, false},
      {"another session's account", request("personal_sign", {"0x68", a}),
       JsonNode::array({JsonNode{{"topic", "other"}, {"account", a}}}), false},
      {"no sessions at all", request("personal_sign", {"0x68", a}), JsonNode(), false},
      {"a method naming no account", request("wallet_switchEthereumChain", {{{"chainId", "0x1"}}}),
       JsonNode(), true},
  };
  checkSessionRequests(cases);
}

// A request the client cannot read, or whose two calls differ, is refused before any session is
// asked for; one for a chain outside its session is refused like one for another account.
TEST_F(ConnectorControllerTest, ASessionRequestItCannotCheckOrForAnotherChainIsRefused) {
  const std::string a = "0xAbC0000000000000000000000000000000000001";
  const std::string b = "0xBbB0000000000000000000000000000000000002";
  // The chain is given as the bare number 1 and the account without any chain, so this session
  // allows chain 1 and nothing else.
  const JsonNode session =
      JsonNode::array({JsonNode{{"topic", "t"}, {"account", a}, {"chains", {1}}}});
  // Here the chains are texts and the account is listed under chain 10. Both sources count, so the
  // cases let chain 1 pass through "chains" and chain 10 through the account.
  JsonNode spacedSession = {{"topic", "t"}, {"chains", {"eip155:1"}}};
  spacedSession["namespaces"]["eip155"]["accounts"] = JsonNode::array({"eip155:10:" + a});
  const JsonNode spaced = JsonNode::array({spacedSession});
  const JsonNode signA = {{"method", "personal_sign"}, {"params", {"0x68", a}}};
  // WalletConnect's form: the call inside "params"."request", beside the chain.
  const auto onChain = [](const JsonNode& call, const JsonNode& chain) {
    JsonNode request = {{"id", 1}, {"params", {{"request", call}}}};
    // A null chain leaves the member out altogether, which is the case where only the account is
    // checked.
    if (!chain.is_null()) request["params"]["chainId"] = chain;
    return request;
  };
  // Beside the session's own account, what the client's reader refuses.
  const std::string signAText = signA.dump();
  // Balanced and well formed, so it is the depth of 600 that the reader refuses, not a syntax
  // error.
  const std::string deep = std::string(600, '[') + std::string(600, ']');
  // The outer call QML would read names b (its params' "1"); the inner one, a.
  const JsonNode splitCall = {{"method", "personal_sign"},
                              {"params", {{"0", "0x68"}, {"1", b}, {"request", signA}}}};
  // Its parameters are empty and name no account, so the cases using it depend on the request's
  // own "chainId" and on the comparison of the two methods.
  const JsonNode switchTo10 = {{"method", "wallet_switchEthereumChain"},
                               {"params", JsonNode::array()}};
  // Both calls naming a method: the top-level one beside "params"."request".
  const auto twoCalls = [&](const JsonNode& outerMethod, const JsonNode& call) {
    JsonNode request = onChain(call, "eip155:1");
    // Adds a method at the top level beside the inner call. The request passes only when both name
    // the same method, because QML could otherwise show one call while the other is carried out.
    request["method"] = outerMethod;
    return request.dump();
  };
  // Members are added by cutting the last brace off the dumped call and closing it again. The
  // number 18446744073709551617 is 2^64 + 1: cut to 64 bits it would become 1 and match the
  // session's chain, so overflow has to be refused and not wrapped. "+1" and "0x1" would also give
  // 1 to a lenient reader; after "eip155:" only plain decimal digits count.
  const SessionCase cases[] = {
      {"a 600-deep array beside the call",
       signAText.substr(0, signAText.size() - 1) + R"(,"deep":)" + deep + "}", JsonNode(), false},
      {"a lone surrogate escape", signAText.substr(0, signAText.size() - 1) + R"(,"x":"\ud800"})",
       JsonNode(), false},
      {"text that is not JSON", "personal_sign", JsonNode(), false},
      {"an array", JsonNode::array({signA}).dump(), JsonNode(), false},
      {"two calls naming two accounts", splitCall.dump(), JsonNode(), false},
      {"two calls naming one account, the outer one unreadably",
       (JsonNode{{"method", "personal_sign"},
                 {"params", {{"0", "0x68"}, {"1", a}, {"request", signA}}}})
           .dump(),
       JsonNode(), false},
      {"two calls naming two methods", twoCalls("eth_chainId", switchTo10), JsonNode(), false},
      {"two calls, one method not a text", twoCalls(7, switchTo10), JsonNode(), false},
      {"two calls that agree", twoCalls("wallet_switchEthereumChain", switchTo10), session, true},
      {"the session's chain", onChain(signA, "eip155:1").dump(), session, true},
      {"another chain", onChain(signA, "eip155:10").dump(), session, false},
      {"a namespace account's chain", onChain(signA, "eip155:10").dump(), spaced, true},
      {"the session's chains as texts", onChain(signA, "eip155:1").dump(), spaced, true},
      {"a chain beside a call naming no account", onChain(switchTo10, "eip155:10").dump(), session,
       false},
      {"the session's chain beside a call naming no account",
       onChain(switchTo10, "eip155:1").dump(), session, true},
      {"a chain as a number", onChain(signA, 1).dump(), JsonNode(), false},
      {"a chain in hexadecimal", onChain(signA, "eip155:0x1").dump(), JsonNode(), false},
      {"a chain of another namespace", onChain(signA, "cosmos:1").dump(), JsonNode(), false},
      {"a chain without its number", onChain(signA, "eip155:").dump(), JsonNode(), false},
      {"a chain beyond 64 bits", onChain(signA, "eip155:18446744073709551617").dump(), JsonNode(),
       false},
      {"a chain with a sign", onChain(signA, "eip155:+1").dump(), JsonNode(), false},
      {"no chain: the account alone", onChain(signA, JsonNode()).dump(), session, true},
  };
  checkSessionRequests(cases);
}

// A call's method must be a text, and a signing call's own chain (a transaction's "chainId",
// typed data's "domain"."chainId", typed data given as text read first) the request's: chains
// compare as numbers, hexadecimal or decimal text or a JSON integer. An own chain that is absent
// is not checked; one that cannot be read is refused. A refused request is refused before any
// session is asked for.
TEST_F(ConnectorControllerTest, ASigningCallsOwnChainIsTheRequestsAndItsMethodAText) {
  const std::string a = "0xAbC0000000000000000000000000000000000001";
  const std::string b = "0xBbB0000000000000000000000000000000000002";
  const JsonNode session =
      JsonNode::array({JsonNode{{"topic", "t"}, {"account", a}, {"chains", {1}}}});
  // Every request made here is for chain 1, so an own chain of 1 in any spelling agrees and 10 or
  // "0xa" does not.
  const auto onChain1 = [](const JsonNode& call) {
    return JsonNode{{"id", 1}, {"params", {{"request", call}, {"chainId", "eip155:1"}}}}.dump();
  };
  // A transaction from A with `chain` as its own ("none": without one).
  const auto send = [&](const JsonNode& chain) {
    JsonNode transaction = {{"from", a}, {"to", "0xb"}};
    // The word "none" is a marker of this helper and never reaches the request; it leaves chainId
    // out, which differs from a chainId that is there but unreadable.
    if (chain != "none") transaction["chainId"] = chain;
    return JsonNode{{"method", "eth_sendTransaction"}, {"params", JsonNode::array({transaction})}};
  };
  // Typed data for A with `domain` (null: none), as an object or as text.
  const auto typed = [&](const JsonNode& domain, bool asText) {
    JsonNode document = {{"types", JsonNode::object()}, {"message", JsonNode::object()}};
    if (!domain.is_null()) document["domain"] = domain;
    // As text, the document is a JSON string holding JSON, so the client has to parse it a second
    // time before it can find the domain.
    return JsonNode{{"method", "eth_signTypedData_v4"},
                    {"params", {a, asText ? JsonNode(document.dump()) : document}}};
  };
  // Null, so no sessions reply is scripted for the cases that are refused before the sessions
  // matter.
  const JsonNode none;
  // "0x10000000000000001" is 2^64 + 1 and would turn into 1 if it were cut to 64 bits, the very
  // chain of the request; it must count as unreadable instead. A missing domain, or a domain
  // without a chain, leaves nothing to compare and passes, whereas a domain of the wrong type is
  // refused. The legacy list has no domain either, so it passes as well.
  const SessionCase cases[] = {
      {"a transaction's own chain in hexadecimal", onChain1(send("0x1")), session, true},
      {"... another", onChain1(send("0xa")), none, false},
      {"... in decimal", onChain1(send("1")), session, true},
      {"... another in decimal", onChain1(send("10")), none, false},
      {"... as a number", onChain1(send(1)), session, true},
      {"... another as a number", onChain1(send(10)), none, false},
      {"... without one", onChain1(send("none")), session, true},
      {"... unreadable: no digit", onChain1(send("0x")), none, false},
      {"... unreadable: not hexadecimal", onChain1(send("0xzz")), none, false},
      {"... unreadable: negative", onChain1(send(-1)), none, false},
      {"... unreadable: a fraction", onChain1(send(1.5)), none, false},
      {"... unreadable: beyond 64 bits", onChain1(send("0x10000000000000001")), none, false},
      {"... unreadable: not a number", onChain1(send(JsonNode::array({1}))), none, false},
      {"typed data of the chain", onChain1(typed({{"chainId", 1}}, false)), session, true},
      {"typed data of another chain", onChain1(typed({{"chainId", 10}}, false)), none, false},
      {"... in hexadecimal", onChain1(typed({{"chainId", "0xa"}}, false)), none, false},
      {"typed data as text of the chain", onChain1(typed({{"chainId", "1"}}, true)), session, true},
      {"typed data as text of another chain", onChain1(typed({{"chainId", 10}}, true)), none,
       false},
      {"typed data as text that is not JSON",
       onChain1({{"method", "eth_signTypedData_v4"}, {"params", {a, "{"}}}), none, false},
      {"typed data without a domain", onChain1(typed(nullptr, true)), session, true},
      {"a domain without a chain", onChain1(typed({{"name", "d"}}, false)), session, true},
      {"a domain that is not an object", onChain1(typed(5, false)), none, false},
      {"legacy typed data, a list",
       onChain1({{"method", "eth_signTypedData"}, {"params", {a, "[]"}}}), session, true},
      {"an own chain without the request's", send("0xa").dump(), session, true},
      {"an unreadable one without the request's", send("0x").dump(), none, false},
      {"a method that is not a text",
       JsonNode{{"method", {"personal_sign"}}, {"params", {"0x68", b}}}.dump(), none, false},
      {"a method that is a number", JsonNode{{"method", 5}, {"params", {"0x68", b}}}.dump(), none,
       false},
      {"a method that is null", JsonNode{{"method", nullptr}}.dump(), none, false},
      {"WalletConnect's form, a method that is not a text",
       onChain1({{"method", {"personal_sign"}}, {"params", {"0x68", b}}}), none, false},
  };
  checkSessionRequests(cases);
}

// The same for a dApp connected directly: it signs and sends only for the account it shares.
TEST_F(ConnectorControllerTest, ADappSignsAndSendsOnlyForItsSharedAccount) {
  const std::string a = "0xAbC0000000000000000000000000000000000001";
  // Two dApps with different clients and accounts, so that a url from one combined with the
  // clientId of the other can be tried: both have to match the same entry.
  const JsonNode dapps = JsonNode::array(
      {JsonNode{{"url", "https://d.invalid"}, {"clientId", "c1"}, {"sharedAccount", a}},
       JsonNode{{"url", "https://e.invalid"}, {"clientId", "c2"}, {"sharedAccount", "0xe"}}});
  struct Case {
    const char* what;
    bool sign;
    // One field serves both kinds: for a signature it is the signer's address, for a transaction
    // the complete argument text whose "from" is checked.
    std::string url, clientId, account;  // the signer, or the transaction's arguments
    bool passes;
  };
  const Case cases[] = {
      {"a signature for the shared account", true, "https://d.invalid", "c1", a, true},
      {"in another letter case", true, "https://d.invalid", "c1", global::asciiLower(a), true},
      {"for another account", true, "https://d.invalid", "c1", "0xe", false},
      {"for no account", true, "https://d.invalid", "c1", "", false},
      {"by a dApp without permission", true, "https://x.invalid", "c1", a, false},
      {"by the dApp of another client", true, "https://d.invalid", "c2", a, false},
      {"a transaction from the shared account", false, "https://d.invalid", "c1",
       JsonNode{{"from", a}, {"to", "0x1"}}.dump(), true},
      {"a transaction from another account", false, "https://d.invalid", "c1",
       JsonNode{{"from", "0xe"}}.dump(), false},
      {"arguments that are not JSON", false, "https://d.invalid", "c1", "{from", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clearLines();
    mark();
    // Scripted anew for each case, since every signature or transaction asks for the permitted
    // dApps once and uses up one reply.
    permitted(dapps);
    if (c.sign) {
      auto s = std::make_shared<sig::ConnectorSignSignal>();
      s->url = c.url;
      s->clientId = c.clientId;
      s->requestId = "9";
      s->address = c.account;
      s->signMethod = "personal_sign";
      signal("connector.Sign", s);
    } else {
      auto s = std::make_shared<sig::ConnectorSendTransactionSignal>();
      s->url = c.url;
      s->clientId = c.clientId;
      s->requestId = "9";
      s->chainId = 1;
      s->txArgs = c.account;
      signal("connector.sendTransaction", s);
    }
    const std::string qml = c.sign ? "sign" : "sendTransaction";
    const std::string refusal =
        c.sign ? "connector_signRejected" : "connector_sendTransactionRejected";
    EXPECT_EQ(emits(qml).size(), c.passes ? 1u : 0u);
    // Exactly one of the two happens: the request goes to QML or it is refused to the backend. No
    // task result is delivered first, so the refusal has already been sent when the signal
    // returns.
    EXPECT_EQ(paramsOf(refusal).size(), c.passes ? 0u : 1u);
    if (!c.passes) {
      // The refusal names only the request id; the dApp and the account are not repeated in it.
      EXPECT_EQ(paramsOf(refusal)[0], JsonNode::parse(R"([{"requestId":"9"}])"));
      EXPECT_TRUE(linesOf(*controller).empty());
    }
  }
}

TEST_F(ConnectorControllerTest, ApprovedChainsMustReadAsAnArray) {
  // The last argument is the chain list as text. It cannot be read here, so the backend is not
  // called, but QML is still told that the approval has ended.
  controller->approveWCSession("p", "0xa", "u", "n", "i", "");
  deliverTaskResults();
  EXPECT_TRUE(paramsOf("connector_approveWCSession").empty());
  const auto done = emits("wcApproveSessionDone");
  ASSERT_EQ(done.size(), 1u);
  EXPECT_TRUE(done[0].starts_with("wcApproveSessionDone(p, , ")) << done[0];
  // Rules out an empty error text: the prefix check alone would also accept an answer that gives
  // no reason.
  EXPECT_NE(done[0], "wcApproveSessionDone(p, , )");
  controller->approveWCSession("p", "0xa", "u", "n", "i", "[1, 10]");
  deliverTaskResults();
  // The text "[1, 10]" arrives as a real array of numbers, at position 5 of the call.
  EXPECT_EQ(paramsOf("connector_approveWCSession")[0][5], JsonNode::array({1, 10}));
}

TEST_F(ConnectorControllerTest, ADisconnectAnswerTakesItsUrlAndIsForgotten) {
  controller->disconnectWCSession("no-such-topic", "https://d.invalid");
  // The url is remembered under the request id until the answer comes, because the answer brings
  // only the topic and the signal needs both.
  ASSERT_EQ(controller->pendingDisconnectUrls().size(), 1u);
  deliverTaskResults();
  const auto done = emits("wcDisconnectSessionDone");
  ASSERT_EQ(done.size(), 1u);
  EXPECT_TRUE(done[0].starts_with("wcDisconnectSessionDone(no-such-topic, https://d.invalid, "))
      << done[0];
  EXPECT_TRUE(controller->pendingDisconnectUrls().empty());
  // No disconnect with this id is pending, so the signal still goes out, with the url left empty.
  emitResult("WCDisconnectSessionResult", "disconnect-99", R"({"topic":"t","error":""})");
  EXPECT_EQ(emits("wcDisconnectSessionDone").back(), "wcDisconnectSessionDone(t, , )");
  // A payload that is not JSON is logged, and its pending entry goes all the same.
  controller->disconnectWCSession("t", "u");
  // This was the second numbered request of this controller, hence "disconnect-2". The broken
  // payload is put on the bus by hand in place of the backend's own answer.
  emitResult("WCDisconnectSessionResult", "disconnect-2", "{");
  EXPECT_TRUE(controller->pendingDisconnectUrls().empty());
  EXPECT_EQ(errorLines("error processing SIGNAL_WC_DISCONNECT_SESSION_RESULT").size(), 1u);
  // "yes" is a text and not a boolean, so it does not count as success and the pairing is reported
  // as failed.
  emitResult("WCPairResult", "pair-9", R"({"ok":"yes","error":""})");
  EXPECT_EQ(emits("wcPairWalletConnectDone").back(), "wcPairWalletConnectDone(false, )");
  emitResult("WCPairResult", "pair-9", "[");
  EXPECT_EQ(errorLines("error processing SIGNAL_WC_PAIR_RESULT").size(), 1u);
}

}  // namespace
}  // namespace wallet_section_test

namespace wallet_section_test {
namespace {

using test_support::FakeValue;
using DAppSection = WalletSectionTest;
using services::testing::fake;

TEST_F(DAppSection, TheSectionHandsTheDAppObjectsToQmlAndListensOnceLoaded) {
  // build() only constructs the section; load() is left to the test, so that the time between the
  // two can be observed.
  auto& wallet = build();
  const auto* view = wallet.view().vptr();
  // Compares addresses: QML must get the section's own controller objects, since signals emitted
  // on any other object would not reach it.
  EXPECT_EQ(fake().callSlot(view, "getDappsConnectorController"),
            FakeValue(static_cast<const void*>(wallet.dappsConnectorController().vptr())));
  EXPECT_EQ(fake().callSlot(view, "getWalletConnectController"),
            FakeValue(static_cast<const void*>(wallet.walletConnectController().vptr())));
  auto granted = std::make_shared<backend::signals::ConnectorDAppPermissionGrantedSignal>();
  bus->emit("signal:connector.dAppPermissionGranted", granted);
  // Before load() the controllers exist and can be handed out, but they are not yet listening on
  // the bus.
  EXPECT_TRUE(emitsNamed(wallet.dappsConnectorController(), "connected").empty());
  section->load();
  bus->emit("signal:connector.dAppPermissionGranted", granted);
  EXPECT_EQ(emitsNamed(wallet.dappsConnectorController(), "connected").size(), 1u);
  auto estimate = std::make_shared<services::wallet_connect::EstimatedTimeArgs>();
  estimate->topic = "t";
  bus->emit("estimatedTimeResponse", estimate);
  EXPECT_EQ(emitsNamed(wallet.walletConnectController(), "estimatedTimeResponse"),
            Strings{"estimatedTimeResponse(t, 0)"});
  // Once the section is gone, nothing of it listens.
  section->release();
  // From here on `wallet` and `view` refer to a destroyed object and must not be used.
  section.reset();
  // No expectation follows: a listener left behind would be called on a destroyed object, so the
  // test is passed by getting through both events.
  bus->emit("signal:connector.dAppPermissionGranted", granted);
  bus->emit("estimatedTimeResponse", estimate);
}

}  // namespace
}  // namespace wallet_section_test
