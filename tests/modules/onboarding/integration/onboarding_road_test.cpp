// The onboarding screens end to end: a QML document calls the onboarding view's slots over the
// real bridge offscreen, the real application controller and both stand-ins; the profile is
// created, logged into after a restart, restored from a phrase, deleted, and logged into with
// the card. QML prints what it sees, one "onb " line each.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/callbacks.h"
#include "global/global_singleton.h"
#include "global/local_account_settings.h"
#include "global/text_helpers.h"
#include "mirvok_quenlet.h"
#include "modules/onboarding/module.h"
#include "services/general/service.h"
#include "support/client_fixture.h"
#include "support/library_text.h"
#include "support/standin_session.h"

namespace {

using Strings = std::vector<std::string>;
using Json = nlohmann::ordered_json;

constexpr const char* kPin = "123456";

// The flow data QML hands over, with members replaced.
std::string flowData(const Json& changes = Json::object()) {
  Json data = {{"password", "Secret-1"},
               {"seedphrase", ""},
               {"quenletPin", ""},
               {"keyUid", ""},
               {"enableBiometrics", false},
               {"backupImportFileUrl", ""},
               {"thirdpartyServicesEnabled", false}};
  data.update(changes);
  return data.dump();
}

// A QML string literal of a text.
std::string literal(const std::string& text) {
  return Json(text).dump();
}

// Prints what the view says, and runs `onCompleted` once loaded.
std::string document(const std::string& onCompleted) {
  return R"(import QtQuick
Item {
  Connections {
    target: onboardingModule
    ignoreUnknownSignals: true
    function onAppLoaded() { console.log("onb appLoaded") }
    function onAccountLoginError(error, wrongPassword) {
      console.log("onb loginError " + wrongPassword + " " + error)
    }
  }
  Component.onCompleted: {
)" + onCompleted +
         R"(
  }
}
)";
}

class OnboardingRoad : public test_support::ClientTest {
 protected:
  test_support::QmlDocuments qmlDocuments() const override {
    return test_support::QmlDocuments::Test;
  }

  Strings lines() {
    Strings out;
    for (const auto& line : consoleLines()) {
      const auto at = line.find("onb ");
      if (at != std::string::npos) out.push_back(line.substr(at));
    }
    return out;
  }
  bool printed(const std::string& line) {
    const Strings all = lines();
    return std::find(all.begin(), all.end(), line) != all.end();
  }
  bool waitFor(const std::string& line) {
    return pumpUntil([&] { return printed(line); });
  }
  bool mainLoaded() {
    return controller().mainModule()->isLoaded() && !controller().hasOnboardingModule();
  }
  modules::onboarding::Module& onboarding() {
    auto* module = controller().onboardingModule();
    return module != nullptr ? *module : *controller().retiredOnboardingModule();
  }
  // The request of the last call of an export, parsed.
  Json lastRequest(const std::string& exportName) {
    Json found;
    for (const auto& call : standinCalls())
      if (call["export"] == exportName) found = Json::parse(call["args"][0].get<std::string>());
    return found;
  }
  // Creates a profile through the view and waits for the main window.
  std::string createProfile() {
    runQml(document("console.log(\"onb created [\" + onboardingModule.finishOnboardingFlow(1, " +
                    literal(flowData()) + ") + \"]\")"));
    EXPECT_TRUE(printed("onb created []")) << testing::PrintToString(lines());
    EXPECT_TRUE(pumpUntil([&] { return mainLoaded(); }));
    return controller().accountsService()->loggedInAccount().keyUid;
  }
  // A card in the reader that holds the key pair of `phrase`.
  static std::string cardHolding(const std::string& phrase, const std::string& instanceUid) {
    return Json{{"instanceUID", instanceUid},
                {"mnemonic", phrase},
                {"pin", kPin},
                {"puk", "123456789012"},
                {"name", "Card"}}
        .dump();
  }
  // QML's handler of the card login's data: it prints the card's uid and finishes the card
  // login flow with the data.
  static std::string finishCardLoginHandler() {
    return R"(
    function onQuenletAsyncLoginSuccess(dataJson) {
      const data = )" +
           flowData() + R"(
      data.quenletPayload = JSON.parse(dataJson)
      console.log("onb card uid " + data.quenletPayload.quenletUid)
      console.log("onb card restored [" + onboardingModule.finishOnboardingFlow(10, JSON.stringify(data)) + "]")
    })";
  }
  void expectNoSecretLogged(const Strings& secrets) {
    const std::string log = logText();
    for (const auto& secret : secrets) EXPECT_EQ(log.find(secret), std::string::npos) << secret;
  }
};

TEST_F(OnboardingRoad, AFreshFolderCreatesTheProfileLoadsAndCleansUp) {
  startClient();
  EXPECT_TRUE(rootContextHas("onboardingModule"));
  runQml(
      document("console.log(\"onb count \" + onboardingModule.loginAccountsModel.count)\n"
               "console.log(\"onb created [\" + onboardingModule.finishOnboardingFlow(1, " +
               literal(flowData()) + ") + \"]\")"));
  EXPECT_TRUE(printed("onb count 0")) << testing::PrintToString(lines());
  EXPECT_TRUE(printed("onb created []")) << testing::PrintToString(lines());

  const Json request = lastRequest("CreateAccountAndLogin");
  EXPECT_EQ(request["password"], test_support::secretFingerprint(global::hashPassword("Secret-1")));
  EXPECT_EQ(global::hashPassword("Secret-1").size(), 66u);
  EXPECT_EQ(request["imageCropRectangle"], (Json{{"ax", 0}, {"ay", 0}, {"bx", 0}, {"by", 0}}));

  ASSERT_TRUE(pumpUntil([&] { return mainLoaded(); }));
  const auto delivered = deliveredSignals();
  const auto login = std::find_if(delivered.begin(), delivered.end(),
                                  [](const auto& signal) { return signal.type == "node.login"; });
  ASSERT_NE(login, delivered.end());
  EXPECT_NE(login->thread, uiThread());
  const std::string name = controller().accountsService()->loggedInAccount().name;
  ASSERT_FALSE(name.empty());
  EXPECT_EQ(global::localAccountSettingsInstance()->currentFileName(), name);
  EXPECT_EQ(callCount("tevuext_startMessenger"), 1u);
  EXPECT_TRUE(rootContextHas("mainModule"));
  EXPECT_TRUE(foundation().urlsManager->appReady());

  // The main window's sections report; QML hears it from the onboarding view.
  foundation().events->emit("signalMainLoaded");
  ASSERT_TRUE(waitFor("onb appLoaded")) << testing::PrintToString(lines());

  runQml(
      "import QtQuick\nItem { Component.onCompleted: onboardingModule.cleanupAfterMainTransition() "
      "}");
  EXPECT_FALSE(rootContextHas("onboardingModule"));
  auto& module = onboarding();
  EXPECT_FALSE(module.hasView());
  EXPECT_TRUE(module.controller().connectionIds().empty());
  module.cleanupAfterMainTransition();
  EXPECT_FALSE(rootContextHas("onboardingModule"));
  expectNoSecretLogged({"Secret-1", global::hashPassword("Secret-1")});
}

TEST_F(OnboardingRoad, ASecondRunListsTheProfileAndLogsIntoIt) {
  startClient();
  const std::string keyUid = createProfile();
  const std::string name = controller().accountsService()->loggedInAccount().name;
  restartClient();
  ASSERT_TRUE(controller().hasOnboardingModule());

  runQml(document(R"(
    const m = onboardingModule.loginAccountsModel
    console.log("onb rows " + m.count)
    console.log("onb username " + m.data(m.index(0, 0), 258))
    console.log("onb keyUid " + m.data(m.index(0, 0), 262))
    console.log("onb card " + m.data(m.index(0, 0), 265))
    onboardingModule.loginRequested()" +
                  literal(keyUid) + R"(, 1, '{"password":"Wrong-1"}'))"));
  EXPECT_TRUE(printed("onb rows 1")) << testing::PrintToString(lines());
  EXPECT_TRUE(printed("onb username " + name));
  EXPECT_TRUE(printed("onb keyUid " + keyUid));
  EXPECT_TRUE(printed("onb card false"));
  ASSERT_TRUE(waitFor("onb loginError true file is not a database"))
      << testing::PrintToString(lines());
  EXPECT_EQ(callCount("tevuext_startMessenger"), 0u);
  EXPECT_TRUE(controller().hasOnboardingModule());
  EXPECT_FALSE(rootContextHas("mainModule"));

  runQml(document("onboardingModule.loginRequested(" + literal(keyUid) +
                  R"(, 1, '{"password":"Secret-1"}'))"));
  ASSERT_TRUE(pumpUntil([&] { return mainLoaded(); }));
  EXPECT_EQ(controller().accountsService()->loggedInAccount().keyUid, keyUid);
  expectNoSecretLogged({"Secret-1", "Wrong-1"});
}

TEST_F(OnboardingRoad, APhraseRestoresAndADeletedProfileLeavesTheList) {
  startClient();
  const std::string phrase = controller().accountsService()->getRandomMnemonic();
  const std::string keyUid = controller().accountsService()->validateMnemonic(phrase).keyUID;
  ASSERT_FALSE(keyUid.empty());
  runQml(document("console.log(\"onb valid \" + onboardingModule.validMnemonic(" + literal(phrase) +
                  "))\nconsole.log(\"onb restored [\" + "
                  "onboardingModule.finishOnboardingFlow(2, " +
                  literal(flowData({{"seedphrase", phrase}})) + ") + \"]\")"));
  EXPECT_TRUE(printed("onb valid true")) << testing::PrintToString(lines());
  EXPECT_TRUE(printed("onb restored []"));
  ASSERT_TRUE(pumpUntil([&] { return mainLoaded(); }));
  EXPECT_EQ(controller().accountsService()->loggedInAccount().keyUid, keyUid);

  restartClient();
  runQml(document(
      "console.log(\"onb duplicate \" + onboardingModule.isMnemonicDuplicate(" + literal(phrase) +
      "))\nconsole.log(\"onb deleted [\" + "
      "onboardingModule.requestDeleteMultiaccount(" +
      literal(keyUid) +
      ") + \"]\")\nconsole.log(\"onb rows \" + onboardingModule.loginAccountsModel.count)"));
  EXPECT_TRUE(printed("onb duplicate true")) << testing::PrintToString(lines());
  EXPECT_TRUE(printed("onb deleted []"));
  EXPECT_TRUE(printed("onb rows 0"));
  expectNoSecretLogged({phrase});
}

// The standard test phrase a new user tries first restores a profile from QML and opens the
// main window; the phrase is in no log, console line or recorded call.
TEST_F(OnboardingRoad, TheStandardTestPhraseRestoresAndShowsTheMainWindow) {
  startClient();
  const std::string phrase =
      "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon "
      "about";
  runQml(document("console.log(\"onb valid \" + onboardingModule.validMnemonic(" + literal(phrase) +
                  "))\nconsole.log(\"onb restored [\" + "
                  "onboardingModule.finishOnboardingFlow(2, " +
                  literal(flowData({{"seedphrase", phrase}})) + ") + \"]\")"));
  EXPECT_TRUE(printed("onb valid true")) << testing::PrintToString(lines());
  EXPECT_TRUE(printed("onb restored []")) << testing::PrintToString(lines());
  ASSERT_TRUE(pumpUntil([&] { return mainLoaded(); }));
  EXPECT_TRUE(rootContextHas("mainModule"));
  const std::string keyUid = controller().accountsService()->loggedInAccount().keyUid;
  EXPECT_EQ(keyUid, controller().accountsService()->validateMnemonic(phrase).keyUID);
  EXPECT_EQ(lastRequest("RestoreAccountAndLogin")["mnemonic"],
            test_support::secretFingerprint(phrase));

  foundation().events->emit("signalMainLoaded");
  ASSERT_TRUE(waitFor("onb appLoaded")) << testing::PrintToString(lines());
  expectNoSecretLogged({phrase});
  for (const auto& line : consoleLines()) EXPECT_EQ(line.find(phrase), std::string::npos) << line;
  EXPECT_EQ(standinCalls().dump().find(phrase), std::string::npos);
}

// The card-management screens log in with a loaded card; the payload they hand over restores
// the card profile, which the card opens again after a restart.
TEST_F(OnboardingRoad, ACardProfileIsRestoredAndLoggedIntoWithTheCard) {
  startClient();
  standin_card_record_calls(1);
  const std::string phrase = controller().accountsService()->getRandomMnemonic();
  const std::string keyUid = controller().accountsService()->validateMnemonic(phrase).keyUID;
  ASSERT_EQ(standin_card_insert(cardHolding(phrase, "c0ffee01").c_str()), 0);
  runQml(R"(import QtQuick
Item {
  Connections {
    target: onboardingModule
    function onQuenletModuleChanged() { console.log("onb card module " + (onboardingModule.quenletModule !== undefined)) }
  }
  Connections {
    target: onboardingModule.quenletModule
    ignoreUnknownSignals: true)" +
         finishCardLoginHandler() + R"(
    function onQuenletAsyncLoginError(error) { console.log("onb card error " + error) }
  }
  Component.onCompleted: {
    onboardingModule.prepareQuenletModule()
    onboardingModule.prepareQuenletModule()
    onboardingModule.quenletModule.startAsyncLogin()" +
         literal(keyUid) + R"(, "123456", true)
  }
})");
  ASSERT_TRUE(waitFor("onb card restored []")) << testing::PrintToString(lines());
  const Strings all = lines();
  EXPECT_EQ(std::count(all.begin(), all.end(), "onb card module true"), 1);
  const Json request = lastRequest("RestoreAccountAndLogin");
  ASSERT_TRUE(request.contains("quenlet")) << request.dump();
  EXPECT_EQ(request["quenlet"]["keyUID"], keyUid);
  EXPECT_EQ(request["quenlet"]["coldWallet"], "mirvok-quenlet");
  EXPECT_EQ(request["quenletInstanceUID"], "c0ffee01");
  ASSERT_TRUE(pumpUntil([&] { return mainLoaded(); }));
  EXPECT_EQ(controller().accountsService()->loggedInAccount().keyUid, keyUid);
  EXPECT_EQ(controller().accountsService()->loggedInAccount().quenletPairing, "c0ffee01");

  // The same card stays in the reader, paired with this folder.
  restartClient();
  runQml(
      document("const m = onboardingModule.loginAccountsModel\n"
               "console.log(\"onb card row \" + m.data(m.index(0, 0), 265))\n"
               "onboardingModule.loginRequested(" +
               literal(keyUid) + ", 2, '{\"pin\":\"123456\"}')"));
  EXPECT_TRUE(printed("onb card row true")) << testing::PrintToString(lines());
  ASSERT_TRUE(pumpUntil([&] { return mainLoaded(); })) << testing::PrintToString(lines());
  EXPECT_EQ(controller().accountsService()->loggedInAccount().keyUid, keyUid);
  expectNoSecretLogged({phrase, kPin});
}

// The card's signals held back from the client until let go, as a slow card library thread
// would hold them.
class HeldCardSignals {
 public:
  HeldCardSignals() { QuenletSetSignalEventCallback(&HeldCardSignals::hold); }
  ~HeldCardSignals() { release(); }
  // Hands what was held to the client, in order, and lets the next ones through.
  void release() {
    QuenletSetSignalEventCallback(app::quenletSignalCallback);
    std::vector<std::string> held;
    {
      std::lock_guard lock(mutex());
      held.swap(texts());
    }
    for (const auto& text : held) app::quenletSignalCallback(text.c_str());
  }

 private:
  static std::mutex& mutex() {
    static std::mutex m;
    return m;
  }
  static std::vector<std::string>& texts() {
    static std::vector<std::string> t;
    return t;
  }
  static void hold(const char* text) {
    std::lock_guard lock(mutex());
    texts().emplace_back(text != nullptr ? text : "");
  }
};

// Which reaches the card-management module first: the card's status (with the card's uid) or
// the login's answer.
enum class First { CardStatus, LoginAnswer };

class CardProfileOrder : public OnboardingRoad, public ::testing::WithParamInterface<First> {};

// Whichever comes first, the restored profile keeps its card: the same pairing, and a card row
// after a restart.
TEST_P(CardProfileOrder, TheRestoredProfileKeepsItsCard) {
  startClient();
  const std::string phrase = controller().accountsService()->getRandomMnemonic();
  const std::string keyUid = controller().accountsService()->validateMnemonic(phrase).keyUID;
  // Held from before the card comes, so that no status of it reaches the module first.
  std::optional<HeldCardSignals> held;
  if (GetParam() == First::LoginAnswer) held.emplace();
  ASSERT_EQ(standin_card_insert(cardHolding(phrase, "c0ffee03").c_str()), 0);
  if (GetParam() == First::CardStatus) {
    standin_card_delay_reply("Login", 500);  // its status is delivered long before
  }
  runQml(
      "import QtQml\nQtObject { Component.onCompleted: onboardingModule.prepareQuenletModule() }");
  auto* cardModule = onboarding().quenletModule();
  ASSERT_NE(cardModule, nullptr);
  // However slow this machine is, the wait does not end before the status is let go.
  cardModule->setQuenletUidWait(60000);
  runQml(R"(import QtQuick
Item {
  Connections {
    target: onboardingModule.quenletModule
    ignoreUnknownSignals: true)" +
         finishCardLoginHandler() + R"(
  }
  Component.onCompleted: onboardingModule.quenletModule.startAsyncLogin()" +
         literal(keyUid) + R"(, "123456", true)
})");
  if (held) {
    // The answer is in; the module waits for the card's status, which comes now.
    ASSERT_TRUE(pumpUntil([&] { return cardModule->awaitsQuenletUid(); }));
    EXPECT_FALSE(printed("onb card uid c0ffee03"));
    held->release();
  }
  ASSERT_TRUE(waitFor("onb card restored []")) << testing::PrintToString(lines());
  EXPECT_TRUE(printed("onb card uid c0ffee03"));
  EXPECT_EQ(lastRequest("RestoreAccountAndLogin")["quenletInstanceUID"], "c0ffee03");
  ASSERT_TRUE(pumpUntil([&] { return mainLoaded(); }));
  EXPECT_EQ(controller().accountsService()->loggedInAccount().quenletPairing, "c0ffee03");

  restartClient();
  runQml(
      document("const m = onboardingModule.loginAccountsModel\n"
               "console.log(\"onb card row \" + m.data(m.index(0, 0), 265))"));
  EXPECT_TRUE(printed("onb card row true")) << testing::PrintToString(lines());
}

INSTANTIATE_TEST_SUITE_P(Table, CardProfileOrder,
                         ::testing::Values(First::CardStatus, First::LoginAnswer),
                         [](const auto& info) {
                           return info.param == First::CardStatus ? "CardStatusFirst"
                                                                  : "LoginAnswerFirst";
                         });

// Login data without the card's uid is refused: nothing is restored, no profile is stored.
TEST_F(OnboardingRoad, ACardProfileWithoutItsCardsUidIsRefused) {
  startClient();
  const Json payload = {{"flow", "onboarding-login-with-quenlet"},
                        {"keyUid", "0xk"},
                        {"quenletUid", ""},
                        {"exportedKeys", Json::object()}};
  runQml(document("console.log(\"onb refused [\" + onboardingModule.finishOnboardingFlow(10, " +
                  literal(flowData({{"quenletPayload", payload}})) + ") + \"]\")"));
  EXPECT_TRUE(printed("onb refused [no card uid for a card profile]"))
      << testing::PrintToString(lines());
  EXPECT_EQ(callCount("RestoreAccountAndLogin"), 0u);
  EXPECT_TRUE(controller().accountsService()->openedAccounts().empty());
  restartClient();
  runQml(document("console.log(\"onb rows \" + onboardingModule.loginAccountsModel.count)"));
  EXPECT_TRUE(printed("onb rows 0")) << testing::PrintToString(lines());
}

// A key pair imported from a phrase through the card screens: restored when no stored profile
// was chosen, logged into with the phrase's keys when its own profile was.
TEST_F(OnboardingRoad, AnImportedPhraseRestoresOrLogsIntoItsProfile) {
  startClient();
  const std::string phrase = controller().accountsService()->getRandomMnemonic();
  const std::string keyUid = controller().accountsService()->validateMnemonic(phrase).keyUID;
  const Json payload = {{"seedPhrase", phrase}, {"keyUid", keyUid}, {"quenletUid", "c0ffee02"}};
  runQml(document("console.log(\"onb imported [\" + onboardingModule.finishOnboardingFlow(11, " +
                  literal(flowData({{"quenletPayload", payload}})) + ") + \"]\")"));
  EXPECT_TRUE(printed("onb imported []")) << testing::PrintToString(lines());
  const Json request = lastRequest("RestoreAccountAndLogin");
  EXPECT_EQ(request["quenletInstanceUID"], "c0ffee02");
  EXPECT_EQ(request["password"], test_support::secretFingerprint(global::hashPassword("")));
  EXPECT_FALSE(request.contains("quenlet"));
  ASSERT_TRUE(pumpUntil([&] { return mainLoaded(); }));
  EXPECT_EQ(controller().accountsService()->loggedInAccount().keyUid, keyUid);

  restartClient();
  runQml(
      document("console.log(\"onb selected [\" + onboardingModule.finishOnboardingFlow(12, " +
               literal(flowData({{"quenletPayload", payload}, {"selectedProfileKeyUid", keyUid}})) +
               ") + \"]\")"));
  EXPECT_TRUE(printed("onb selected []")) << testing::PrintToString(lines());
  EXPECT_EQ(callCount("RestoreAccountAndLogin"), 0u);
  ASSERT_TRUE(pumpUntil([&] { return mainLoaded(); })) << testing::PrintToString(lines());
  EXPECT_EQ(controller().accountsService()->loggedInAccount().keyUid, keyUid);
  expectNoSecretLogged({phrase});
}

}  // namespace
