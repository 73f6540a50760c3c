// dApp connections end to end: a new profile logged in through the controller over the real
// bridge offscreen and the stand-in. QML pairs a WalletConnect dApp, approves its session and
// lists it; signs the session's message request through the signing controller, approves the
// request and disconnects; then approves a dApp's connection request, finds it among the dApps
// and relays its chain-id call. A session and a dApp given one account sign only for it: a
// request naming another account, another chain, or written so that the client cannot read what
// QML would read, is refused to the dApp and never reaches QML; one naming the account in its
// checksummed form is signed for it; a relayed text that is not JSON is answered.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "backend/rpc.h"
#include "global/text_helpers.h"
#include "libmirvok_dapp_hooks.h"
#include "modules/main/module.h"
#include "services/general/service.h"
#include "services/wallet_account/service.h"
#include "support/client_fixture.h"

namespace {

using Lines = std::vector<std::string>;

constexpr const char* kPassword = "dapp-connections-road";
constexpr const char* kSignature =
    "0x11111111111111111111111111111111111111111111111111111111111111112222222222222222222222222"
    "2222222222222222222222222222222222222221b";

// QML answering each session request: it signs the message, or sends the transaction, of the
// call it reads (the top-level one when there is one, else "params"."request"), answers the
// signing request with the fixed signature and approves the request with the result.
constexpr const char* kSessionSigner = R"(import QtQml
QtObject {
  property Connections requests: Connections {
    target: walletSection.dappsConnectorController
    function onWcSessionRequest(topic, requestId, requestJson) {
      const request = JSON.parse(requestJson)
      const call = request.method ? request : request.params.request
      const chain = request.params.chainId ? parseInt(request.params.chainId.split(":")[1]) : 1
      const wc = walletSection.walletConnectController
      if (call.method === "personal_sign") {
        console.log("step request " + requestId + " personal_sign " + call.params[1])
        wc.signMessage(topic, requestId, call.params[1], "hello")
      } else {
        console.log("step request " + requestId + " " + call.method + " " + chain)
        wc.sendTransaction(topic, requestId, call.params[0].from, chain,
                           JSON.stringify(call.params[0]))
      }
    }
    function onWcSessionRequestAnswerDone(topic, requestId, accept, error) {
      console.log("step answered " + requestId + " " + accept + " [" + error + "]")
    }
  }
  property Connections signing: Connections {
    target: walletSection.walletConnectController
    function onSigningRequested(reason, keyUid, hash, path, address) {
      console.log("step signing " + address + " " + path)
      walletSection.walletConnectController.onSigningResult(reason, "SIGNATURE")
    }
    function onSigningResultReceived(topic, id, data) {
      console.log("step signed " + id + " " + (data.length > 0))
      walletSection.dappsConnectorController.approveWCSessionRequest(topic, id, data)
    }
  }
}
)";

using Json = nlohmann::ordered_json;

// A session request's calls: a message for `account`, a transaction from `from` (with a chain
// of its own when given), typed data for `account` whose domain names `chainId`; and
// WalletConnect's form of one, beside the request's chain.
Json sign(const std::string& account) {
  return Json{{"method", "personal_sign"}, {"params", {"0x68656c6c6f", account}}};
}
Json send(const std::string& from, const std::string& chainId = "") {
  Json transaction = {
      {"from", from}, {"to", "0x00000000000000000000000000000000000000bb"}, {"value", "0x1"}};
  if (!chainId.empty()) transaction["chainId"] = chainId;
  return Json{{"method", "eth_sendTransaction"}, {"params", Json::array({transaction})}};
}
Json typedData(const std::string& account, int chainId) {
  const Json document = {{"types",
                          {{"EIP712Domain", {{{"name", "chainId"}, {"type", "uint256"}}}},
                           {"Note", {{{"name", "text"}, {"type", "string"}}}}}},
                         {"primaryType", "Note"},
                         {"domain", {{"chainId", chainId}}},
                         {"message", {{"text", "hi"}}}};
  return Json{{"method", "eth_signTypedData_v4"}, {"params", {account, document.dump()}}};
}
Json onChain(const Json& call, const std::string& chain) {
  return Json{{"id", 1}, {"params", {{"request", call}, {"chainId", chain}}}};
}

class DappConnectionsRoad : public test_support::ClientTest {
 protected:
  test_support::QmlDocuments qmlDocuments() const override {
    return test_support::QmlDocuments::Test;
  }
  // The params of each call of a JSON-RPC method the stand-in was asked.
  std::vector<nlohmann::ordered_json> paramsOf(const std::string& method) {
    std::vector<nlohmann::ordered_json> out;
    for (const auto& call : standinCalls())
      if (call.value("method", "") == method)
        out.push_back(nlohmann::ordered_json::parse(call["args"][0].get<std::string>())["params"]);
    return out;
  }
  // A new profile, logged in, its main module loaded; its wallet account's address.
  std::string startWithAddress() {
    startClient();
    logInAndWaitFor(services::general::messengerStartedSignal, true, kPassword);
    EXPECT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));
    return walletAddress();
  }
  // A second wallet account of the profile's key pair, outside any session: its address.
  std::string addSecondAccount() {
    auto& wallet = *controller().walletAccountService();
    const auto keypairs = wallet.getKeypairs();
    if (keypairs.empty()) return {};
    const std::string path = "m/44'/60'/0'/0/1";
    const auto derived = backend::callPrivateRPC(
        "wallet_getDerivedAddresses",
        {global::hashPassword(kPassword), keypairs[0]->derivedFrom, {path}});
    const std::string address = derived.result[0]["address"];
    EXPECT_EQ(wallet.addWalletAccount(kPassword, true, "Second", address, path,
                                      derived.result[0]["public-key"].get<std::string>(),
                                      keypairs[0]->keyUid, "generated", "sky", "", false),
              "");
    EXPECT_TRUE(pumpUntil([&] { return wallet.getAccountByAddress(address) != nullptr; }));
    return address;
  }
  // A session paired and approved in QML for `address` on chain 1: its topic.
  std::string approvedSession(const std::string& address) {
    runWith(R"(import QtQml
QtObject {
  property Connections pairing: Connections {
    target: walletSection.dappsConnectorController
    function onWcSessionProposal(requestId, uri, proposal) {
      walletSection.dappsConnectorController.approveWCSession(requestId, "ACCOUNT",
          "https://test-dapp.invalid", "Test dApp", "", "[1]")
    }
    function onWcApproveSessionDone(proposalId, sessionJson, error) {
      console.log("road topic " + JSON.parse(sessionJson).topic)
    }
  }
  Component.onCompleted:
      walletSection.dappsConnectorController.pairWalletConnect(
          "wc:0a1b2c3d4e5f60718293a4b5c6d7e8f90a1b2c3d4e5f60718293a4b5c6d7e8f9@2?" +
          "relay-protocol=irn&symKey=1c2d3e4f5a6b7c8d9e0f1a2b3c4d5e6f7a8b9c0d1e2f3a4b5c6d7e8f9a0b1c2d")
}
)",
            address);
    const auto paired = waitForConsoleLines("road topic ");
    return paired.size() == 1 ? paired[0].substr(std::string("road topic ").size()) : "";
  }
  // Each request of the session reaches QML, is signed for `signer` (A's path) with the address
  // as the request wrote it, and is approved, one after the other.
  void expectSignedFor(const std::string& topic, const std::vector<std::string>& requests,
                       const std::string& signer) {
    const std::size_t before = consoleLinesFrom("step ").size();
    std::size_t lines = before;
    for (const auto& text : requests) {
      SCOPED_TRACE(text);
      const auto id = std::to_string(standin_wc_session_request(topic.c_str(), text.c_str()));
      lines += 4;
      const auto steps = waitForConsoleLines("step ", lines);
      ASSERT_EQ(steps.size(), lines);
      const Lines own(steps.end() - 4, steps.end());
      EXPECT_TRUE(own[0].starts_with("step request " + id + " ")) << own[0];
      EXPECT_EQ(Lines(own.begin() + 1, own.end()),
                (Lines{"step signing " + signer + " m/44'/60'/0'/0/0",
                       "step signed " + id + " true", "step answered " + id + " true []"}));
    }
  }
  std::string walletAddress() {
    for (const auto& account : controller().walletAccountService()->getWalletAccounts())
      if (account->isWallet) return account->address;
    return {};
  }
  // The document with the account's address in place of ACCOUNT and the fixed signature in
  // place of SIGNATURE.
  void runWith(std::string document, const std::string& address) {
    const std::pair<std::string, std::string> marks[] = {{"ACCOUNT", address},
                                                         {"SIGNATURE", kSignature}};
    for (const auto& [mark, text] : marks)
      for (auto at = document.find(mark); at != std::string::npos; at = document.find(mark))
        document.replace(at, mark.size(), text);
    runQml(document);
  }
};

TEST_F(DappConnectionsRoad, QmlPairsSignsAnswersAndConnectsADApp) {
  const std::string address = startWithAddress();
  ASSERT_FALSE(address.empty());

  runWith(R"(import QtQml
QtObject {
  property Connections pairing: Connections {
    target: walletSection.dappsConnectorController
    function onWcSessionProposal(requestId, uri, proposal) {
      console.log("road proposal " + JSON.parse(proposal).params.proposer.metadata.name)
      walletSection.dappsConnectorController.approveWCSession(requestId, "ACCOUNT",
          "https://test-dapp.invalid", "Test dApp", "", "[1]")
    }
    function onWcApproveSessionDone(proposalId, sessionJson, error) {
      console.log("road approved [" + error + "]")
      console.log("road topic " + JSON.parse(sessionJson).topic)
      walletSection.dappsConnectorController.getWCActiveSessions(0)
    }
    function onWcGetActiveSessionsDone(sessionsJson, error) {
      console.log("road sessions " + JSON.parse(sessionsJson).length + " [" + error + "]")
    }
  }
  Component.onCompleted:
      walletSection.dappsConnectorController.pairWalletConnect(
          "wc:7f6e5d4c3b2a19087f6e5d4c3b2a19087f6e5d4c3b2a19087f6e5d4c3b2a1908@2?" +
          "relay-protocol=irn&symKey=587d5484ce2a2a6ee3ba1962fdd7e8588e06200c46823bd18fbd67def96ad303")
}
)",
          address);
  const auto paired = waitForConsoleLines("road ", 4);
  ASSERT_EQ(paired.size(), 4u);
  EXPECT_EQ(paired[0], "road proposal Test dApp");
  EXPECT_EQ(paired[1], "road approved []");
  EXPECT_EQ(paired[3], "road sessions 1 []");
  const std::string topic = paired[2].substr(std::string("road topic ").size());
  ASSERT_EQ(topic.size(), 64u) << paired[2];

  runWith(R"(import QtQml
QtObject {
  property Connections requests: Connections {
    target: walletSection.dappsConnectorController
    function onWcSessionRequest(topic, requestId, requestJson) {
      console.log("step request " + JSON.parse(requestJson).method)
      walletSection.walletConnectController.signMessage(topic, requestId, "ACCOUNT", "hello")
    }
    function onWcSessionRequestAnswerDone(topic, requestId, accept, error) {
      console.log("step answered " + accept + " [" + error + "]")
      walletSection.dappsConnectorController.disconnectWCSession(topic, "https://test-dapp.invalid")
    }
    function onWcDisconnectSessionDone(topic, dappUrl, error) {
      console.log("step disconnected " + dappUrl + " [" + error + "]")
    }
    function onWcSessionDelete(topic, dappUrl) { console.log("step deleted " + dappUrl) }
  }
  property Connections signing: Connections {
    target: walletSection.walletConnectController
    function onSigningRequested(reason, keyUid, hash, path, address) {
      console.log("step signing " + reason.startsWith("wallet-connect-") + " " + hash.length)
      walletSection.walletConnectController.onSigningResult(reason, "SIGNATURE")
    }
    function onSigningResultReceived(topic, id, data) {
      console.log("step signed " + (data === "SIGNATURE"))
      walletSection.dappsConnectorController.approveWCSessionRequest(topic, id, data)
    }
  }
}
)",
          address);
  const std::string request =
      R"({"method":"personal_sign","params":["0x68656c6c6f",")" + address + R"("]})";
  ASSERT_GT(standin_wc_session_request(topic.c_str(), request.c_str()), 0);
  auto steps = waitForConsoleLines("step ", 6);
  ASSERT_EQ(steps.size(), 6u);
  EXPECT_EQ(Lines(steps.begin(), steps.begin() + 4),
            (Lines{"step request personal_sign", "step signing true 66", "step signed true",
                   "step answered true []"}));
  // The session's deletion and the disconnect's answer arrive in either order.
  std::sort(steps.begin() + 4, steps.end());
  EXPECT_EQ(Lines(steps.begin() + 4, steps.end()),
            (Lines{"step deleted https://test-dapp.invalid",
                   "step disconnected https://test-dapp.invalid []"}));

  runWith(R"(import QtQml
QtObject {
  property Connections dapp: Connections {
    target: walletSection.dappsConnectorController
    function onConnectRequested(requestId, payload) {
      const connector = walletSection.dappsConnectorController
      console.log("dapp connect " + JSON.parse(payload).name)
      const approved = connector.approveConnection(requestId, "ACCOUNT", "[1]")
      console.log("dapp listed " + approved + " " + JSON.parse(connector.getDApps()).length)
      connector.connectorCallRPC(7, JSON.stringify(
          {url: "https://d.invalid", clientId: "c1", method: "eth_chainId"}))
    }
    function onConnectorCallRPCResult(requestId, payload) {
      const answer = JSON.parse(payload)
      console.log("dapp rpc " + requestId + " " + answer.result + " [" + answer.error + "]")
    }
  }
}
)",
          address);
  ASSERT_GT(
      standin_dapp_request(
          "accounts", R"({"url":"https://d.invalid","name":"D","iconUrl":"","clientId":"c1"})"),
      0);
  EXPECT_EQ(waitForConsoleLines("dapp ", 3),
            (Lines{"dapp connect D", "dapp listed true 1", "dapp rpc 7 0x1 []"}));
}

TEST_F(DappConnectionsRoad, ADAppSignsOnlyForTheAccountItWasGiven) {
  const std::string address = startWithAddress();
  ASSERT_FALSE(address.empty());
  const std::string other = "0xBbB0000000000000000000000000000000000002";

  // A WalletConnect session given the wallet's account.
  const std::string topic = approvedSession(address);
  ASSERT_EQ(topic.size(), 64u);

  runWith(R"(import QtQml
QtObject {
  property Connections requests: Connections {
    target: walletSection.dappsConnectorController
    function onWcSessionRequest(topic, requestId, requestJson) {
      console.log("step request " + JSON.parse(requestJson).params[1])
      walletSection.walletConnectController.signMessage(topic, requestId, "ACCOUNT", "hello")
    }
    function onWcSessionRequestAnswerDone(topic, requestId, accept, error) {
      console.log("step answered " + requestId + " " + accept + " [" + error + "]")
    }
  }
  property Connections signing: Connections {
    target: walletSection.walletConnectController
    function onSigningRequested(reason, keyUid, hash, path, address) {
      walletSection.walletConnectController.onSigningResult(reason, "SIGNATURE")
    }
    function onSigningResultReceived(topic, id, data) {
      walletSection.dappsConnectorController.approveWCSessionRequest(topic, id, data)
    }
  }
}
)",
          address);
  const auto request = [](const std::string& account) {
    return R"({"method":"personal_sign","params":["0x68656c6c6f",")" + account + R"("]})";
  };
  const auto refused = standin_wc_session_request(topic.c_str(), request(other).c_str());
  ASSERT_GT(refused, 0);
  ASSERT_TRUE(pumpUntil([&] { return callCount("connector_rejectWCSessionRequest") == 1; }));
  EXPECT_EQ(
      paramsOf("connector_rejectWCSessionRequest").at(0),
      (nlohmann::ordered_json::array({topic, std::to_string(refused), 5000, "User rejected"})));
  // Its own account, in another letter case, is the session's.
  std::string lower = address;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const auto signedId = standin_wc_session_request(topic.c_str(), request(lower).c_str());
  ASSERT_GT(signedId, 0);
  EXPECT_EQ(
      waitForConsoleLines("step ", 2),
      (Lines{"step request " + lower, "step answered " + std::to_string(signedId) + " true []"}));
  EXPECT_EQ(paramsOf("connector_approveWCSessionRequest").size(), 1u);

  // A dApp connected directly with the wallet's account.
  runWith(R"(import QtQml
QtObject {
  property Connections dapp: Connections {
    target: walletSection.dappsConnectorController
    function onConnectRequested(requestId, payload) {
      console.log("dapp connected " + walletSection.dappsConnectorController
                      .approveConnection(requestId, "ACCOUNT", "[1]"))
    }
    function onSign(requestId, payload) {
      console.log("dapp sign " + JSON.parse(payload).address)
      console.log("dapp signed " + walletSection.dappsConnectorController
                      .approveSigning("", requestId, "SIGNATURE"))
    }
    function onConnectorCallRPCResult(requestId, payload) {
      console.log("dapp rpc " + requestId + " [" + JSON.parse(payload).error + "]")
    }
  }
}
)",
          address);
  ASSERT_GT(
      standin_dapp_request(
          "accounts", R"({"url":"https://d.invalid","name":"D","iconUrl":"","clientId":"c1"})"),
      0);
  EXPECT_EQ(waitForConsoleLines("dapp connected "), Lines{"dapp connected true"});
  const auto signRequest = [](const std::string& account) {
    return R"({"url":"https://d.invalid","clientId":"c1","challenge":"0x01","method":)"
           R"("personal_sign","address":")" +
           account + R"("})";
  };
  const auto refusedSign = standin_dapp_request("sign", signRequest(other).c_str());
  ASSERT_GT(refusedSign, 0);
  ASSERT_TRUE(pumpUntil([&] { return callCount("connector_signRejected") == 1; }));
  EXPECT_EQ(paramsOf("connector_signRejected").at(0)[0]["requestId"], std::to_string(refusedSign));
  ASSERT_GT(standin_dapp_request("sign", signRequest(address).c_str()), 0);
  EXPECT_EQ(waitForConsoleLines("dapp sign", 2),
            (Lines{"dapp sign " + address, "dapp signed true"}));

  // A relayed text that is not JSON is answered, at once.
  runQml(R"(import QtQml
QtObject {
  Component.onCompleted: walletSection.dappsConnectorController.connectorCallRPC(9, "not json")
})");
  EXPECT_EQ(consoleLinesFrom("dapp rpc "), Lines{"dapp rpc 9 [invalid JSON message]"});
  EXPECT_TRUE(consoleLinesFrom("step request " + other).empty());
  EXPECT_TRUE(consoleLinesFrom("dapp sign " + other).empty());
}

// A session of account A on chain 1, the profile holding a second account B. QML reads the
// top-level call when there is one, else "params"."request", and signs what it reads. Requests
// the client cannot read whole (a 600-deep array beside the call, a lone surrogate escape), a
// top-level call for B beside an inner one for A, and a transaction for chain 10 are refused to
// the dApp with the user's code: no wcSessionRequest, no signing. The same requests for A on
// chain 1 are signed and approved.
TEST_F(DappConnectionsRoad, ASessionRequestItCannotCheckOrForAnotherChainIsRefused) {
  const std::string a = startWithAddress();
  ASSERT_FALSE(a.empty());
  const std::string b = addSecondAccount();
  ASSERT_FALSE(b.empty());
  const std::string topic = approvedSession(a);
  ASSERT_EQ(topic.size(), 64u);

  runWith(kSessionSigner, a);
  // The text of `call` with `extra` added as its last member.
  const auto withMember = [](const Json& call, const std::string& extra) {
    const std::string text = call.dump();
    return text.substr(0, text.size() - 1) + "," + extra + "}";
  };
  const std::string deep = std::string(600, '[') + std::string(600, ']');
  // QML reads the outer call, the params' "0" and "1"; beside them a harmless call for A.
  const std::string splitCall =
      Json{{"method", "personal_sign"},
           {"params", {{"0", "0x68656c6c6f"}, {"1", b}, {"request", sign(a)}}}}
          .dump();
  const std::pair<const char*, std::string> refused[] = {
      {"a 600-deep array", withMember(sign(b), R"("deep":)" + deep)},
      {"a lone surrogate", withMember(sign(b), R"("note":"\ud800")")},
      {"an outer call for B", splitCall},
      {"another chain", onChain(send(a), "eip155:10").dump()},
      {"a transaction of another chain of its own", onChain(send(a, "0xa"), "eip155:1").dump()},
      {"typed data of another chain", onChain(typedData(a, 10), "eip155:1").dump()},
      {"a method that is not a text for B",
       onChain({{"method", {"personal_sign"}}, {"params", {"0x68656c6c6f", b}}}, "eip155:1")
           .dump()},
  };
  std::vector<Json> rejections;
  for (const auto& [what, text] : refused) {
    SCOPED_TRACE(what);
    const auto id = standin_wc_session_request(topic.c_str(), text.c_str());
    ASSERT_GT(id, 0);
    rejections.push_back(Json::array({topic, std::to_string(id), 5000, "User rejected"}));
    EXPECT_TRUE(pumpUntil(
        [&] { return callCount("connector_rejectWCSessionRequest") == rejections.size(); }));
  }
  EXPECT_EQ(paramsOf("connector_rejectWCSessionRequest"), rejections);
  EXPECT_EQ(consoleLinesFrom("step "), Lines{});

  expectSignedFor(topic,
                  {onChain(sign(global::asciiLower(a)), "eip155:1").dump(),
                   onChain(send(a, "0x1"), "eip155:1").dump()},
                  a);
  EXPECT_EQ(paramsOf("connector_approveWCSessionRequest").size(), 2u);
  EXPECT_EQ(callCount("connector_rejectWCSessionRequest"), rejections.size());
}

// A dApp names A in its checksummed form: the session's check lets the requests through, and
// the signing controller finds A's account and key pair in any letter case, so personal_sign
// and eth_sendTransaction are signed for A's path, the address as the dApp wrote it.
TEST_F(DappConnectionsRoad, ARequestNamingTheAccountChecksummedIsSignedForIt) {
  const std::string a = startWithAddress();
  ASSERT_FALSE(a.empty());
  auto& wallet = *controller().walletAccountService();
  const std::string checksummed = wallet.getAccountByAddress(a)->mixedcaseAddress;
  ASSERT_NE(checksummed, a);
  ASSERT_TRUE(wallet.isChecksumValidForAddress(checksummed));
  const std::string topic = approvedSession(a);
  ASSERT_EQ(topic.size(), 64u);
  runWith(kSessionSigner, a);
  expectSignedFor(topic,
                  {onChain(sign(checksummed), "eip155:1").dump(),
                   onChain(send(checksummed), "eip155:1").dump()},
                  checksummed);
  EXPECT_EQ(paramsOf("connector_approveWCSessionRequest").size(), 2u);
  EXPECT_EQ(callCount("connector_rejectWCSessionRequest"), 0u);
}

}  // namespace
