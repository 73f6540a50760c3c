// QML drives the card-management view against an empty card in the stand-in's reader: a key
// pair from a generated phrase goes onto the card, three wrong PINs block it, the PUK the card
// was loaded with unblocks it, and the card logs in. QML prints each signal it sees with the
// properties it reads then.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "global/global_singleton.h"
#include "mirvok_quenlet.h"
#include "modules/quenlet_management/module.h"
#include "services/accounts/service.h"
#include "services/quenlet_v2/service.h"
#include "support/client_fixture.h"
#include "support/library_text.h"

namespace {

using Strings = std::vector<std::string>;
using Json = nlohmann::ordered_json;

struct Owner : dispatch::ModuleBase {};

class CardViewQml : public test_support::ClientTest {
 protected:
  test_support::QmlDocuments qmlDocuments() const override {
    return test_support::QmlDocuments::Test;
  }

  // The console lines QML printed that start with "card ".
  Strings cardLines() {
    // The search accepts "card " anywhere in a console line and drops what stands before it, so a
    // logging prefix doesn't matter and the result can be compared from its first character.
    Strings out;
    for (const auto& line : consoleLines()) {
      const auto at = line.find("card ");
      if (at != std::string::npos) out.push_back(line.substr(at));
    }
    return out;
  }
  // Rebuilds the list from the console on each call and matches by prefix over everything found
  // there. A line from an earlier step therefore counts too, which is why a repeated line has to
  // be counted instead of waited for.
  bool printed(const std::string& start) {
    const Strings lines = cardLines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.starts_with(start); });
  }
  bool waitFor(const std::string& start) {
    return pumpUntil([&] { return printed(start); });
  }
};

// One import drives the whole chain: success starts a PIN change with the wrong PIN 000000, and
// each error starts the next one while wrongPins is below 3. Errors 1 and 2 retry, error 3 stops.
// The handlers stay connected afterwards and also print the results of calls made by the later
// documents.
constexpr const char* kDocument = R"(
import QtQuick
Item {
  property int wrongPins: 0
  Connections {
    target: quenletModule
    function onQuenletStateChanged() { console.log("card state " + quenletModule.quenletState) }
    function onRemainingPinAttemptsChanged() {
      console.log("card pins " + quenletModule.remainingPinAttempts)
    }
    function onQuenletInteractionSuccessfullyCompleted() { console.log("card interaction") }
    function onQuenletImportKeyPairSuccess() {
      console.log("card imported")
      quenletModule.startChangeQuenletPIN("000000", "111111")
    }
    function onQuenletImportKeyPairError(error) { console.log("card import error " + error) }
    function onQuenletChangePinError(error) {
      wrongPins += 1
      console.log("card pin error " + wrongPins + " " + error)
      if (wrongPins < 3) quenletModule.startChangeQuenletPIN("000000", "111111")
    }
    function onQuenletUnblockSuccess() { console.log("card unblocked") }
    function onQuenletUnblockError(error) { console.log("card unblock error " + error) }
    function onQuenletAsyncLoginSuccess(dataJson) { console.log("card login " + dataJson) }
    function onQuenletAsyncLoginError(error) { console.log("card login error " + error) }
  }
  Component.onCompleted: {
    const phrase = quenletModule.generateMnemonic()
    console.log("card phrase words " + phrase.split(" ").length)
    quenletModule.startImportingKeyPair("123456", phrase, "On the card",
        JSON.stringify([{ path: "m/44'/60'/0'/0/0", name: "Card account" }]))
  }
}
)";

TEST_F(CardViewQml, QmlImportsBlocksUnblocksAndLogsIn) {
  startClient();
  standin_card_record_calls(1);
  ASSERT_EQ(standin_card_insert(R"({"instanceUID":"c0ffee00"})"), 0);
  // Declared before the module, which takes it by reference, so it is destroyed after the module
  // even when an ASSERT returns early.
  Owner owner;
  auto accounts = std::static_pointer_cast<services::accounts::Service>(
      controller().accountsService()->shared_from_this());
  auto card = std::static_pointer_cast<services::quenlet_v2::Service>(
      controller().quenletServiceV2()->shared_from_this());
  modules::shared::Services services;
  services.events = foundation().events;
  services.quenletServiceV2 = card;
  services.accountsService = accounts;
  auto module = modules::quenlet_management::newQuenletManagementModule(owner, services);
  const dispatch::QVariant variant = module->getModuleAsVariant();
  // The name must exist before a document loads, because the Connections target and
  // Component.onCompleted both look it up while the document is being created.
  global::engineInstance()->setRootContextProperty("quenletModule", variant);
  ASSERT_TRUE(pumpUntil([&] { return module->view().getQuenletState() == "empty-quenlet"; }));

  runQml(kDocument);
  // The third error and the blocked state arrive as separate signals, so each gets its own wait.
  // The expectations that follow only look back at lines already printed.
  ASSERT_TRUE(waitFor("card pin error 3")) << testing::PrintToString(cardLines());
  ASSERT_TRUE(waitFor("card state blocked-pin")) << testing::PrintToString(cardLines());
  EXPECT_TRUE(printed("card phrase words 12"));
  EXPECT_TRUE(printed("card interaction"));
  EXPECT_TRUE(printed("card imported"));
  // rfind with position 0 can match only at the start, so 0 means the key UID begins with "0x".
  EXPECT_EQ(module->view().getKeyUid().rfind("0x", 0), 0u);
  // The loaded card allows three attempts, so the first wrong PIN leaves 2.
  EXPECT_TRUE(printed("card pins 2"));
  EXPECT_TRUE(printed(
      "card pin error 1 quenlet change PIN error: change quenlet PIN response error: wrong pin"));

  // The client loaded the card with a PUK nobody sees; the test gives the card one it knows.
  const std::string puk = "246813579024";
  ASSERT_EQ(standin_card_set_puk(puk.c_str()), 0);
  // This document only makes the call, new PIN first and PUK second. The first document prints the
  // outcome.
  runQml(
      "import QtQuick\nItem { Component.onCompleted: quenletModule.startUnblockQuenletUsingPuk("
      "\"111111\", \"" +
      puk + "\") }");
  ASSERT_TRUE(waitFor("card unblocked")) << testing::PrintToString(cardLines());
  // Three attempts once the card was loaded, and again once it is unblocked.
  ASSERT_TRUE(pumpUntil([&] {
    // Compares whole lines and needs two of them. A plain wait for "card pins 3" would already be
    // met by the line printed after the import.
    const Strings lines = cardLines();
    return std::count(lines.begin(), lines.end(), "card pins 3") == 2;
  })) << testing::PrintToString(cardLines());

  // Logs in with the PIN set by the unblock, and with the key UID QML reads from the module's own
  // property.
  runQml(
      "import QtQuick\nItem { Component.onCompleted: quenletModule.startAsyncLogin("
      "quenletModule.keyUid, \"111111\", true) }");
  // The prefix also matches "card login error", so a failed login ends the wait at once. Only a
  // line continuing with "{" is taken as data below; after an error data stays empty and the
  // assertion prints the lines.
  ASSERT_TRUE(waitFor("card login ")) << testing::PrintToString(cardLines());
  std::string data;
  for (const auto& line : cardLines())
    if (line.starts_with("card login {")) data = line.substr(std::string("card login ").size());
  ASSERT_FALSE(data.empty()) << testing::PrintToString(cardLines());
  const Json login = Json::parse(data);
  EXPECT_EQ(login["flow"], "onboarding-login-with-quenlet");
  EXPECT_EQ(login["keyUid"], module->view().getKeyUid());
  EXPECT_EQ(login["quenletUid"], "c0ffee00");
  EXPECT_EQ(login["exportedKeys"]["walletKey"]["privateKey"], "");
  // No PIN, PUK or phrase reached the log.
  const std::string log = logText();
  for (const std::string& secret : {std::string("123456"), std::string("111111"), puk})
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;

  // The first document still refers to quenletModule, so the name is set to an empty variant
  // before the module goes away. In the other order QML would hold a name for a destroyed object.
  global::engineInstance()->setRootContextProperty("quenletModule", dispatch::QVariant());
  module.reset();
}

}  // namespace
