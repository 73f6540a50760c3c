// The add-account popup end to end: a new profile logged in through the controller over the
// real bridge offscreen and the stand-in. QML opens the popup, presses its buttons on the state
// wrapper and answers the password request: an account of the profile key pair, a new key pair
// by the new-phrase road, then a watch-only address.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "global/global_singleton.h"
#include "global/user_profile.h"
#include "modules/main/module.h"
#include "services/general/service.h"
#include "services/wallet_account/service.h"
#include "support/client_fixture.h"

namespace {

using Lines = std::vector<std::string>;

constexpr const char* kPassword = "add-account-road";
constexpr const char* kWatched = "0x7777000000000000000000000000000000000007";

class AddAccountRoad : public test_support::ClientTest {
 protected:
  test_support::QmlDocuments qmlDocuments() const override {
    return test_support::QmlDocuments::Test;
  }
  services::wallet_account::Service& wallet() { return *controller().walletAccountService(); }
  // The QML text with the password and the profile's key uid filled in.
  std::string withSecrets(std::string text) {
    for (const auto& [mark, value] : {std::pair<std::string, std::string>{"PASSWORD", kPassword},
                                      {"KEYUID", global::userProfileInstance()->keyUid}}) {
      for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark))
        text.replace(at, mark.size(), value);
    }
    return text;
  }
  // The JSON-RPC methods the stand-in was asked, in order.
  Lines methods() {
    Lines out;
    for (const auto& call : standinCalls())
      if (call.contains("method")) out.push_back(call["method"]);
    return out;
  }
  static std::size_t indexOf(const Lines& lines, const std::string& line) {
    return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
  }
  bool destroyedTimes(std::size_t count) {
    return pumpUntil([&] { return consoleLinesFrom("road destroyed").size() >= count; });
  }
  std::size_t accountsNamed(const std::string& name) {
    std::size_t count = 0;
    for (const auto& account : wallet().getWalletAccounts())
      if (account->name == name) ++count;
    return count;
  }
};

// Answers the popup's password request.
constexpr const char* kAnswers = R"(
  property var popup: null
  property Connections answers: Connections {
    target: root.popup
    function onAuthenticationRequested(keyUid) {
      console.log("road authenticationRequested [" + keyUid + "]")
      root.popup.authenticationCompleted("PASSWORD", "", "KEYUID")
    }
  }
)";

// Reports every closing of the popup; the first document holds it for the others.
constexpr const char* kClosing = R"(
  property Connections closing: Connections {
    target: walletSection
    function onDestroyAddAccountPopup() { console.log("road destroyed") }
  }
)";

TEST_F(AddAccountRoad, QmlAddsAnAccountANewKeyPairAndAWatchedAddress) {
  startClient();
  logInAndWaitFor(services::general::messengerStartedSignal, true, kPassword);
  ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));

  // The profile key pair's next account: the password, its derivation, then the store.
  runQml(withSecrets(std::string(R"(import QtQml
QtObject {
  id: root)") + kAnswers +
                     kClosing +
                     R"(
  Component.onCompleted: {
    walletSection.runAddAccountPopup(false)
    popup = walletSection.addAccountModule
    console.log("road state " + popup.currentState.stateType)
    popup.accountName = "Second"
    popup.currentState.doPrimaryAction()
    console.log("road pressed " + popup.disablePopup)
  }
}
)"));
  ASSERT_TRUE(destroyedTimes(1));
  EXPECT_EQ(consoleLinesFrom("road "),
            (Lines{"road state Main", "road pressed false", "road authenticationRequested []",
                   "road destroyed"}));
  const Lines first = methods();
  ASSERT_LT(indexOf(first, "accounts_addAccount"), first.size());
  EXPECT_LT(indexOf(first, "wallet_getDerivedAddresses"), indexOf(first, "accounts_addAccount"));
  EXPECT_EQ(accountsNamed("Second"), 1u);

  // A new key pair from a new phrase: each page's primary button, the phrase read on its page.
  runQml(withSecrets(std::string(R"(import QtQml
QtObject {
  id: root
  property bool named: false)") +
                     kAnswers + R"(
  property Connections pages: Connections {
    target: root.popup ? root.popup.currentState : null
    function onStateWrapperChanged() {
      const wrapper = root.popup.currentState
      console.log("road page " + wrapper.stateType)
      if (wrapper.stateType === "SelectMasterKey") {
        wrapper.doTertiaryAction()
      } else if (wrapper.stateType === "DisplaySeedPhrase") {
        console.log("road words " + root.popup.getSeedPhrase().split(" ").length)
        wrapper.doPrimaryAction()
      } else if (wrapper.stateType === "EnterKeypairName") {
        root.popup.newKeyPairName = "Words"
        root.popup.accountName = "From words"
        named = true
        wrapper.doPrimaryAction()
      } else if (wrapper.stateType === "Main") {
        if (named) {
          root.popup.changeDerivationPath("m/44'/60'/0'/0/0")
          wrapper.doPrimaryAction()
        }
      } else {
        wrapper.doPrimaryAction()
      }
    }
  }
  Component.onCompleted: {
    walletSection.runAddAccountPopup(false)
    popup = walletSection.addAccountModule
    popup.currentState.doSecondaryAction()
    console.log("road right after the press " + popup.currentState.stateType)
  }
}
)"));
  ASSERT_TRUE(destroyedTimes(2));
  EXPECT_EQ(
      consoleLinesFrom("road "),
      (Lines{"road state Main", "road pressed false", "road authenticationRequested []",
             "road destroyed", "road right after the press Main", "road page SelectMasterKey",
             "road page ConfirmAddingNewMasterKey", "road page DisplaySeedPhrase", "road words 12",
             "road page EnterSeedPhraseWord1", "road page EnterSeedPhraseWord2",
             "road page ConfirmSeedPhraseBackup", "road page EnterKeypairName", "road page Main",
             "road authenticationRequested []", "road destroyed"}));
  const Lines second = methods();
  EXPECT_LT(indexOf(second, "accounts_addKeypairViaSeedPhrase"), second.size());
  EXPECT_EQ(accountsNamed("From words"), 1u);

  // A watch-only address: nothing to authenticate.
  runQml(withSecrets(std::string(R"(import QtQml
QtObject {
  id: root)") + kAnswers +
                     R"(
  Component.onCompleted: {
    walletSection.runAddAccountPopup(true)
    popup = walletSection.addAccountModule
    popup.changeWatchOnlyAccountAddress(")" +
                     kWatched + R"(")
    popup.accountName = "Watched"
    popup.currentState.doPrimaryAction()
  }
}
)"));
  ASSERT_TRUE(destroyedTimes(3));
  ASSERT_NE(wallet().getAccountByAddress(kWatched), nullptr);
  EXPECT_EQ(wallet().getAccountByAddress(kWatched)->walletType, "watch");

  // No password or phrase in the log.
  const std::string log = logText();
  EXPECT_EQ(log.find(kPassword), std::string::npos);
}

}  // namespace
