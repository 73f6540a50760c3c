// The ENS usernames screen end to end: the real bridge offscreen, the stand-in backend, the
// application controller after a login, and QML driving the screen through
// "profileSectionModule.ensUsernamesModule": a name the wallet owns checked, connected and made
// the preferred name, its details with the expiry, a registration sent and confirmed (the
// transaction service's events emitted by the test), a name removed, and the list read again
// after a restart; names typed under the subdomain checked, registered from the send screen,
// listed, confirmed and preferred as one name, and a name the user holds released as itself.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/router/router_records.h"
#include "backend/rpc.h"
#include "backend/transactions.h"
#include "global/text_helpers.h"
#include "libmirvok.h"
#include "services/general/service.h"
#include "services/transaction/event_args.h"
#include "services/transaction/service.h"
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

  // The send details carry the full name the registration's route was given.
  emitTransaction("transactionSent", "Sending", "bob.mirvok.eth", "0xb0b");
  EXPECT_EQ(consoleLinesFrom("sent "), Lines{"sent RegisterENS 1 0xb0b bob.mirvok.eth []"});
  EXPECT_EQ(rows(),
            (Lines{"row alice.mirvok.eth false 1", "row bob.mirvok.eth true 1", "row end 2"}));
  emitTransaction("transactionStatusChanged", "Success", "bob.mirvok.eth", "0xb0b");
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

// The screen's and the send screen's answers as QML hears them.
constexpr const char* kEnsListener = R"(import QtQml
QtObject {
    property var screen: Connections {
        target: profileSectionModule.ensUsernamesModule
        function onUsernameAvailabilityChecked(availabilityStatus, ownerAddress) {
            console.info("ens availability " + availabilityStatus)
        }
        function onTransactionWasSent(trxType, chainId, txHash, username, error) {
            console.info("ens sent " + trxType + " " + username + " [" + error + "]")
        }
        function onTransactionCompleted(success, txHash, username, trxType) {
            console.info("ens completed " + success + " " + username + " " + trxType + " "
                         + userProfile.preferredName)
        }
    }
    property var send: Connections {
        target: walletSectionSendNew
        function onSuggestedRoutesReady(uuid, pathModel, errCode, errDescription) {
            console.info("ens routes " + uuid + " " + pathModel.rowCount() + " [" + errCode + "]")
        }
        function onSigningRequested(keyUid, txHash, path, address) {
            console.info("ens sign " + txHash)
        }
    }
})";

class EnsNamesRoad : public EnsUsernamesRoad {
 protected:
  // Logged in, the listener in place, native coin on chain 1 for the first account.
  void start() {
    createAndLoad();
    runQml(kEnsListener);
    from = controller().walletAccountService()->getWalletAddresses().at(0);
    const nlohmann::ordered_json balance = {{"tokenAddress", kZero},
                                            {"tokenChainId", 1},
                                            {"rawBalance", "1000000000000000000"},
                                            {"hasError", false}};
    backend::callPrivateRPC("standin_setWalletBalances", {from, {balance}});
  }
  void qml(const std::string& statement) {
    runQml("import QtQml\nQtObject { Component.onCompleted: " + statement + " }");
  }
  // The line the next check of `typed` (under the subdomain or not) answers.
  std::string check(const std::string& typed, bool underSubdomain) {
    const std::size_t before = consoleLinesFrom("ens availability ").size();
    qml("profileSectionModule.ensUsernamesModule.checkEnsUsernameAvailability(\"" + typed + "\", " +
        (underSubdomain ? "true" : "false") + ")");
    const auto lines = waitForConsoleLines("ens availability ", before + 1);
    return lines.size() > before ? lines.back() : "(none)";
  }
  // A send of `sendType` with this "username" from the send screen: its route, the signature of
  // its one hash, and the send's answer on the screen.
  void sendFromTheSendScreen(const std::string& uuid, int sendType, const std::string& username) {
    const std::size_t sends = consoleLinesFrom("ens sent ").size();
    const std::size_t signs = consoleLinesFrom("ens sign ").size();
    qml("walletSectionSendNew.fetchSuggestedRoutes(\"" + uuid + "\", " + std::to_string(sendType) +
        ", 1, \"" + from + "\", \"" + kRegistrar +
        "\", \"0\", \"eth-native\", \"0\", \"\", \"\", '{\"username\":\"" + username + "\"}')");
    ASSERT_EQ(waitForConsoleLines("ens routes " + uuid), Lines{"ens routes " + uuid + " 1 []"});
    qml("walletSectionSendNew.authenticateAndTransfer(\"" + uuid + "\", \"" + from + "\")");
    const auto asked = waitForConsoleLines("ens sign ", signs + 1);
    ASSERT_EQ(asked.size(), signs + 1);
    const std::string hash = asked.back().substr(std::string("ens sign ").size());
    const auto signature =
        controller().transactionService()->signMessage(from, global::hashPassword(kPassword), hash);
    ASSERT_EQ(signature.error, "");
    qml("walletSectionSendNew.onSigningResult(\"" + signature.signature + "\")");
    ASSERT_EQ(waitForConsoleLines("ens sent ", sends + 1).size(), sends + 1);
  }
  // The "username" of the last route asked for.
  std::string routedName() {
    const auto asked = paramsOf("wallet_getSuggestedRoutesAsync");
    return asked.empty() ? "(none)" : asked.back().at(0).value("username", "(none)");
  }
  static constexpr const char* kZero = "0x0000000000000000000000000000000000000000";
  static constexpr const char* kRegistrar = "0x00000000000000000000000000000000000000e5";
  std::string from;
};

// A name typed under the subdomain is one name from its check to the preferred name:
// "alice.mirvok.eth", a full name another address owns, and "famous.eth" are each checked,
// registered from the send screen, listed, confirmed and preferred as the name under the
// subdomain the check asked about. "famous.eth", which the user holds as itself, is released
// as itself.
TEST_F(EnsNamesRoad, ANameTypedUnderTheSubdomainIsOneNameFromItsCheckToItsConfirmation) {
  ASSERT_NO_FATAL_FAILURE(start());
  standin_set_ens_owner("alice.mirvok.eth", "0x00000000000000000000000000000000000000a1");
  standin_set_ens_owner("famous.eth", from.c_str());
  const struct {
    const char* typed;
    const char* full;
  } names[] = {{"alice.mirvok.eth", "alice.mirvok.eth.mirvok.eth"},
               {"famous.eth", "famous.eth.mirvok.eth"}};
  std::size_t completed = 0;
  for (const auto& name : names) {
    SCOPED_TRACE(name.typed);
    const std::string full = name.full;
    EXPECT_EQ(check(name.typed, true), "ens availability available");
    ASSERT_FALSE(paramsOf("ens_ownerOf").empty());
    EXPECT_EQ(paramsOf("ens_ownerOf").back(), nlohmann::ordered_json::array({1, full}));
    ASSERT_NO_FATAL_FAILURE(
        sendFromTheSendScreen(std::string("register-") + name.typed, 1, name.typed));
    EXPECT_EQ(routedName(), full);
    EXPECT_EQ(consoleLinesFrom("ens sent ").back(), "ens sent RegisterENS " + full + " []");
    ASSERT_FALSE(paramsOf("ens_add").empty());
    EXPECT_EQ(paramsOf("ens_add").back(), nlohmann::ordered_json::array({1, full}));
    const auto done = waitForConsoleLines("ens completed ", ++completed);
    ASSERT_EQ(done.size(), completed);
    // The first name confirmed is the preferred one.
    EXPECT_EQ(done.back(),
              "ens completed true " + full + " RegisterENS alice.mirvok.eth.mirvok.eth");
  }
  EXPECT_EQ(rows(), (Lines{"row alice.mirvok.eth.mirvok.eth false 1",
                           "row famous.eth.mirvok.eth false 1", "row end 2"}));

  // The user's own "famous.eth", connected as itself, is released as itself.
  EXPECT_EQ(check("famous.eth", false), "ens availability owned");
  qml("profileSectionModule.ensUsernamesModule.connectOwnedUsername(\"famous.eth\", false)");
  EXPECT_EQ(paramsOf("ens_add").back(), nlohmann::ordered_json::array({1, "famous.eth"}));
  ASSERT_NO_FATAL_FAILURE(sendFromTheSendScreen("release-famous", 2, "famous.eth"));
  EXPECT_EQ(routedName(), "famous.eth");
  EXPECT_EQ(consoleLinesFrom("ens sent ").back(), "ens sent ReleaseENS famous.eth []");
  EXPECT_EQ(paramsOf("ens_remove"),
            std::vector<nlohmann::ordered_json>{nlohmann::ordered_json::array({1, "famous.eth"})});
  EXPECT_EQ(rows(), (Lines{"row alice.mirvok.eth.mirvok.eth false 1",
                           "row famous.eth.mirvok.eth false 1", "row end 2"}));
}

}  // namespace
