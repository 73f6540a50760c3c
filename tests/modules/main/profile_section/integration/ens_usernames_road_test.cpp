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

// A name is connected only on an answer about that very name: "famous.eth" checked under the
// subdomain asks about "famous.eth.mirvok.eth", which the user owns, and "famous.eth" (another
// address's) is never connected. A NUL typed in QML is refused like a control character; the
// keycaps are names like any other.
TEST_F(EnsUsernamesRoad, ANameIsConnectedOnlyOnAnAnswerAboutThatVeryName) {
  createAndLoad();
  const auto accounts = controller().walletAccountService()->getWalletAccounts();
  ASSERT_FALSE(accounts.empty());
  const std::string address = accounts.front()->address;
  standin_set_ens_owner("famous.eth.mirvok.eth", address.c_str());
  standin_set_ens_owner("famous.eth", "0x00000000000000000000000000000000000000f1");

  const Lines answers = [&] {
    runQml(R"(import QtQml
QtObject {
    property var watcher: Connections {
        target: profileSectionModule.ensUsernamesModule
        function onUsernameAvailabilityChecked(availabilityStatus, ownerAddress) {
            console.info("availability " + availabilityStatus)
        }
    }
    Component.onCompleted: {
        const screen = profileSectionModule.ensUsernamesModule
        screen.checkEnsUsernameAvailability("famous.eth", true)
    }
})");
    return waitForConsoleLines("availability ");
  }();
  EXPECT_EQ(answers, Lines{"availability owned"});
  runQml(R"(import QtQml
QtObject {
    Component.onCompleted: {
        const screen = profileSectionModule.ensUsernamesModule
        screen.connectOwnedUsername("famous.eth", true)
        screen.connectOwnedUsername("famous.eth", false)
        console.info("famous preferred [" + userProfile.preferredName + "]")
    }
})");
  EXPECT_EQ(consoleLinesFrom("famous preferred "), Lines{"famous preferred []"});
  EXPECT_EQ(rows(), Lines{"row end 0"});
  EXPECT_EQ(callCount("ens_add"), 0u);

  // The names as QML types them, each checked in turn.
  const struct {
    const char* typed;  // a JavaScript string literal
    const char* status;
  } names[] = {
      {R"("a\u0000b")", "invalid"},        {R"("a\ufffdb")", "invalid"},
      {R"("#\ufe0f\u20e3")", "available"}, {R"("*\ufe0f\u20e3")", "available"},
      {R"("#\u20e3")", "available"},       {R"("a#b")", "invalid"},
  };
  for (const auto& name : names) {
    SCOPED_TRACE(name.typed);
    const std::size_t before = consoleLinesFrom("checked ").size();
    runQml(std::string(R"(import QtQml
QtObject {
    property var watcher: Connections {
        target: profileSectionModule.ensUsernamesModule
        function onUsernameAvailabilityChecked(availabilityStatus, ownerAddress) {
            console.info("checked " + availabilityStatus)
        }
    }
    Component.onCompleted: profileSectionModule.ensUsernamesModule
                               .checkEnsUsernameAvailability()") +
           name.typed + R"(, true)
})");
    ASSERT_TRUE(pumpUntil([&] { return consoleLinesFrom("checked ").size() > before; }));
    EXPECT_EQ(consoleLinesFrom("checked ").back(), std::string("checked ") + name.status);
  }
}

}  // namespace
