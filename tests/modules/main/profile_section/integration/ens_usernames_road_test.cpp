// The ENS usernames screen end to end: the real bridge offscreen, the stand-in backend, the
// application controller after a login, and QML driving the screen through
// "profileSectionModule.ensUsernamesModule": a name the wallet owns checked, connected and made
// the preferred name, its details with the expiry, a registration sent and confirmed (the
// transaction service's events emitted by the test), a name removed, and the list read again
// after a restart.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/router/router_records.h"
#include "backend/transactions.h"
#include "libmirvok.h"
#include "services/general/service.h"
#include "services/transaction/event_args.h"
#include "services/wallet_account/service.h"
#include "support/client_fixture.h"

namespace {

using Lines = std::vector<std::string>;

constexpr const char* kPassword = "ens-usernames-road";

// Prints every row of the screen's list, then "rows end".
constexpr const char* kRowsProbe = R"(import QtQml
import QtQml.Models
QtObject {
    property QtObject rows: Instantiator {
        model: profileSectionModule.ensUsernamesModule.model
        delegate: QtObject {
            readonly property string line: model.ensUsername + " " + model.isPending + " "
                                            + model.chainId
        }
    }
    Component.onCompleted: {
        for (var i = 0; i < rows.count; ++i)
            console.info("row " + rows.objectAt(i).line)
        console.info("row end " + profileSectionModule.ensUsernamesModule.model.count)
    }
})";

class EnsUsernamesRoad : public test_support::ClientTest {
 protected:
  test_support::QmlDocuments qmlDocuments() const override {
    return test_support::QmlDocuments::Test;
  }

  void createAndLoad() {
    startClient();
    logInAndWaitFor(services::general::messengerStartedSignal, true, kPassword);
    ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));
  }
  // The rows as QML reads them now.
  Lines rows() {
    const std::size_t before = consoleLinesFrom("row ").size();
    runQml(kRowsProbe);
    const Lines all = consoleLinesFrom("row ");
    return Lines(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
  }
  // An event of the transaction service, as it emits them after a send.
  void emitTransaction(std::string_view event, const std::string& status,
                       const std::string& username, const std::string& hash) {
    auto args = std::make_shared<services::transaction::TransactionArgs>();
    args->status = status;
    args->sendDetails.sendType = static_cast<std::int64_t>(backend::SendType::ENSRegister);
    args->sendDetails.fromChain = 1;
    args->sendDetails.username = username;
    args->sentTransaction = std::make_shared<backend::router::RouterSentTransaction>();
    args->sentTransaction->hash = hash;
    args->sentTransaction->fromChain = 1;
    foundation().events->emit(event, args);
  }
};

TEST_F(EnsUsernamesRoad, AnOwnedNameIsConnectedARegistrationConfirmedAndTheListKept) {
  createAndLoad();
  const auto accounts = controller().walletAccountService()->getWalletAccounts();
  ASSERT_FALSE(accounts.empty());
  const std::string address = accounts.front()->address;
  standin_set_ens_owner("alice.mirvok.eth", address.c_str());

  runQml(R"(import QtQml
QtObject {
    property var watcher: Connections {
        target: profileSectionModule.ensUsernamesModule
        function onUsernameAvailabilityChecked(availabilityStatus, ownerAddress) {
            console.info("availability " + availabilityStatus + " " + ownerAddress)
        }
        function onLoading(isLoading) { console.info("details loading " + isLoading) }
        function onDetailsObtained(chainId, ensName, address, pubkey, isMirvok, expirationTime) {
            console.info("details " + chainId + " " + ensName + " " + isMirvok + " "
                         + expirationTime)
        }
        function onTransactionWasSent(trxType, chainId, txHash, username, error) {
            console.info("sent " + trxType + " " + chainId + " " + txHash + " " + username
                         + " [" + error + "]")
        }
        function onTransactionCompleted(success, txHash, username, trxType) {
            console.info("completed " + success + " " + txHash + " " + username + " " + trxType)
        }
    }
    Component.onCompleted: profileSectionModule.ensUsernamesModule
                               .checkEnsUsernameAvailability("alice", true)
})");
  EXPECT_EQ(waitForConsoleLines("availability "), Lines{"availability owned " + address});

  runQml(R"(import QtQml
QtObject {
    Component.onCompleted: {
        profileSectionModule.ensUsernamesModule.connectOwnedUsername("alice", true)
        console.info("preferred " + userProfile.preferredName)
    }
})");
  EXPECT_EQ(consoleLinesFrom("preferred "), Lines{"preferred alice.mirvok.eth"});
  EXPECT_EQ(rows(), (Lines{"row alice.mirvok.eth false 1", "row end 1"}));

  runQml(
      "import QtQml\nQtObject { Component.onCompleted: profileSectionModule.ensUsernamesModule"
      ".fetchDetailsForEnsUsername(1, \"alice.mirvok.eth\") }");
  const Lines details = waitForConsoleLines("details ", 3);
  EXPECT_EQ(details, (Lines{"details loading true", "details loading false",
                            "details 1 alice true 2051222400"}));

  emitTransaction("transactionSent", "Sending", "bob", "0xb0b");
  EXPECT_EQ(consoleLinesFrom("sent "), Lines{"sent RegisterENS 1 0xb0b bob []"});
  EXPECT_EQ(rows(),
            (Lines{"row alice.mirvok.eth false 1", "row bob.mirvok.eth true 1", "row end 2"}));
  emitTransaction("transactionStatusChanged", "Success", "bob", "0xb0b");
  EXPECT_EQ(consoleLinesFrom("completed "),
            Lines{"completed true 0xb0b bob.mirvok.eth RegisterENS"});
  EXPECT_EQ(rows(),
            (Lines{"row alice.mirvok.eth false 1", "row bob.mirvok.eth false 1", "row end 2"}));

  runQml(R"(import QtQml
QtObject {
    Component.onCompleted: console.info("removed " + profileSectionModule.ensUsernamesModule
                                            .removeEnsUsername(1, "bob.mirvok.eth"))
})");
  EXPECT_EQ(consoleLinesFrom("removed "), Lines{"removed true"});
  EXPECT_EQ(rows(), (Lines{"row alice.mirvok.eth false 1", "row end 1"}));

  // The next run lists what the backend kept.
  restartClient();
  logInAndWaitFor(services::general::messengerStartedSignal, false, kPassword);
  ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));
  EXPECT_EQ(rows(), (Lines{"row alice.mirvok.eth false 1", "row end 1"}));
  runQml(
      "import QtQml\nQtObject { Component.onCompleted: console.info(\"preferred again \" + "
      "userProfile.preferredName) }");
  EXPECT_EQ(consoleLinesFrom("preferred again "), Lines{"preferred again alice.mirvok.eth"});
}

}  // namespace
