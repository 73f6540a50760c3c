// The connector service against the stand-in backend over the fake bridge: the relay's checks
// and answers, the reports and lists, the forwarding of the connector's signals, and the
// WalletConnect operations through their tasks, slots and result events.
#include <gtest/gtest.h>

#include "libmirvok.h"
#include "libmirvok_dapp_hooks.h"
#include "service_fixture.h"
#include "services/connector/service.h"

namespace services::connector {
namespace {

// WalletConnect pairing URIs of the published form.
constexpr const char* kPairingUri =
    "wc:7f6e5d4c3b2a19087f6e5d4c3b2a19087f6e5d4c3b2a19087f6e5d4c3b2a1908@2?"
    "relay-protocol=irn&symKey=587d5484ce2a2a6ee3ba1962fdd7e8588e06200c46823bd18fbd67def96ad303";
// Differs from kPairingUri in the part before the @ only, which lets a test pair a second time.
constexpr const char* kOtherPairingUri =
    "wc:0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef@2?"
    "relay-protocol=irn&symKey=587d5484ce2a2a6ee3ba1962fdd7e8588e06200c46823bd18fbd67def96ad303";

using core::json::JsonNode;
using services::testing::ServiceTest;
using Strings = std::vector<std::string>;
namespace sig = backend::signals;

// The reader is strict: it throws on whatever is not an array of unsigned integers, which is what
// lets an approval with unreadable chains stop before the backend is called.
TEST(DecodeChainIds, ReadsAnArrayOfUnsignedIntegers) {
  EXPECT_EQ(decodeChainIds("[1, 10]"), (std::vector<std::uint64_t>{1, 10}));
  // The largest 64-bit value has to come through exactly; a signed integer or a double on the way
  // would change it.
  EXPECT_EQ(decodeChainIds("[18446744073709551615]"),
            (std::vector<std::uint64_t>{18446744073709551615ULL}));
  EXPECT_TRUE(decodeChainIds("[]").empty());
  // Neither null nor a bare number passes for a list, and a number in quotes or with a fraction is
  // not converted.
  const std::pair<const char*, const char*> failures[] = {{"null", "'[' expected"},
                                                          {"1", "'[' expected"},
                                                          {"[\"1\"]", "number expected"},
                                                          {"[1.5]", "invalid integer value"}};
  for (const auto& [text, message] : failures) {
    try {
      decodeChainIds(text);
      // Reached only if nothing was thrown, so a text that is accepted by mistake does not go
      // unnoticed.
      ADD_FAILURE() << text;
    } catch (const std::exception& error) {
      EXPECT_NE(std::string(error.what()).find(message), std::string::npos)
          << text << ": " << error.what();
    }
  }
  // For these the kind of error is left open: an empty text, a negative number and an array that
  // is cut off only have to throw.
  for (const char* text : {"", "[-1]", "[1"}) EXPECT_ANY_THROW(decodeChainIds(text)) << text;
}

// Runs a service on the fixture's bus and worker pool after a login. An asynchronous operation
// queues a task, deliverTaskResults() brings its result back to the service's slot, and the event
// that the slot emits is found in `events` as a name with its args.
class ConnectorService : public ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    // The class is declared before newService() makes an object of it.
    declare(Service::staticClassInfo());
    configure();
    logIn();
    service = newService(bus, pool);
    service->init();
    // Tests see the events named here, so a new event of the service has to be added before a test
    // can expect it, or rely on its absence.
    record({"ConnectorSendRequestAccounts", "ConnectorSendTransaction",
            "ConnectorGrantDAppPermission", "ConnectorRevokeDAppPermission", "ConnectorSign",
            "ConnectorDAppChainIdSwitched", "ConnectorAccountChanged", "ConnectorCallRPCResult",
            "WCPairResult", "WCApproveSessionResult", "WCRejectSessionResult",
            "WCSessionRequestAnswerResult", "WCEmitEventResult", "WCGetActiveSessionsResult",
            "WCDisconnectSessionResult", "WCSessionProposal", "WCSessionRequest",
            "WCSessionDelete"});
    // Leaves the calls made by the login out of methods() and paramsOf(), so a test can claim that
    // no call was made.
    mark();
  }
  void TearDown() override {
    // Released while the bus and the pool of the base fixture still exist.
    service->release();
    ServiceTest::TearDown();
  }
  // The answer of the last WalletConnect result.
  JsonNode lastPayload() const {
    // Needs at least one recorded event. If the last one is not a WalletConnect result, a null
    // node comes back instead of a crash, and the comparison in the test fails.
    const auto args = std::dynamic_pointer_cast<WCResultArgs>(events.back().second);
    return args ? JsonNode::parse(args->payload) : JsonNode();
  }
  // Pairs the test dApp and approves its proposal; gives the new session's topic.
  std::string approvedSession() {
    // Pairing only leads to a proposal. Its id arrives in a backend signal, not in the pairing's
    // answer, so the signals are searched for it before the approval can be sent.
    service->pairWalletConnectAsync("pair", kPairingUri);
    deliverTaskResults();
    std::string proposalId;
    for (const auto& signal : signals())
      if (signal["type"] == "connector.wcSessionProposal")
        proposalId = signal["event"]["requestId"].get<std::string>();
    service->approveWCSessionAsync("approve", proposalId, "0xa", "https://test-dapp.invalid",
                                   "Test dApp", "", "[1]");
    deliverTaskResults();
    // The session is JSON text inside the JSON payload, so it is parsed a second time.
    const JsonNode session = JsonNode::parse(lastPayload()["sessionJson"].get<std::string>());
    return session["topic"].get<std::string>();
  }
  template <class Record>
  void emitSignal(std::string_view type, std::shared_ptr<Record> record) {
    // The service listens for backend signals under their type with this prefix; the record goes
    // out as a typed pointer, without passing through JSON.
    bus->emit("signal:" + std::string(type), std::move(record));
  }

  std::shared_ptr<Service> service;
};

// Refused, and answered at once with the reason, so that the dApp's call does not wait forever.
TEST_F(ConnectorService, TheRelayRefusesTextThatIsNotJsonOrTooLarge) {
  service->connectorCallRPC(7, "{not json");
  const auto lines = errorLines("connectorCallRPC: invalid JSON message");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("requestId=7"), std::string::npos);
  // This preview contains a space and is logged in quotes. The next one has none and appears bare,
  // which the count of its characters depends on.
  EXPECT_NE(lines[0].find(R"(messagePreview="{not json")"), std::string::npos) << lines[0];
  const std::string long300(300, 'x');
  service->connectorCallRPC(8, long300);
  const std::string preview = errorLines("requestId=8").at(0);
  // The 15 is the length of "messagePreview=", so start is the first character of the preview
  // itself.
  const auto start = preview.find("messagePreview=") + 15;
  // Of the 300 characters sent, 201 are shown: a long message is cut in the log.
  EXPECT_EQ(preview.find_first_not_of('x', start) - start, 201u);
  // An empty text is not skipped but treated as invalid JSON, and it gets its answer like the
  // others.
  service->connectorCallRPC(9, "");
  // Valid JSON that is 8 characters over the limit, 6 before the filling and 2 after it, so its
  // size is the only ground for refusing it.
  service->connectorCallRPC(10, "{\"a\":\"" + std::string(kMaxRelayedMessage, 'y') + "\"}");
  EXPECT_EQ(errorLines("connectorCallRPC: message too large").size(), 1u);
  // The four refusals are made before the backend is called, and their events are there without
  // deliverTaskResults().
  EXPECT_TRUE(methods().empty());
  ASSERT_EQ(eventNames(), (Strings(4, "ConnectorCallRPCResult")));
  const std::pair<std::int64_t, const char*> answers[] = {{7, "invalid JSON message"},
                                                          {8, "invalid JSON message"},
                                                          {9, "invalid JSON message"},
                                                          {10, "message too large"}};
  // The answers come in the order of the calls, each with the id of its own request both in the
  // args and in the payload.
  for (std::size_t i = 0; i < std::size(answers); ++i) {
    const auto args = std::dynamic_pointer_cast<ConnectorCallRPCResultArgs>(events[i].second);
    EXPECT_EQ(args->requestId, answers[i].first);
    EXPECT_EQ(JsonNode::parse(args->payload),
              (JsonNode{{"requestId", answers[i].first}, {"error", answers[i].second}}));
  }
}

TEST_F(ConnectorService, TheRelaySendsTheMessageAsTextAndAnswersWithItsId) {
  service->connectorCallRPC(7, R"({"url":"https://d.invalid","method":"eth_chainId","id":1})");
  deliverTaskResults();
  // The message travels as one text parameter, exactly as it was given, and not as a nested
  // object.
  EXPECT_EQ(paramsOf("connector_callRPC")[0],
            JsonNode::array({R"({"url":"https://d.invalid","method":"eth_chainId","id":1})"}));
  ASSERT_EQ(eventNames(), Strings{"ConnectorCallRPCResult"});
  const auto args = std::dynamic_pointer_cast<ConnectorCallRPCResultArgs>(events.back().second);
  // This is the id given to connectorCallRPC, not the "id":1 inside the message.
  EXPECT_EQ(args->requestId, 7);
  // A dApp without permission is refused by the backend: the failure answer.
  const JsonNode answer = JsonNode::parse(args->payload);
  // A failure answer consists of the id and the error and nothing else.
  EXPECT_EQ(answer.size(), 2u);
  EXPECT_EQ(answer["requestId"], 7);
  EXPECT_NE(answer["error"].get<std::string>().find("dApp not permitted"), std::string::npos);
  // An answer without an id arrives with 0; one that is not JSON is dropped.
  service->onConnectorCallRPCResolved(R"({"error":""})");
  EXPECT_EQ(std::dynamic_pointer_cast<ConnectorCallRPCResultArgs>(events.back().second)->requestId,
            0);
  service->onConnectorCallRPCResolved("nope");
  // The refused call gave the first event and the answer without an id the second; "nope" added
  // none.
  EXPECT_EQ(events.size(), 2u);
  EXPECT_EQ(errorLines("onConnectorCallRPCResolved failed").size(), 1u);
}

TEST_F(ConnectorService, ReportsSendTheirObjectsAndTellWhetherTheBackendTookThem) {
  // No dApp has been permitted yet, so the backend refuses. The arguments are url, client id and
  // account; three different letters would show up a mix-up in the object below.
  EXPECT_TRUE(service->changeAccount("U", "C", "A") == false);
  // Comparing the dumped text fixes the names and the order of the members as well as their
  // values.
  EXPECT_EQ(paramsOf("connector_changeAccount")[0].dump(),
            R"([{"url":"U","account":"A","clientID":"C"}])");
  EXPECT_EQ(errorLines("changeAccount failed").size(), 1u);
  EXPECT_FALSE(service->requestAccountsAcceptedFinishedRpc("r", "0xa", 10));
  EXPECT_EQ(paramsOf("connector_requestAccountsAccepted")[0].dump(),
            R"([{"requestId":"r","account":"0xa","chainId":10}])");
  // The backend call that carries the rejection is passed in as a function, and it receives the
  // request id only.
  EXPECT_FALSE(
      service->requestAccountsRejectedFinishedRpc("r", &backend::connectorRequestAccountsRejected));
  EXPECT_EQ(paramsOf("connector_requestAccountsRejected")[0].dump(), R"([{"requestId":"r"}])");
  EXPECT_EQ(errorLines("requestAccountsRejectedFinishedRpc failed: ").size(), 1u);
  // Having nothing to delete counts as success; the scripted error below shows the failing side of
  // the same call.
  EXPECT_TRUE(service->deleteEphemeralDAppsRpc());
  EXPECT_EQ(paramsOf("connector_deleteEphemeralDApps")[0], JsonNode::array());
  standin_script_error("connector_deleteEphemeralDApps", -32000, "busy");
  EXPECT_FALSE(service->deleteEphemeralDAppsRpc());
  EXPECT_EQ(errorLines("deleteEphemeralDAppsRpc failed: ").size(), 1u);
  EXPECT_FALSE(service->recallDAppPermissionFinishedRpc("U", "C"));
  // This call takes its parameters by position, url first and client id second, and not as one
  // object like the reports above.
  EXPECT_EQ(paramsOf("connector_recallDAppPermissionV2")[0], JsonNode::array({"U", "C"}));
}

TEST_F(ConnectorService, AnAcceptedAccountsRequestPermitsTheDApp) {
  // Stands for a dApp asking for accounts. The id is positive when the request was filed, and the
  // answer has to quote it as text.
  const auto id = standin_dapp_request(
      "accounts", R"({"url":"https://d.invalid","name":"D","iconUrl":"i","clientId":"c1"})");
  ASSERT_GT(id, 0);
  // Asking alone does not put the dApp on the list; only the accepted request does.
  EXPECT_EQ(service->getDApps(), "[]");
  EXPECT_TRUE(service->requestAccountsAcceptedFinishedRpc(std::to_string(id), "0xa", 10));
  // A request is answered once.
  EXPECT_FALSE(service->requestAccountsAcceptedFinishedRpc(std::to_string(id), "0xa", 10));
  const JsonNode dapps = JsonNode::parse(service->getDApps());
  ASSERT_EQ(dapps.size(), 1u);
  EXPECT_EQ(dapps[0]["sharedAccount"], "0xa");
  // With a single dApp permitted, the list filtered by its client id equals the whole list.
  EXPECT_EQ(service->getDAppsByClientId("c1"), core::json::compactText(dapps));
  EXPECT_EQ(service->getDAppsByClientId("c2"), "[]");
  // The same call fails in the test above, where no dApp is permitted; here the url and the client
  // id match one that is.
  EXPECT_TRUE(service->changeAccount("https://d.invalid", "c1", "0xb"));
  EXPECT_TRUE(service->recallDAppPermissionFinishedRpc("https://d.invalid", "c1"));
  EXPECT_EQ(service->getDApps(), "[]");
}

TEST_F(ConnectorService, ListsAreEmptyForNullAndFailures) {
  // A list that cannot be fetched looks like an empty one to the caller; the log line is the only
  // sign of the failure.
  standin_script_error("connector_getPermittedDAppsList", -32000, "down");
  EXPECT_EQ(service->getDApps(), "[]");
  EXPECT_EQ(errorLines("getDApps failed: ").size(), 1u);
  standin_script_reply("connector_getPermittedDAppsList",
                       R"({"jsonrpc":"2.0","id":1,"result":[{"clientId":"c","url":"1"},)"
                       R"({"url":"2"},{"clientId":"d","url":"3"},{"clientId":5,"url":"4"}]})");
  // Of the four entries only the first matches: the second has no clientId, the third has another,
  // and the fourth has a number.
  EXPECT_EQ(service->getDAppsByClientId("c"), R"([{"clientId":"c","url":"1"}])");
  standin_script_reply("connector_getPermittedDAppsList",
                       R"({"jsonrpc":"2.0","id":1,"result":[{"clientId":5,"url":"4"}]})");
  // A clientId that is not text is read as empty, so asking for the empty id finds this dApp, and
  // its 5 is given back unchanged.
  EXPECT_EQ(service->getDAppsByClientId(""), R"([{"clientId":5,"url":"4"}])");
  // An element that is not a dApp is skipped; the others are kept.
  standin_script_reply("connector_getPermittedDAppsList",
                       R"({"jsonrpc":"2.0","id":1,"result":[1,{"clientId":"c","url":"1"}]})");
  EXPECT_EQ(service->getDAppsByClientId("c"), R"([{"clientId":"c","url":"1"}])");
  EXPECT_EQ(errorLines("getDAppsByClientId: unreadable dApp skipped").size(), 1u);
  standin_script_reply("connector_getPermittedDAppsList",
                       R"({"jsonrpc":"2.0","id":1,"result":{"clientId":"c"}})");
  // An object in place of the array is a failure of the whole reply, unlike a single bad element,
  // which costs only itself.
  EXPECT_EQ(service->getDAppsByClientId("c"), "[]");
  EXPECT_EQ(errorLines("getDAppsByClientId failed: ").size(), 1u);
}

TEST_F(ConnectorService, SignalsPassOnOnlyOnceAUserIsSet) {
  auto transaction = std::make_shared<sig::ConnectorSendTransactionSignal>();
  transaction->requestId = "1";
  transaction->chainId = 10;
  transaction->txArgs = R"({"from":"0xa"})";
  // No handler is set yet, so this signal and the two after it must leave neither an event nor a
  // log line.
  emitSignal("connector.sendTransaction", transaction);
  emitSignal("connector.dAppPermissionGranted",
             std::make_shared<sig::ConnectorDAppPermissionGrantedSignal>());
  emitSignal("connector.wcSessionProposal",
             std::make_shared<sig::ConnectorWCSessionProposalSignal>());
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(consoleLinesWith("connector").empty());
  // Having a handler is what opens the way, even one that does nothing.
  service->eventHandler = [] {};
  emitSignal("connector.sendTransaction", transaction);
  emitSignal("connector.dAppPermissionGranted",
             std::make_shared<sig::ConnectorDAppPermissionGrantedSignal>());
  // Exactly the two signals emitted since then: the earlier ones were dropped and not kept for
  // later.
  ASSERT_EQ(eventNames(), (Strings{"ConnectorSendTransaction", "ConnectorGrantDAppPermission"}));
  // The same pointer is passed on, so a subscriber shares the signal's record and does not get a
  // copy.
  EXPECT_EQ(events[0].second, transaction);
  // Request signals need their id.
  emitSignal("connector.Sign", std::make_shared<sig::ConnectorSignSignal>());
  emitSignal("connector.sendRequestAccounts",
             std::make_shared<sig::ConnectorSendRequestAccountsSignal>());
  // Still the two from before, since both requests came with an empty id. No answer could be
  // matched to such a request.
  EXPECT_EQ(events.size(), 2u);
  EXPECT_EQ(linesAt("DBG", "ConnectorSign received").size(), 1u);
  // The log names the length of the id, here 0.
  EXPECT_NE(linesAt("DBG", "ConnectorSign received")[0].find("requestIdLen=0"), std::string::npos);
  EXPECT_EQ(errorLines("ConnectorSignSignal failed, requestId is empty").size(), 1u);
  EXPECT_EQ(errorLines("ConnectorSendRequestAccountsSignal failed, requestId is empty").size(), 1u);
}

TEST_F(ConnectorService, AFailingSubscriberOfASwitchIsLoggedAndSwallowed) {
  service->eventHandler = [] {};
  // The subscriber throws while the service is emitting, so the exception passes back through the
  // service's own signal handler.
  bus->on("ConnectorAccountChanged", backend::newUuid(), lifetime,
          [](const backend::ArgsPtr&) { throw core::ValueError("subscriber broke"); });
  // If the service let the exception through, it would come out of this call and end the test.
  emitSignal("connector.dAppAccountChanged",
             std::make_shared<sig::ConnectorDAppAccountChangedSignal>());
  const auto lines = errorLines("failed to process ConnectorAccountChanged");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("subscriber broke"), std::string::npos);
  EXPECT_NE(lines[0].find("exceptionName=ValueError"), std::string::npos);
}

TEST_F(ConnectorService, APairingProposesTheTestDAppAndAnswersOk) {
  // The first argument is the caller's own id. It comes back in the answer but is not sent to the
  // backend, whose only parameter is the URI.
  service->pairWalletConnectAsync("pair-1", kPairingUri);
  deliverTaskResults();
  EXPECT_EQ(paramsOf("connector_pairWalletConnect")[0], JsonNode::array({kPairingUri}));
  ASSERT_EQ(eventNames().back(), "WCPairResult");
  EXPECT_EQ(std::dynamic_pointer_cast<WCResultArgs>(events.back().second)->requestId, "pair-1");
  // The payload is compared as text, so the order of its members is part of what is checked.
  EXPECT_EQ(lastPayload().dump(), R"({"requestId":"pair-1","ok":true,"error":""})");
  // The pairing's answer says only that it worked; the proposal itself comes as a separate signal.
  const auto sent = signals();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["type"], "connector.wcSessionProposal");
  EXPECT_NE(sent[0]["event"]["proposal"].get<std::string>().find("Test dApp"), std::string::npos);
  // A URI that is not WalletConnect's fails with the backend's message.
  service->pairWalletConnectAsync("pair-2", "https://x.invalid");
  deliverTaskResults();
  // A failed task answers through the same event with ok set to false, so the caller hears of it
  // either way.
  EXPECT_FALSE(lastPayload()["ok"].get<bool>());
  EXPECT_NE(lastPayload()["error"].get<std::string>().find("invalid WalletConnect URI"),
            std::string::npos);
  EXPECT_EQ(errorLines("pairWalletConnectTask failed").size(), 1u);
}

TEST_F(ConnectorService, ApprovedChainsGoAsIntegersAndUnreadableOnesMakeNoCall) {
  const std::string topic = approvedSession();
  EXPECT_EQ(topic.size(), 64u);
  // The sixth parameter holds the chains: the text "[1]" has become an array of integers.
  EXPECT_EQ(paramsOf("connector_approveWCSession")[0][5], JsonNode::array({1}));
  mark();
  service->pairWalletConnectAsync("pair", kOtherPairingUri);
  deliverTaskResults();
  // Only the parameters of this call are checked, not whether the backend accepted it.
  service->approveWCSessionAsync("approve", "2", "0xa", "u", "n", "i", "[1, 10]");
  deliverTaskResults();
  EXPECT_EQ(paramsOf("connector_approveWCSession")[0][5], JsonNode::array({1, 10}));
  for (const char* chains : {"", "null", "[-1]", "[1.5]"}) {
    // Without a new mark the approvals made above would still be listed, and methods() could not
    // be empty.
    mark();
    service->approveWCSessionAsync("approve-x", "3", "0xa", "u", "n", "i", chains);
    deliverTaskResults();
    // The chains are read before the backend is called, so a text that cannot be read costs no
    // call but is still answered.
    EXPECT_TRUE(methods().empty()) << chains;
    EXPECT_EQ(lastPayload()["ok"], false) << chains;
    // The answer keeps its sessionJson member, as an empty text, so a reader finds the same shape
    // after a failure.
    EXPECT_EQ(lastPayload()["sessionJson"], "") << chains;
    EXPECT_FALSE(lastPayload()["error"].get<std::string>().empty()) << chains;
  }
}

TEST_F(ConnectorService, SessionRequestsAreAnsweredOnceAndRefusedWithTheUsersCode) {
  const std::string topic = approvedSession();
  // Two requests in one session: the first is used up by the rejection, and the second shows that
  // it stays open.
  const auto first = standin_wc_session_request(topic.c_str(), R"({"method":"personal_sign"})");
  const auto second = standin_wc_session_request(topic.c_str(), R"({"method":"personal_sign"})");
  ASSERT_GT(first, 0);
  // An id of 0 means that nothing was filed, here because no session has this topic.
  EXPECT_EQ(standin_wc_session_request("no-such-topic", "{}"), 0);
  // What the backend's reader takes is filed: a lone surrogate escape too; what is not JSON is
  // not.
  for (const char* text :
       {R"({"x":"\ud800"})", R"({"x":"a\udc00\ud800\u0041"})", R"({"x":"\ud83d\ude00"})"})
    EXPECT_GT(standin_wc_session_request(topic.c_str(), text), 0) << text;
  // The first text lacks its closing quote and brace, the second has the escape outside a string,
  // and the third is a bare word.
  for (const char* text : {R"({"x":"\ud800)", R"({"x":\ud800})", "personal_sign"})
    EXPECT_EQ(standin_wc_session_request(topic.c_str(), text), 0) << text;
  service->rejectWCSessionRequestAsync("reject", topic, std::to_string(first));
  deliverTaskResults();
  // The caller gives only the topic and the request id; the service adds the code 5000 and the
  // reason.
  EXPECT_EQ(paramsOf("connector_rejectWCSessionRequest")[0],
            JsonNode::array({topic, std::to_string(first), 5000, "User rejected"}));
  EXPECT_EQ(eventNames().back(), "WCSessionRequestAnswerResult");
  // Two ids come back: the caller's own as requestId and the dApp's as sessionRequestId. accept
  // tells which answer was given, ok whether the backend took it.
  EXPECT_EQ(lastPayload().dump(), R"({"requestId":"reject","topic":")" + topic +
                                      R"(","sessionRequestId":")" + std::to_string(first) +
                                      R"(","accept":false,"ok":true,"error":""})");
  // The first request has been rejected already, so this approval fails: accept is true for what
  // was tried, and ok is false.
  service->approveWCSessionRequestAsync("approve", topic, std::to_string(first), "0xsig");
  deliverTaskResults();
  EXPECT_EQ(lastPayload()["accept"], true);
  EXPECT_EQ(lastPayload()["ok"], false);
  // The second request has not been answered yet, so the same call succeeds for it.
  service->approveWCSessionRequestAsync("approve", topic, std::to_string(second), "0xsig");
  deliverTaskResults();
  EXPECT_EQ(lastPayload()["ok"], true);
}

TEST_F(ConnectorService, ActiveSessionsAreListedAndADisconnectEndsThem) {
  // Without sessions the list is the text "[]" and the answer is still ok, so having none is not
  // an error.
  service->getWCActiveSessionsAsync("get-1", 0);
  deliverTaskResults();
  EXPECT_EQ(
      lastPayload().dump(),
      R"({"requestId":"get-1","validAtTimestamp":0,"sessionsJson":"[]","ok":true,"error":""})");
  const std::string topic = approvedSession();
  service->getWCActiveSessionsAsync("get-2", 0);
  deliverTaskResults();
  const JsonNode listed = JsonNode::parse(lastPayload()["sessionsJson"].get<std::string>());
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0]["topic"], topic);
  // Sessions end after their expiry.
  service->getWCActiveSessionsAsync("get-3", std::numeric_limits<std::int64_t>::max());
  deliverTaskResults();
  EXPECT_EQ(lastPayload()["sessionsJson"], "[]");
  // Takes away the signals so far, among them the pairing's proposal, so that only the one caused
  // by the disconnect is counted below.
  signals();
  service->emitWCSessionEventAsync("emit", topic, "chainChanged", "{}", "1");
  deliverTaskResults();
  EXPECT_EQ(lastPayload().dump(), R"({"requestId":"emit","topic":")" + topic +
                                      R"(","name":"chainChanged","ok":true,"error":""})");
  // The id "emit" stays with the service and its answer; the backend gets the topic, the name, the
  // data and the chain.
  EXPECT_EQ(paramsOf("connector_emitWCSessionEvent")[0],
            JsonNode::array({topic, "chainChanged", "{}", "1"}));
  service->disconnectWCSessionAsync("disconnect", topic);
  deliverTaskResults();
  EXPECT_EQ(lastPayload()["ok"], true);
  const auto sent = signals();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["type"], "connector.wcSessionDelete");
  EXPECT_EQ(sent[0]["event"]["dappUrl"], "https://test-dapp.invalid");
  // The topic is gone after the first disconnect, so a repeat is reported as a failure and not as
  // a silent success.
  service->disconnectWCSessionAsync("disconnect-again", topic);
  deliverTaskResults();
  EXPECT_EQ(lastPayload()["ok"], false);
}

TEST_F(ConnectorService, APostingFailureAnswersAtOnce) {
  // Without a pool no task can be queued. The second service shares the bus, so its events are
  // recorded just like those of the first.
  auto unpooled = newService(bus, nullptr);
  unpooled->getWCActiveSessionsAsync("get-1", 5);
  // The event is there without deliverTaskResults(): the failure is answered during the call
  // itself. Otherwise the caller would wait for a task that never ran.
  ASSERT_EQ(eventNames(), Strings{"WCGetActiveSessionsResult"});
  // The answer has the members of a successful one, with the timestamp given back and an empty
  // list, so readers need no special case.
  EXPECT_EQ(
      lastPayload().dump(),
      R"({"requestId":"get-1","validAtTimestamp":5,"sessionsJson":"[]","ok":false,"error":"no worker pool"})");
  EXPECT_EQ(errorLines("getWCActiveSessionsAsync failed to enqueue").size(), 1u);
  // The chains can be read here, so the missing pool is the only cause of the failure; the
  // proposal id comes back with the answer.
  unpooled->approveWCSessionAsync("approve-2", "p", "a", "u", "n", "i", "[1]");
  EXPECT_EQ(
      lastPayload().dump(),
      R"({"requestId":"approve-2","proposalId":"p","sessionJson":"","ok":false,"error":"no worker pool"})");
  // The relay answers its failure too, as its task would.
  unpooled->connectorCallRPC(3, "{}");
  // One event for each of the three calls made on this service.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(eventNames().back(), "ConnectorCallRPCResult");
  EXPECT_EQ(std::dynamic_pointer_cast<ConnectorCallRPCResultArgs>(events.back().second)->payload,
            R"({"requestId":3,"error":"no worker pool"})");
  EXPECT_EQ(errorLines("connectorCallRPC: starting async background task failed").size(), 1u);
  // TearDown releases only the fixture's own service, so this one is released here.
  unpooled->release();
}

TEST_F(ConnectorService, AResultThatIsNotJsonIsLoggedAndNotPassedOn) {
  // The slots are called directly with a result that is cut off and with an empty one. With no id
  // to read, there is no request that an answer could be given to.
  service->onPairWalletConnectResolved("{");
  service->onDisconnectWCSessionResolved("");
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(errorLines("onPairWalletConnectResolved failed").size(), 1u);
  EXPECT_EQ(errorLines("onDisconnectWCSessionResolved failed").size(), 1u);
  // A record's id is the answer's text id only.
  service->onRejectWCSessionResolved(R"({"requestId":5,"ok":true})");
  // The number 5 is not taken over as an id, so the args carry an empty one, while the payload is
  // passed on unchanged with its 5.
  EXPECT_EQ(std::dynamic_pointer_cast<WCResultArgs>(events.back().second)->requestId, "");
  EXPECT_EQ(std::dynamic_pointer_cast<WCResultArgs>(events.back().second)->payload,
            R"({"requestId":5,"ok":true})");
}

}  // namespace
}  // namespace services::connector
