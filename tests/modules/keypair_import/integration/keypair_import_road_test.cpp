// The key-pair import popup end to end: the real bridge offscreen, the stand-in backend, the
// application controller after a login, and QML driving the wallet section. A key pair a paired
// device made known (its keys not here) is imported by typing its private key: the popup opens
// on the observed account, moves to the private key page, authenticates, closes, and the
// account reads fully operable. The settings' wallet screens are reachable from QML too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/lib_bindings.h"
#include "libmirvok_keypair_hooks.h"
#include "services/general/service.h"
#include "services/wallet_account/service.h"
#include "support/client_fixture.h"

namespace {

using Lines = std::vector<std::string>;

constexpr const char* kPassword = "keypair-import-road";
const std::string kPrivateKey = "0x" + std::string(64, '3');

class KeypairImportRoad : public test_support::ClientTest {
 protected:
  test_support::QmlDocuments qmlDocuments() const override {
    return test_support::QmlDocuments::Test;
  }
  bool sawLine(const std::string& line) {
    for (const auto& seen : consoleLinesFrom("road "))
      if (seen == line) return true;
    return false;
  }
};

TEST_F(KeypairImportRoad, AnImportedPrivateKeyMakesTheObservedAccountFullyOperable) {
  startClient();
  logInAndWaitFor(services::general::messengerStartedSignal, true, kPassword);
  ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));

  const std::string request =
      R"({"key": ")" + kPrivateKey + R"(", "name": "Imported", "accountName": "Imported account"})";
  const auto seeded = nlohmann::ordered_json::parse(
      backend::takeLibraryText(standin_seed_keypair(request.c_str())));
  const std::string keyUid = seeded.at("key-uid");
  const std::string address = seeded.at("accounts").at(0).at("address");
  auto& wallet = *controller().walletAccountService();
  ASSERT_TRUE(pumpUntil([&] { return wallet.getAccountByAddress(address) != nullptr; }));
  EXPECT_EQ(wallet.getAccountByAddress(address)->operable, "no");

  // QML answers the authentication request with the password, and hears the popup go.
  runQml(R"(import QtQml
QtObject {
    property var section: Connections {
        target: walletSection
        function onDestroyKeypairImportPopup() { console.info("road popup destroyed") }
        function onDisplayKeypairImportPopup() { console.info("road popup shown") }
    }
})");
  const Lines opened = runQml(R"(import QtQml
QtObject {
    Component.onCompleted: {
        walletSection.setFilterAddress(")" +
                              address + R"(")
        walletSection.runKeypairImportPopup()
        var popup = walletSection.keypairImportModule
        console.info("road state " + popup.currentState.stateType)
        console.info("road selected " + popup.selectedKeypair.keyUid)
        popup.currentState.doSecondaryAction()
    }
})");
  EXPECT_TRUE(sawLine("road popup shown"));
  EXPECT_TRUE(sawLine("road state SelectImportMethod"));
  EXPECT_TRUE(sawLine("road selected " + keyUid));

  // The wrapper's action arrives queued.
  ASSERT_TRUE(pumpUntil([&] {
    runQml(R"(import QtQml
QtObject { Component.onCompleted: console.info("road now "
    + walletSection.keypairImportModule.currentState.stateType) })");
    return sawLine("road now ImportPrivateKey");
  }));

  runQml(R"(import QtQml
QtObject {
    property QtObject popup: walletSection.keypairImportModule
    property var auth: Connections {
        target: popup
        function onAuthenticationRequested(keyUid) {
            console.info("road authenticating")
            popup.authenticationCompleted(")" +
         std::string(kPassword) + R"(", "", keyUid)
        }
    }
    Component.onCompleted: {
        popup.changePrivateKey(")" +
         kPrivateKey + R"(")
        console.info("road match " + popup.enteredPrivateKeyMatchTheKeypair)
        popup.currentState.doPrimaryAction()
    }
})");
  EXPECT_TRUE(sawLine("road match true"));
  ASSERT_TRUE(pumpUntil([&] { return sawLine("road popup destroyed"); }));
  EXPECT_TRUE(sawLine("road authenticating"));
  EXPECT_EQ(callCount("accounts_makePrivateKeyKeypairFullyOperable"), 1u);
  EXPECT_EQ(wallet.getAccountByAddress(address)->operable, "fully");

  runQml(R"(import QtQml
QtObject {
    Component.onCompleted: {
        walletSection.setFilterAddress(")" +
         address + R"(")
        console.info("road operability " + walletSection.keypairOperabilityForObservedAccount)
        console.info("road popup gone " + (walletSection.keypairImportModule === undefined
                                           || walletSection.keypairImportModule === null))
        console.info("road settings " + (profileSectionModule.walletModule.accountsModule !== null))
    }
})");
  EXPECT_TRUE(sawLine("road operability fully"));
  EXPECT_TRUE(sawLine("road popup gone true"));
  EXPECT_TRUE(sawLine("road settings true"));
  // The key never reached the log.
  EXPECT_EQ(logText().find(kPrivateKey.substr(2)), std::string::npos);
}

}  // namespace
