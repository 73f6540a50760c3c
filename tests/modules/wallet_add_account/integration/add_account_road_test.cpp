// The add-account popup end to end: a new profile logged in through the controller over the
// real bridge offscreen and the stand-in. QML opens the popup, presses its buttons on the state
// wrapper and answers the password request: an account of the profile key pair, a new key pair
// by the new-phrase road, then a watch-only address; an entered phrase whose first account is
// stored at the address and path shown, also after a restart; a wrong password, then the right
// one; a path typed while a derivation runs; a watched address whose checksum fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "backend/rpc.h"
#include "global/global_singleton.h"
#include "global/text_helpers.h"
#include "global/user_profile.h"
#include "libmirvok.h"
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
  // A new profile, logged in, its main module loaded.
  void startLoggedIn() {
    startClient();
    logInAndWaitFor(services::general::messengerStartedSignal, true, kPassword);
    ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));
  }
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

// Opens the handler of each page the popup shows, which the document's lines go on.
constexpr const char* kPages = R"(
  property Connections pages: Connections {
    target: root.popup ? root.popup.currentState : null
    function onStateWrapperChanged() {
      const wrapper = root.popup.currentState
      console.log("road page " + wrapper.stateType))";

// Reports every closing of the popup; the first document holds it for the others.
constexpr const char* kClosing = R"(
  property Connections closing: Connections {
    target: walletSection
    function onDestroyAddAccountPopup() { console.log("road destroyed") }
  }
)";

TEST_F(AddAccountRoad, QmlAddsAnAccountANewKeyPairAndAWatchedAddress) {
  startLoggedIn();
  if (HasFatalFailure()) return;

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
                     kAnswers + kPages + R"(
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
          console.log("road path " + root.popup.derivationPath)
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
             "road path m/44'/60'/0'/0/0", "road authenticationRequested []", "road destroyed"}));
  const Lines second = methods();
  EXPECT_LT(indexOf(second, "accounts_addKeypairViaSeedPhrase"), second.size());
  ASSERT_EQ(accountsNamed("From words"), 1u);
  for (const auto& account : wallet().getWalletAccounts()) {
    if (account->name == "From words") {
      EXPECT_EQ(account->path, "m/44'/60'/0'/0/0");
    }
  }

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

// An entered phrase: the pages refuse what the backend refuses, and the account stored is the
// one shown, at the path shown.
TEST_F(AddAccountRoad, AnEnteredPhraseStoresTheAddressShownAtThePathShown) {
  startLoggedIn();
  if (HasFatalFailure()) return;
  const std::string phrase = controller().accountsService()->getRandomMnemonic();
  ASSERT_FALSE(phrase.empty());
  std::string twelve = "abandon";
  for (int i = 1; i < 12; ++i) twelve += " abandon";  // twelve words whose checksum fails
  std::string document = withSecrets(std::string(R"(import QtQml
QtObject {
  id: root
  property bool named: false
  property bool pressed: false)") + kAnswers +
                                     kClosing + kPages + R"(
      if (wrapper.stateType === "SelectMasterKey") {
        wrapper.doPrimaryAction()
      } else if (wrapper.stateType === "EnterSeedPhrase") {
        console.log("road valid " + root.popup.validSeedPhrase("foo bar baz") + " "
                    + root.popup.validSeedPhrase("TWELVE") + " "
                    + root.popup.validSeedPhrase("PHRASE"))
        root.popup.newKeyPairName = "Entered"
        root.popup.accountName = "From a phrase"
        named = true
        root.popup.changeSeedPhrase("PHRASE")
        wrapper.doPrimaryAction()
      } else if (wrapper.stateType === "Main" && named) {
        console.log("road path " + root.popup.derivationPath)
        root.popup.authenticateForEditingDerivationPath()
      }
    }
  }
  property Connections shown: Connections {
    target: root.popup
    function onSelectedDerivedAddressChanged() {
      const item = root.popup.selectedDerivedAddress
      if (!named || pressed || item.address === "") return
      pressed = true
      console.log("road shown " + item.address + " " + item.path)
      root.popup.currentState.doPrimaryAction()
    }
  }
  Component.onCompleted: {
    walletSection.runAddAccountPopup(false)
    popup = walletSection.addAccountModule
    popup.currentState.doSecondaryAction()
  }
}
)");
  for (const auto& [mark, value] :
       {std::pair<std::string, std::string>{"TWELVE", twelve}, {"PHRASE", phrase}})
    for (auto at = document.find(mark); at != std::string::npos; at = document.find(mark))
      document.replace(at, mark.size(), value);
  runQml(document);
  ASSERT_TRUE(destroyedTimes(1));
  const Lines lines = consoleLinesFrom("road ");
  ASSERT_EQ(lines.size(), 8u) << testing::PrintToString(lines);
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 6),
            (Lines{"road page SelectMasterKey", "road page EnterSeedPhrase",
                   "road valid false false true", "road page Main", "road path m/44'/60'/0'/0/0",
                   "road authenticationRequested []"}));
  const std::string prefix = "road shown ";
  ASSERT_TRUE(lines[6].starts_with(prefix)) << lines[6];
  const std::string shown = lines[6].substr(prefix.size(), 42);
  EXPECT_EQ(lines[6].substr(prefix.size() + 42), " m/44'/60'/0'/0/0");
  EXPECT_EQ(lines[7], "road destroyed");  // the one press stored it

  const auto stored = wallet().getAccountByAddress(shown);
  ASSERT_NE(stored, nullptr) << shown;
  EXPECT_EQ(stored->path, "m/44'/60'/0'/0/0");
  EXPECT_EQ(stored->name, "From a phrase");
  const std::string keyUid = controller().accountsService()->validateMnemonic(phrase).keyUID;
  EXPECT_EQ(stored->keyUid, keyUid);

  // The next run finds the same account at the same path.
  restartClient();
  logInAndWaitFor(services::general::messengerStartedSignal, false, kPassword);
  ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));
  const auto again = wallet().getAccountByAddress(shown);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->path, "m/44'/60'/0'/0/0");
  EXPECT_EQ(again->keyUid, keyUid);
  // Its first two words stand for the phrase: neither reaches the log.
  EXPECT_EQ(logText().find(phrase.substr(0, phrase.find(' ', phrase.find(' ') + 1))),
            std::string::npos);
}

// A wrong password fails the derivation; the next press asks again, and the right one stores.
TEST_F(AddAccountRoad, AWrongPasswordThenTheRightOneStoresTheAccount) {
  startLoggedIn();
  if (HasFatalFailure()) return;
  runQml(withSecrets(std::string(R"(import QtQml
QtObject {
  id: root
  property var popup: null
  property int tries: 0
  property bool retried: false)") +
                     kClosing + R"(
  property Connections answers: Connections {
    target: root.popup
    function onAuthenticationRequested(keyUid) {
      tries += 1
      console.log("road asked " + tries)
      root.popup.authenticationCompleted(tries === 1 ? "not-the-password" : "PASSWORD", "",
                                         "KEYUID")
    }
    function onDisablePopupChanged() {
      if (root.popup.disablePopup || tries !== 1 || retried) return
      retried = true
      console.log("road enabled again")
      root.popup.currentState.doPrimaryAction()
    }
  }
  Component.onCompleted: {
    walletSection.runAddAccountPopup(false)
    popup = walletSection.addAccountModule
    popup.accountName = "Second"
    popup.currentState.doPrimaryAction()
  }
}
)"));
  ASSERT_TRUE(destroyedTimes(1));
  EXPECT_EQ(consoleLinesFrom("road "),
            (Lines{"road asked 1", "road enabled again", "road asked 2", "road destroyed"}));
  EXPECT_EQ(callCount("wallet_getDerivedAddresses"), 2u);
  EXPECT_EQ(callCount("accounts_addAccount"), 1u);
  ASSERT_EQ(accountsNamed("Second"), 1u);
  for (const auto& account : wallet().getWalletAccounts()) {
    if (account->name == "Second") {
      EXPECT_FALSE(account->address.empty());
    }
  }
  EXPECT_EQ(logText().find(kPassword), std::string::npos);
}

// A path typed while a derivation runs, keystroke by keystroke, ends with its own address
// shown; the answer for the path it replaced is never shown.
TEST_F(AddAccountRoad, APathTypedWhileADerivationRunsEndsWithItsOwnAddress) {
  startLoggedIn();
  if (HasFatalFailure()) return;
  runQml(withSecrets(std::string(R"(import QtQml
QtObject {
  id: root)") + kAnswers +
                     R"(
  property Connections shown: Connections {
    target: root.popup
    function onSelectedDerivedAddressChanged() {
      const item = root.popup.selectedDerivedAddress
      if (item.address !== "") console.log("road shown " + item.path + " " + item.address)
    }
  }
  Component.onCompleted: {
    walletSection.runAddAccountPopup(false)
    popup = walletSection.addAccountModule
    console.log("road suggested " + popup.derivationPath)
    popup.authenticateForEditingDerivationPath()
    for (const typed of ["m/44'/60'/0'/0/", "m/44'/60'/0'/0/4", "m/44'/60'/0'/0/42"])
      popup.changeDerivationPath(typed)
  }
}
)"));
  waitForConsoleLines("road shown ");
  // The address shown, and again as its details come; never another path's.
  ASSERT_TRUE(pumpUntil([&] {
    return qmlValue("walletSection.addAccountModule.selectedDerivedAddress.detailsLoaded") ==
           "true";
  }));
  const Lines shown = consoleLinesFrom("road shown ");
  ASSERT_FALSE(shown.empty());
  EXPECT_TRUE(shown[0].starts_with("road shown m/44'/60'/0'/0/42 0x")) << shown[0];
  for (const auto& line : shown) EXPECT_EQ(line, shown[0]);
  EXPECT_EQ(consoleLinesFrom("road suggested "), Lines{"road suggested m/44'/60'/0'/0/1"});
  // Two derivations: the first path's answer only started the second. The address shown is
  // the one the backend derives at that path.
  EXPECT_EQ(callCount("wallet_getDerivedAddresses"), 2u);
  const auto keypair =
      wallet().getKeypairByKeyUidFromLocalStore(global::userProfileInstance()->keyUid);
  ASSERT_NE(keypair, nullptr);
  const auto own = backend::callPrivateRPC(
      "wallet_getDerivedAddresses",
      core::json::JsonNode::array({global::hashPassword(kPassword), keypair->derivedFrom,
                                   core::json::JsonNode::array({"m/44'/60'/0'/0/42"})}));
  ASSERT_EQ(own.result.size(), 1u);
  EXPECT_EQ(shown[0].substr(shown[0].rfind(' ') + 1),
            own.result[0]["address"].template get<std::string>());
}

// A watch-only address with one letter's case flipped fails its checksum: the press stores
// nothing and the popup stays enabled; the same address in lower case is taken.
TEST_F(AddAccountRoad, AFlippedCaseWatchedAddressIsRefusedItsLowerCaseTaken) {
  startLoggedIn();
  if (HasFatalFailure()) return;
  const std::string checksummed = "0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed";
  const std::string flipped = "0x5AAeb6053F3E94C9b9A09f33669435E7Ef1BeAed";
  const std::string lower = "0x5aaeb6053f3e94c9b9a09f33669435e7ef1beaed";
  const auto filled = [&](std::string document) {
    for (const auto& [mark, value] :
         {std::pair<std::string, std::string>{"CHECKSUMMED", checksummed},
          {"FLIPPED", flipped},
          {"LOWER", lower}})
      for (auto at = document.find(mark); at != std::string::npos; at = document.find(mark))
        document.replace(at, mark.size(), value);
    return document;
  };
  // The press reaches the popup after the QML call has returned: its outcome is read then.
  runQml(filled(std::string(R"(import QtQml
QtObject {
  id: root
  property var popup: null)") +
                kClosing + R"(
  property Connections enabled: Connections {
    target: root.popup
    function onDisablePopupChanged() { console.log("road disabled " + root.popup.disablePopup) }
  }
  Component.onCompleted: {
    walletSection.runAddAccountPopup(true)
    popup = walletSection.addAccountModule
    console.log("road checksum " + popup.isChecksumValidForAddress("CHECKSUMMED") + " "
                + popup.isChecksumValidForAddress("FLIPPED"))
    popup.changeWatchOnlyAccountAddress("FLIPPED")
    popup.accountName = "Watched"
    popup.currentState.doPrimaryAction()
  }
}
)"));
  ASSERT_TRUE(pumpUntil([&] { return consoleLinesFrom("road disabled ").size() >= 2; }));
  EXPECT_EQ(consoleLinesFrom("road "),
            (Lines{"road checksum true false", "road disabled true", "road disabled false"}));
  EXPECT_EQ(callCount("accounts_addAccount"), 0u);
  EXPECT_EQ(wallet().getAccountByAddress(flipped), nullptr);
  EXPECT_NE(qmlValue("walletSection.addAccountModule"), "null");  // still open

  runQmlStatements(filled(R"(
    walletSection.addAccountModule.changeWatchOnlyAccountAddress("LOWER")
    walletSection.addAccountModule.currentState.doPrimaryAction()
)"));
  ASSERT_TRUE(destroyedTimes(1));
  EXPECT_EQ(callCount("accounts_addAccount"), 1u);
  const auto stored = wallet().getAccountByAddress(lower);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->walletType, "watch");
  EXPECT_EQ(stored->name, "Watched");
}

// Each address typed starts a scan of its own: the answer to the scan of an address typed before
// does not reach the popup, also when it comes after the next was typed; and an answer naming
// the typed address in another letter case gives its details and leaves the typed text.
TEST_F(AddAccountRoad, OnlyTheLatestScanAnswersAndTheTypedCaseStays) {
  startLoggedIn();
  if (HasFatalFailure()) return;
  const std::string flipped = "0x5AAeb6053F3E94C9b9A09f33669435E7Ef1BeAed";
  const std::string lower = "0x5aaeb6053f3e94c9b9a09f33669435e7ef1beaed";
  const std::string checksummed = "0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed";
  const auto& answers = watch(services::wallet_account::addressDetailsFetched);
  runQml(R"(import QtQml
QtObject {
  id: root
  property var popup: null
  property Connections shown: Connections {
    target: root.popup
    function onWatchOnlyAccAddressChanged() {
      const item = root.popup.watchOnlyAccAddress
      console.log("road shown " + item.address + " " + item.detailsLoaded + " " + item.hasActivity)
    }
  }
  Component.onCompleted: {
    walletSection.runAddAccountPopup(true)
    popup = walletSection.addAccountModule
    popup.changeWatchOnlyAccountAddress(")" +
         flipped + R"(")
  }
}
)");
  // The next address is typed before the first one's details come.
  const std::size_t before = consoleLinesFrom("road shown ").size();
  runQmlStatements("walletSection.addAccountModule.changeWatchOnlyAccountAddress(\"" + lower +
                   "\")");
  ASSERT_TRUE(pumpUntil([&] { return answers.size() >= 2; }));
  ASSERT_TRUE(pumpUntil([&] {
    return qmlValue("walletSection.addAccountModule.watchOnlyAccAddress.detailsLoaded") == "true";
  }));
  Lines shown = consoleLinesFrom("road shown ");
  shown.erase(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(before));
  ASSERT_FALSE(shown.empty());
  for (const auto& line : shown) EXPECT_TRUE(line.starts_with("road shown " + lower)) << line;
  EXPECT_EQ(shown.back(), "road shown " + lower + " true false");

  // The backend names the address as checksummed, with activity.
  standin_script_reply("wallet_addressDetails",
                       nlohmann::ordered_json{{"jsonrpc", "2.0"},
                                              {"id", 0},
                                              {"result",
                                               {{"address", checksummed},
                                                {"path", ""},
                                                {"hasActivity", true},
                                                {"alreadyCreated", false}}}}
                           .dump()
                           .c_str());
  runQmlStatements("walletSection.addAccountModule.changeWatchOnlyAccountAddress(\"" + lower +
                   "\")");
  ASSERT_TRUE(pumpUntil([&] { return answers.size() >= 3; }));
  EXPECT_EQ(consoleLinesFrom("road shown ").back(), "road shown " + lower + " true true");
}

}  // namespace
