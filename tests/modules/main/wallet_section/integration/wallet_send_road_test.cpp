// The router send screen end to end: a new profile logged in through the controller over the
// real bridge offscreen, the stand-in backend behind it. QML asks "walletSectionSendNew" for a
// route of 0.001 ETH, starts the transfer, answers each signing request with a signature of its
// hash (the signing popup's road through the stand-in's message signing) and sees the send
// and its status, then the send's entry in the wallet's activity; a cancelled signature ends the
// transfer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/rpc.h"
#include "global/text_helpers.h"
#include "libmirvok.h"
#include "modules/main/module.h"
#include "services/general/service.h"
#include "services/transaction/service.h"
#include "services/wallet_account/service.h"
#include "support/client_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using core::json::JsonNode;

// The profile is created with this password, and the tests hash the same constant when they sign,
// so login and signing have to keep sharing it.
constexpr const char* kPassword = "wallet-send-road";
constexpr const char* kRecipient = "0xbbbb00000000000000000000000000000000000b";

// Each handler turns one signal into one console line, its fields joined by '|' so that an empty
// field still shows, as in "road routes road-new|1|Transfer|" where the error code is empty. The
// older screen's lines begin with "road old ", which keeps them apart from the newer screen's
// under a prefix match. Its sent line carries three fields, without the approval flag and the
// hash.
constexpr const char* kListener = R"(import QtQml
QtObject {
  property var send: Connections {
    target: walletSectionSendNew
    function onSuggestedRoutesReady(uuid, pathModel, errCode, errDescription) {
      console.info("road routes " + uuid + "|" + pathModel.rowCount() + "|" +
                   pathModel.data(pathModel.index(0, 0), 258) + "|" + errCode)
    }
    function onSigningRequested(keyUid, txHash, path, address) {
      console.info("road sign " + txHash + "|" + address)
    }
    function onSuccessfullyAuthenticated(uuid) { console.info("road authenticated " + uuid) }
    function onTransactionSent(uuid, chainId, approvalTx, txHash, error) {
      console.info("road sent " + uuid + "|" + chainId + "|" + approvalTx + "|" + txHash + "|" +
                   error)
    }
    function onTransactionSendingComplete(txHash, status) {
      console.info("road complete " + txHash + "|" + status)
    }
  }
  property var oldSend: Connections {
    target: walletSectionSend
    function onSuggestedRoutesReady(routes, errCode, errDescription) {
      var from = walletSectionSend.fromNetworksRouteModel
      console.info("road old routes " + routes.uuid + "|" + routes.suggestedRoutes.count + "|" +
                   routes.suggestedRoutes.firstItem().bridgeName + "|" + routes.amountToReceive +
                   "|" + from.data(from.index(0, 0), 262) + "|" + errCode)
    }
    function onSigningRequested(keyUid, txHash, path, address) {
      console.info("road old sign " + address)
    }
    function onTransactionSent(uuid, chainId, approvalTx, txHash, error) {
      console.info("road old sent " + uuid + "|" + chainId + "|" + error)
    }
  }
}
)";

// Each test installs one listener document at login, triggers actions through further short
// documents, and waits for the listener's console lines, because the answers arrive as signals
// after the triggering call.
class WalletSendRoad : public test_support::ClientTest {
 protected:
  test_support::QmlDocuments qmlDocuments() const override {
    return test_support::QmlDocuments::Test;
  }

  // Matches from the start of the line, so "road sign" does not pick up "road old sign". Lines
  // printed earlier in the test are still returned, so a wait for a new event needs a prefix that
  // has not been printed yet.
  Lines roadWith(std::string_view prefix) {
    Lines out;
    for (const auto& line : consoleLinesFrom("road "))
      if (line.starts_with(prefix)) out.push_back(line);
    return out;
  }
  // The statement becomes the body of a completion handler and runs once when its document is
  // created. It has to be a single expression or a braced block, and quotes inside it must already
  // be escaped for QML.
  void qml(const std::string& statement) {
    runQml("import QtQml\nQtObject { Component.onCompleted: " + statement + " }");
  }

  // Logged in, loaded, native coin on chains 1 and 10 for the first account.
  std::string logInAndFund() {
    startClient();
    logInAndWaitFor(services::general::messengerStartedSignal, true, kPassword);
    // EXPECT is used because ASSERT macros return void and cannot stand in a function that returns
    // a string. A load that times out is recorded as a failure, but the function still runs on.
    EXPECT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));
    // The listener is connected before any route is asked for, so no signal of the transfer can
    // come before its handler exists.
    runQml(kListener);
    const std::string from = controller().walletAccountService()->getWalletAddresses().at(0);
    JsonNode balances = JsonNode::array();
    // The balance is in wei: 10^18 is 1 ETH on each chain, well above the 0.001 ETH that the tests
    // send.
    for (const int chainId : {1, 10})
      balances.push_back({{"tokenAddress", "0x0000000000000000000000000000000000000000"},
                          {"tokenChainId", chainId},
                          {"rawBalance", "1000000000000000000"},
                          {"hasError", false}});
    backend::callPrivateRPC("standin_setWalletBalances", {from, balances});
    return from;
  }
  // What QML answers for an expression over the wallet's activity model (`m`).
  std::string askActivity(std::string_view expression) {
    // The marker picks the answer out of whatever else the document logs. An expression that
    // throws prints no marked line, so the caller gets "(nothing)", which a polling caller treats
    // as not ready yet.
    const std::string marker = "road activity ";
    for (const auto& line : runQml("import QtQml\nQtObject { Component.onCompleted: { var m = "
                                   "walletSection.activityController.model; console.info(\"" +
                                   marker + "\" + (" + std::string(expression) + ")) } }"))
      if (const auto at = line.find(marker); at != std::string::npos)
        return line.substr(at + marker.size());
    return "(nothing)";
  }
  // The amount is in wei: 10^15 is 0.001 ETH. The wait is tied to the uuid, so another request's
  // route would not end it. A timeout fails the test but leaves only this helper, and the caller's
  // next statements still run.
  void askRoute(const std::string& uuid, const std::string& from) {
    qml("walletSectionSendNew.fetchSuggestedRoutes(\"" + uuid + "\", 0, 1, \"" + from + "\", \"" +
        kRecipient + "\", \"1000000000000000\", \"eth-native\", \"0\", \"\", \"\", \"\")");
    ASSERT_TRUE(pumpUntil([&] { return !roadWith("road routes " + uuid).empty(); }));
  }
};

TEST_F(WalletSendRoad, QmlAsksARouteSignsItsHashAndSeesTheSendAndItsStatus) {
  const std::string from = logInAndFund();
  askRoute("road-new", from);
  // One path row, "Transfer" in the role read by the listener, and an empty error code after the
  // last '|'.
  EXPECT_EQ(roadWith("road routes"), Lines{"road routes road-new|1|Transfer|"});

  qml("walletSectionSendNew.authenticateAndTransfer(\"road-new\", \"" + from + "\")");
  ASSERT_TRUE(pumpUntil([&] { return !roadWith("road sign").empty(); }));
  // "road sign " is 10 characters long, so what remains is "hash|address"; the text before '|' is
  // the hash to sign and the text after it the signing account.
  const std::string request = roadWith("road sign")[0].substr(10);
  const std::string hash = request.substr(0, request.find('|'));
  EXPECT_EQ(request.substr(request.find('|') + 1), from);
  // The signature is made with the hashed password, not the plain one, and over exactly the hash
  // that QML was handed.
  const auto signedHash =
      controller().transactionService()->signMessage(from, global::hashPassword(kPassword), hash);
  ASSERT_EQ(signedHash.error, "");
  qml("walletSectionSendNew.onSigningResult(\"" + signedHash.signature + "\")");

  // Completion is the last step waited for, so the authenticated and sent lines can then be
  // compared without waits of their own.
  ASSERT_TRUE(pumpUntil([&] { return !roadWith("road complete").empty(); }));
  EXPECT_EQ(roadWith("road authenticated"), Lines{"road authenticated road-new"});
  // The fields are uuid, chain 1, no approval, the transaction hash and an empty error. The hash
  // reported as sent is the same one that was signed.
  EXPECT_EQ(roadWith("road sent"), Lines{"road sent road-new|1|false|" + hash + "|"});
  EXPECT_EQ(roadWith("road complete"), Lines{"road complete " + hash + "|Success"});
  // A native coin transfer takes a single signature here, with no separate approval to sign first.
  EXPECT_EQ(roadWith("road sign").size(), 1u);
}

TEST_F(WalletSendRoad, AnEmptySignatureCancelsTheTransfer) {
  const std::string from = logInAndFund();
  askRoute("road-cancel", from);
  qml("walletSectionSendNew.authenticateAndTransfer(\"road-cancel\", \"" + from + "\")");
  ASSERT_TRUE(pumpUntil([&] { return !roadWith("road sign").empty(); }));
  // An empty result takes the place of a signature. The transfer then ends with a sent signal that
  // carries the error, chain 0 and no hash, so the wait is on "road sent" and not on a completion.
  qml("walletSectionSendNew.onSigningResult(\"\")");
  ASSERT_TRUE(pumpUntil([&] { return !roadWith("road sent").empty(); }));
  EXPECT_EQ(roadWith("road sent"), Lines{"road sent road-cancel|0|false||authenticationCanceled"});
  EXPECT_TRUE(roadWith("road authenticated").empty());
}

TEST_F(WalletSendRoad, TheOlderScreenShowsTheRouteAndItsChainAmounts) {
  const std::string from = logInAndFund();
  // The route call below passes only the uuid, amounts and options, so sender, recipient and asset
  // have to be set on the screen beforehand.
  qml("walletSectionSend.setSenderAccount(\"" + from + "\")");
  qml("walletSectionSend.setSelectedRecipient(\"" + std::string(kRecipient) + "\")");
  qml("walletSectionSend.setSelectedAssetKey(\"eth-native\")");
  qml("walletSectionSend.suggestedRoutes(\"road-old\", \"1000000000000000\", \"0\", \"\", "
      "\"\")");
  ASSERT_TRUE(pumpUntil([&] { return !roadWith("road old routes").empty(); }));
  // One route by "Transfer"; the amount to receive and the first source network's amount both
  // equal the 10^15 wei asked for.
  EXPECT_EQ(roadWith("road old routes"),
            Lines{"road old routes road-old|1|Transfer|1000000000000000|1000000000000000|"});
  qml("walletSectionSend.authenticateAndTransfer(\"road-old\")");
  ASSERT_TRUE(pumpUntil([&] { return !roadWith("road old sign").empty(); }));
  EXPECT_EQ(roadWith("road old sign"), Lines{"road old sign " + from});
  // Both screens are being listened to, so this shows that the older screen's signing request does
  // not also reach the newer one.
  EXPECT_TRUE(roadWith("road sign").empty());
  qml("walletSectionSend.onSigningResult(\"\")");
  ASSERT_TRUE(pumpUntil([&] { return !roadWith("road old sent").empty(); }));
  EXPECT_EQ(roadWith("road old sent"), Lines{"road old sent road-old|0|authenticationCanceled"});
}

// The send, once it succeeded, is the newest entry of the wallet's activity, with what the
// activity screen shows of it.
TEST_F(WalletSendRoad, ASendThatSucceedsIsListedInTheActivity) {
  const std::string from = logInAndFund();
  // The section's filter has opened its activity session: nothing in it yet.
  ASSERT_TRUE(pumpUntil([&] { return askActivity("m.count") == "0"; }));
  askRoute("road-activity", from);
  qml("walletSectionSendNew.authenticateAndTransfer(\"road-activity\", \"" + from + "\")");
  ASSERT_TRUE(pumpUntil([&] { return !roadWith("road sign").empty(); }));
  const std::string request = roadWith("road sign")[0].substr(10);
  const std::string hash = request.substr(0, request.find('|'));
  const auto signedHash =
      controller().transactionService()->signMessage(from, global::hashPassword(kPassword), hash);
  ASSERT_EQ(signedHash.error, "");
  qml("walletSectionSendNew.onSigningResult(\"" + signedHash.signature + "\")");
  ASSERT_TRUE(pumpUntil([&] { return !roadWith("road complete").empty(); }));

  // An immediately called function lets several statements pass as the one expression askActivity
  // accepts, and reads the count and the top row in the same evaluation.
  const std::string row =
      "(function() { var e = m.data(m.index(0, 0), 257); return [m.count, e.id, e.txType, "
      "e.status, e.sender, e.recipient, e.symbol, e.chainId, e.amount].join(' ') })()";
  // One entry, identified by the transaction hash, with type 0 as for sends and status 2. The
  // addresses are expected in lower case, and the amount in ETH: 10^15 wei reads as 0.001.
  const std::string expected = "1 " + hash + " 0 2 " + global::asciiLower(from) + " " +
                               global::asciiLower(kRecipient) + " ETH 1 0.001";
  // The whole row is polled, since the entry may appear or reach its final status after the
  // completion signal. On a timeout the row is read once more for the failure message.
  ASSERT_TRUE(pumpUntil([&] { return askActivity(row) == expected; })) << askActivity(row);
}

}  // namespace
