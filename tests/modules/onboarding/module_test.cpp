// The onboarding module over the fake bridge and both stand-ins: the login road and its
// handlers, the flows QML finishes, the logins it asks for, and the tasks run after the login.
#include "modules/onboarding/module.h"

#include <gtest/gtest.h>

#include "backend/lib_bindings.h"
#include "global/local_account_settings.h"
#include "global/text_helpers.h"
#include "mirvok_quenlet.h"
#include "onboarding_fixture.h"
#include "services/accounts/event_args.h"
#include "services/chat/event_args.h"
#include "services/devices/event_args.h"
#include "services/quenlet_v2/event_args.h"
#include "support/library_text.h"

namespace modules::onboarding::testing {
namespace {

using Json = nlohmann::ordered_json;

// The handler count expected from load() until cleanup. A subscription added to or dropped from
// the module has to change this number too.
constexpr std::size_t kSubscriptions = 11;

// Walks the login road in its order: load, node login, messenger start, main window loaded,
// cleanup. Each step is driven by an event on the bus, and the delegate's record shows which step
// the module asks the application for next.
TEST_F(OnboardingTest, ALoginCarriedThroughToTheLoadingAfterLogin) {
  module->load();
  EXPECT_EQ(delegate.calls, Strings{"onboardingDidLoad"});
  EXPECT_EQ(handlers(), kSubscriptions);
  EXPECT_EQ(module->view().loginAccountsModel().getCount(), 0);

  emitNodeLogin("", "Brave Calm Otter", "0xb0b");
  EXPECT_EQ(accounts->loggedInAccount().keyUid, "0xb0b");
  EXPECT_EQ(global::localAccountSettingsInstance()->currentFileName(), "Brave Calm Otter");
  EXPECT_EQ(delegate.calls.back(), "tryStartMessenger");

  // The loading after login does not take the module away: its handlers and view still serve.
  emitMessengerStarted("");
  EXPECT_EQ(delegate.calls.back(), "loadAfterLogin");
  EXPECT_EQ(handlers(), kSubscriptions);
  // Empties the record of view signals, so that the next comparison sees just what
  // signalMainLoaded causes.
  take();
  bus->emit("signalMainLoaded");
  EXPECT_EQ(take(), Strings{"appLoaded"});

  module->cleanupAfterMainTransition();
  EXPECT_FALSE(module->hasView());
  EXPECT_EQ(handlers(), 0u);
  // Cleanup can be called twice, and a messenger event arriving after it finds no handler. The
  // delegate keeps its three calls: onboardingDidLoad, tryStartMessenger and loadAfterLogin.
  module->cleanupAfterMainTransition();
  emitMessengerStarted("");
  EXPECT_EQ(delegate.calls.size(), 3u);
}

// Four kinds of failure end in the same view signal. Its last value says whether the password was
// wrong and follows the error text: "file is not a database" gives true, even behind another
// message, and the other texts give false.
TEST_F(OnboardingTest, FailedLoginsReachTheScreen) {
  module->load();
  take();
  emitNodeLogin("file is not a database");
  auto args = std::make_shared<services::accounts::LoginErrorArgs>();
  args->error = "the node is not running";
  bus->emit(services::accounts::errorWhileLogin, args);
  emitMessengerStarted("no account is logged in, file is not a database");
  bus->emit(services::chat::chatsLoadingFailed);
  EXPECT_EQ(take(),
            (Strings{"accountLoginError: file is not a database, true",
                     "accountLoginError: the node is not running, false",
                     "accountLoginError: no account is logged in, file is not a database, true",
                     "accountLoginError: Failed to load main module, please restart the app "
                     "and try again., false"}));

  // Four failures reach the screen but just three of them leave this warning, so the count is not
  // one line for each signal.
  const auto warnings = consoleLinesWith("failed to login");
  ASSERT_EQ(warnings.size(), 3u);
  for (const auto& line : warnings) {
    EXPECT_TRUE(line.starts_with("WRN")) << line;
    EXPECT_NE(line.find("topics=\"app-controller\""), std::string::npos) << line;
  }
  EXPECT_EQ(errorLines("error starting messenger").size(), 1u);
  // No failure moves the road forward: the delegate hears neither tryStartMessenger nor
  // loadAfterLogin, and no account is taken as logged in.
  EXPECT_EQ(delegate.calls, Strings{"onboardingDidLoad"});
  EXPECT_EQ(accounts->loggedInAccount().keyUid, "");
}

// When the backend already has a profile open, load() goes straight to loadAfterLogin. The
// delegate never hears onboardingDidLoad, so no login screen is announced.
TEST_F(OnboardingTest, ABackendLoggedInByNowSkipsTheScreen) {
  const std::string keyUid = logIn();
  module->load();
  EXPECT_EQ(delegate.calls, Strings{"loadAfterLogin"});
  EXPECT_TRUE(module->resumeLogin());
  EXPECT_EQ(accounts->loggedInAccount().keyUid, keyUid);
}

TEST_F(OnboardingTest, TheStoredProfilesAreListed) {
  const std::string keyUid = logIn();
  // Without this logout load() would resume the open login, as in the test above, instead of
  // listing the profile.
  backend::takeLibraryText(Logout());
  module->load();
  auto& model = module->view().loginAccountsModel();
  ASSERT_EQ(model.getCount(), 1);
  EXPECT_EQ(model.items()[0].keyUid, keyUid);
  EXPECT_EQ(model.items()[0].order, 0);
  EXPECT_FALSE(model.items()[0].name.empty());
  EXPECT_TRUE(module->isMnemonicDuplicate("not a phrase") == false);
}

// One row of the table: the flow number QML passes, the JSON members that replace those of the
// default flow data, and the exact text returned. An empty result means that the flow was
// accepted.
struct FlowCase {
  int flow;
  std::string changes;
  std::string result;
  Strings tasks;  // kinds queued, in order
};

class Flows : public OnboardingTest, public ::testing::WithParamInterface<FlowCase> {};

// Each row runs on a freshly loaded module. The number of profile calls is read before and after,
// so a row fails if its flow reaches the backend, whether it was accepted or refused.
TEST_P(Flows, RunOrRefuseWithoutCallingTheBackend) {
  const FlowCase& c = GetParam();
  module->load();
  mark();
  const std::size_t before = profileCalls();
  EXPECT_EQ(module->finishOnboardingFlow(c.flow, flowData(c.changes)), c.result);
  EXPECT_EQ(profileCalls(), before);
  // Kinds are compared as numbers in text form, which checks both which tasks were queued and
  // their order.
  Strings kinds;
  for (const auto& task : module->postLoginTasks())
    kinds.push_back(std::to_string(static_cast<int>(task->kind)));
  EXPECT_EQ(kinds, c.tasks);
  const auto errors = errorLines("Error finishing Onboarding Flow");
  // A flow's own error text is returned without the log line.
  const bool raised = !c.result.empty() && c.flow != 6;
  EXPECT_EQ(errors.size(), raised ? 1u : 0u);
  for (const auto& line : consoleLinesWith("")) {
    EXPECT_EQ(line.find("Secret-1"), std::string::npos) << line;
    EXPECT_EQ(line.find("word-of-the-phrase"), std::string::npos) << line;
  }
  EXPECT_TRUE(module->getPostOnboardingTasks().empty());
}

// enableBiometrics queues kind 3 and backupImportFileUrl kind 5, in that order when both are set,
// as flow 7 shows. A refused flow normally leaves no task, even with enableBiometrics set, as in
// flows 10 and 12. Flow 6 differs: its error is returned while task 3 stays queued. Flow 0 is
// reported by name, while 13 and -1 are outside the known flows and are reported as numbers.
INSTANTIATE_TEST_SUITE_P(
    Table, Flows,
    ::testing::Values(
        FlowCase{0, "{}", "Unknown onboarding flow: Unknown", {}},
        FlowCase{13, "{}", "Unknown onboarding flow: 13", {}},
        FlowCase{-1, "{}", "Unknown onboarding flow: -1", {}},
        FlowCase{3, R"({"enableBiometrics":true})", "", {"3"}},
        FlowCase{4, R"({"backupImportFileUrl":"file:///tmp/none.bkp"})", "", {"5"}},
        FlowCase{
            7, R"({"enableBiometrics":true,"backupImportFileUrl":"file:///b"})", "", {"3", "5"}},
        FlowCase{9, "{}", "", {}},
        FlowCase{10, "{}", "OnboardingLoginWithQuenlet: missing quenletPayload", {}},
        FlowCase{10,
                 R"({"quenletPayload":"text"})",
                 "OnboardingLoginWithQuenlet: missing quenletPayload",
                 {}},
        // A card profile is never stored without its card.
        FlowCase{10,
                 R"({"quenletPayload":{"keyUid":"0xk","quenletUid":"","exportedKeys":{}}})",
                 "no card uid for a card profile",
                 {}},
        FlowCase{10,
                 R"({"quenletPayload":{"keyUid":"0xk"},"enableBiometrics":true})",
                 "no card uid for a card profile",
                 {}},
        FlowCase{11, "{}", "Onboarding import flow: missing quenletPayload", {}},
        // Nor is a key pair imported through the card screens.
        FlowCase{11,
                 R"({"quenletPayload":{"seedPhrase":"word-of-the-phrase","keyUid":"0xk",)"
                 R"("quenletUid":""}})",
                 "no card uid for a card profile",
                 {}},
        FlowCase{12,
                 R"({"quenletPayload":{"seedPhrase":"word-of-the-phrase","keyUid":"0xk"},)"
                 R"("enableBiometrics":true})",
                 "no card uid for a card profile",
                 {}},
        FlowCase{
            12, R"({"quenletPayload":[1]})", "Onboarding import flow: missing quenletPayload", {}},
        FlowCase{6, R"({"enableBiometrics":true})", "no local pairing status received", {"3"}},
        FlowCase{1, R"({"password":null})", "missing member \"password\"", {}},
        FlowCase{2, R"({"seedphrase":7})", "member \"seedphrase\" is not a string", {}},
        FlowCase{
            1, R"({"enableBiometrics":"yes"})", "member \"enableBiometrics\" is not a boolean", {}},
        FlowCase{11,
                 R"({"selectedProfileKeyUid":3,"quenletPayload":{}})",
                 "member \"selectedProfileKeyUid\" is not a string",
                 {}}));

// The inputs are a cut-off object, an array, a bare string and an empty text. All four get the
// same fixed answer, which quotes nothing of the input, so a password or phrase inside broken data
// does not come out through the error.
TEST_F(OnboardingTest, BrokenFlowDataCallsNothingAndLogsNoSecret) {
  module->load();
  for (const std::string& text :
       {std::string("{\"password\":\"Secret-1\","), std::string("[\"Secret-1\"]"),
        std::string("\"word-of-the-phrase\""), std::string()}) {
    EXPECT_EQ(module->finishOnboardingFlow(1, text), "the data is not a JSON object");
  }
  EXPECT_EQ(errorLines("Error finishing Onboarding Flow").size(), 4u);
  EXPECT_EQ(profileCalls(), 0u);
  for (const auto& line : consoleLinesWith("")) {
    EXPECT_EQ(line.find("Secret-1"), std::string::npos) << line;
    EXPECT_EQ(line.find("word-of-the-phrase"), std::string::npos) << line;
  }
}

// With an empty pin the password "Secret-1" is the credential to save; with the pin "654321" the
// pin takes its place. Both rounds use one module, so finding a single task in the second round
// also shows that the first round's task was dropped.
TEST_F(OnboardingTest, TheBiometricsCredentialIsThePinWhenSet) {
  module->load();
  for (const auto& [pin, credential] :
       std::vector<std::pair<std::string, std::string>>{{"", "Secret-1"}, {"654321", "654321"}}) {
    ASSERT_EQ(module->finishOnboardingFlow(
                  3, flowData(R"({"enableBiometrics":true,"quenletPin":")" + pin + "\"}")),
              "");
    ASSERT_EQ(module->postLoginTasks().size(), 1u);
    // The cast is unchecked. It holds because enableBiometrics is the one member here that queues
    // a task, so the first entry is the biometrics task.
    const auto& task = static_cast<const SaveBiometricsTask&>(*module->postLoginTasks()[0]);
    EXPECT_EQ(task.credential, credential);
  }
  // A second flow starts from empty lists.
  EXPECT_EQ(module->finishOnboardingFlow(9, flowData()), "");
  EXPECT_TRUE(module->postLoginTasks().empty());
}

TEST_F(OnboardingTest, ALoginWithoutTasksRunsNothingAndLoads) {
  module->load();
  take();
  emitMessengerStarted("");
  EXPECT_EQ(delegate.calls.back(), "loadAfterLogin");
  // A conversion the module did not queue (a profile moved onto a card from the main window)
  // changes nothing here and logs nobody out.
  mark();
  // The conversion is reported as successful, yet the view stays silent and Logout is not called,
  // because no conversion task was queued by this module.
  emitConverted(true);
  EXPECT_EQ(take(), Strings{});
  EXPECT_EQ(countOf("Logout"), 0u);
}

// A profile whose card was lost: logged in with its phrase, converted after the messenger
// started, then logged out; the application never loads.
TEST_F(OnboardingTest, ALostCardProfileIsConvertedAndLoggedOut) {
  const std::string phrase = backend::takeLibraryText(GetRandomMnemonic());
  // A profile keyed as a card profile is: restored without a password of its own.
  const core::json::JsonNode restore = {{"rootDataDir", dataFolder.string() + "/"},
                                        {"mnemonic", phrase},
                                        {"password", global::hashPassword("")},
                                        {"kdfIterations", 256000}};
  backend::takeLibraryText(RestoreAccountAndLogin(restore.dump().c_str()));
  // The restore also logs the profile in and reports it once. The logout that follows leaves the
  // profile stored but closed, which is the state flow 8 starts from.
  ASSERT_EQ(signals().size(), 1u);
  const std::string keyUid = accounts->validateMnemonic(phrase).keyUID;
  backend::takeLibraryText(Logout());
  module->load();
  take();
  // Recording starts before the flow, so that the conversion's own event can be checked once the
  // background task has delivered it.
  record({services::accounts::convertingProfileKeypair});
  const std::string data = flowData(
      R"({"keyUid":")" + keyUid + R"(","seedphrase":)" + nlohmann::json(phrase).dump() +
      R"(,"password":"New-Secret-2","enableBiometrics":true,"backupImportFileUrl":"file:///nowhere.bkp"})");
  EXPECT_EQ(module->finishOnboardingFlow(8, data), "");
  Strings kinds;
  for (const auto& task : module->postLoginTasks())
    kinds.push_back(std::to_string(static_cast<int>(task->kind)));
  // The conversion is queued first, then the biometrics and then the backup import.
  EXPECT_EQ(kinds, (Strings{"4", "3", "5"}));
  // The state is 1 as soon as the flow is accepted, before any conversion has run. It becomes 2
  // after a success and 3 after a failure.
  EXPECT_EQ(module->view().getConvertQuenletAccountState(), 1);
  EXPECT_EQ(module->loginFlow(), LoginMethod::Mnemonic);
  EXPECT_EQ(take(), Strings{"convertQuenletAccountStateChanged"});
  // The phrase opened the profile.
  const auto logins = signals();
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0]["event"]["error"], "");
  // The recorded request holds a fingerprint in place of the phrase, so the expected phrase is put
  // through the same function before comparing.
  EXPECT_EQ(requestsTo("LoginAccount").back()["mnemonic"], test_support::secretFingerprint(phrase));

  // The login and the messenger start are emitted by hand to carry the module on. The key uid must
  // be the real one, since the biometrics requests below are made for it.
  emitNodeLogin("", "Lost Card", keyUid);
  emitMessengerStarted("");
  // The old credential is deleted before the new one is saved. In the other order the deletion
  // would remove the credential just stored for the same key uid.
  EXPECT_EQ(take(), (Strings{"deleteBiometricsRequested: " + keyUid,
                             "saveBiometricsRequested: " + keyUid + ", New-Secret-2"}));
  // The messenger has started, but loadAfterLogin is missing: a queued conversion holds the
  // application back, because the profile is going to be logged out.
  EXPECT_EQ(delegate.calls, (Strings{"onboardingDidLoad", "tryStartMessenger"}));
  // The conversion runs in the background and opens the profile with the phrase's key.
  deliverTaskResults();
  ASSERT_EQ(eventNames(), Strings{std::string(services::accounts::convertingProfileKeypair)});
  EXPECT_TRUE(backend::argsAs<services::accounts::ResultArgs>(events[0].second)->success);
  EXPECT_EQ(module->view().getConvertQuenletAccountState(), 2);
  // One logout is the test's own after the restore, the other is the module's after the
  // conversion.
  EXPECT_EQ(countOf("Logout"), 2u);

  // A failed conversion logs out as well, which makes three. The application is still not loaded,
  // so the delegate stays at two calls.
  emitConverted(false);
  EXPECT_EQ(module->view().getConvertQuenletAccountState(), 3);
  EXPECT_EQ(take(),
            (Strings{"convertQuenletAccountStateChanged", "convertQuenletAccountStateChanged"}));
  EXPECT_EQ(countOf("Logout"), 3u);
  EXPECT_EQ(delegate.calls.size(), 2u);
  for (const auto& line : consoleLinesWith("")) {
    EXPECT_EQ(line.find("New-Secret-2"), std::string::npos) << line;
    EXPECT_EQ(line.find(phrase), std::string::npos) << line;
  }
}

// Shows what each method sends to LoginAccount. Method 1 sends the hashed password, while method 3
// sends the phrase together with the hash of an empty text, the same password a card profile is
// restored with.
TEST_F(OnboardingTest, LoginsPerMethod) {
  const std::string keyUid = logIn(global::hashPassword("Secret-1"));
  backend::takeLibraryText(Logout());
  module->load();
  take();

  module->loginRequested(keyUid, 1, R"({"password":"Secret-1"})");
  ASSERT_EQ(requestsTo("LoginAccount").size(), 1u);
  EXPECT_EQ(requestsTo("LoginAccount")[0]["password"],
            test_support::secretFingerprint(global::hashPassword("Secret-1")));
  EXPECT_EQ(requestsTo("LoginAccount")[0]["keyUid"], keyUid);

  module->loginRequested(keyUid, 3, R"({"mnemonic":"some words"})");
  ASSERT_EQ(requestsTo("LoginAccount").size(), 2u);
  EXPECT_EQ(requestsTo("LoginAccount")[1]["password"],
            test_support::secretFingerprint(global::hashPassword("")));
  EXPECT_EQ(requestsTo("LoginAccount")[1]["mnemonic"],
            test_support::secretFingerprint("some words"));

  // Method 1 gets the broken text "{" and the others an empty object, so each one fails for its
  // own reason. The errors carry false because none of them is about a wrong password, and the
  // LoginAccount count stays at two.
  for (const auto& [method, text] :
       std::vector<std::pair<int, std::string>>{{0, "Unknown login flow: Unknown"},
                                                {4, "Unknown login flow: 4"},
                                                {1, "the data is not a JSON object"},
                                                {3, "missing member \"mnemonic\""}}) {
    module->loginRequested(keyUid, method, method == 1 ? "{" : "{}");
    EXPECT_EQ(take(), Strings{"accountLoginError: " + text + ", false"}) << method;
  }
  EXPECT_EQ(errorLines("Error finishing Login Flow").size(), 4u);
  EXPECT_EQ(requestsTo("LoginAccount").size(), 2u);
}

// Tasks belong to the flow that queued them. If they outlived it, the biometrics task of an
// abandoned flow would run after the login of another profile.
TEST_F(OnboardingTest, ALoginFromTheScreenDropsStaleTasks) {
  module->load();
  ASSERT_EQ(module->finishOnboardingFlow(3, flowData(R"({"enableBiometrics":true})")), "");
  ASSERT_EQ(module->postLoginTasks().size(), 1u);
  module->loginRequested("0xnone", 1, R"({"password":"other"})");
  EXPECT_TRUE(module->postLoginTasks().empty());
}

// The same card event is sent before and after a card login is requested. The module acts on it
// only while its login flow is Quenlet; until then a success is logged as skipped, and neither a
// success nor an error reaches the view.
TEST_F(OnboardingTest, CardLoginResultsOnlyForACardLogin) {
  module->load();
  take();
  auto finished = std::make_shared<services::quenlet_v2::QuenletExportedKeysArgs>();
  finished->exportedKeys.encryptionKey.publicKey = "0x04enc";
  bus->emit("quenletLoginFinished", finished);
  const auto skipped = consoleLinesWith("login flow is not quenlet, skipping further processing");
  ASSERT_EQ(skipped.size(), 1u);
  EXPECT_NE(skipped[0].find("loginFlow=Unknown"), std::string::npos) << skipped[0];
  finished->error = "wrong pin";
  bus->emit("quenletLoginFinished", finished);
  EXPECT_EQ(take(), Strings{});

  standin_card_record_calls(1);
  ASSERT_EQ(standin_card_insert(R"({"instanceUID":"c0ffee03"})"), 0);
  module->loginRequested("0xcard", 2, R"({"pin":"123456"})");
  EXPECT_EQ(module->loginFlow(), LoginMethod::Quenlet);
  // The card is asked to log in: no extended key, no extended answer.
  Json login;
  // The login request goes out only after some background work, so results are delivered round by
  // round until the request shows up. Ten rounds bound the wait, and if it never comes the
  // assertion after the loop fails instead of hanging.
  for (int round = 0; round < 10 && login.is_null(); ++round) {
    deliverTaskResults();
    for (const auto& call : test_support::takeJson(standin_card_calls())) {
      // Each recorded call is itself a JSON text inside the JSON list, so it is parsed a second
      // time.
      const Json request = Json::parse(call.get<std::string>());
      if (request["method"] == "quenlet.Login") login = request["params"][0];
    }
  }
  ASSERT_TRUE(login.is_object());
  EXPECT_EQ(login["keyUid"], "0xcard");
  EXPECT_EQ(login["xPubPath"], "");
  EXPECT_EQ(login["extendedResponse"], false);
  // Drops the signals the card caused while logging in, leaving just the error below to compare.
  take();
  bus->emit("quenletLoginFinished", finished);
  // The error ignored earlier is reported now that a card login is under way, and a wrong pin
  // counts as a wrong password.
  EXPECT_EQ(take(), Strings{"accountLoginError: wrong pin, true"});
  EXPECT_EQ(consoleLinesWith("123456").size(), 0u);
}

TEST_F(OnboardingTest, PairingAndCardStatesReachTheView) {
  module->load();
  take();
  using services::devices::LocalPairingStatus;
  using services::devices::PairingType;
  // A key pair sync uses the same event as an app sync. The view's sync state must stay 0 for it,
  // although its state is Transferring too.
  auto keypairSync = std::make_shared<LocalPairingStatus>(
      PairingType::KeypairSync, services::devices::LocalPairingMode::Receiver);
  keypairSync->state = services::devices::LocalPairingState::Transferring;
  bus->emit(services::devices::localPairingStatusUpdate, keypairSync);
  EXPECT_EQ(module->view().getSyncState(), 0);
  auto appSync = std::make_shared<LocalPairingStatus>(
      PairingType::AppSync, services::devices::LocalPairingMode::Receiver);
  appSync->state = services::devices::LocalPairingState::Transferring;
  bus->emit(services::devices::localPairingStatusUpdate, appSync);
  // Repeating an unchanged sync status sends no second syncStateChanged. Card events differ: the
  // same one sent twice gives two quenletEventChanged signals, as the list below shows.
  bus->emit(services::devices::localPairingStatusUpdate, appSync);
  EXPECT_EQ(module->view().getSyncState(), 1);

  auto cardEvent = std::make_shared<services::quenlet_v2::QuenletEventArg>();
  cardEvent->quenletEvent.stateString = services::quenlet_v2::QuenletLibraryState::Ready;
  cardEvent->quenletEvent.quenletStatus.remainingAttemptsPIN = 2;
  bus->emit("quenletStateUpdated", cardEvent);
  bus->emit("quenletStateUpdated", cardEvent);
  EXPECT_EQ(take(), (Strings{"syncStateChanged", "quenletEventChanged", "quenletEventChanged"}));
  // The view exposes the card state as a number, and Ready reads as 16.
  EXPECT_EQ(module->view().getQuenletState(), 16);
  EXPECT_EQ(module->view().getQuenletRemainingPinAttempts(), 2);
  EXPECT_EQ(module->view().getQuenletCardMetadataWalletAccountsJson(), "[]");

  // A synced profile logs in with what the other device sent.
  appSync->account.keyUid = "0xsynced";
  // The module still holds the status object it was sent, so members set after the event are seen
  // by flow 6. The password goes into the login request as it is, without another hashing.
  appSync->password = "0xhashed";
  EXPECT_EQ(module->finishOnboardingFlow(6, flowData()), "");
  const auto logins = requestsTo("LoginAccount");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0]["keyUid"], "0xsynced");
  EXPECT_EQ(logins[0]["password"], test_support::secretFingerprint("0xhashed"));
}

// Destroying when there is no card module does nothing, and preparing twice keeps the first one.
// quenletModuleChanged is sent only when the module really appears or goes away, so QML does not
// bind again for nothing.
TEST_F(OnboardingTest, OneCardModuleAtATime) {
  module->load();
  take();
  module->destroyQuenletModule();
  EXPECT_EQ(take(), Strings{});
  module->prepareQuenletModule();
  auto* first = module->quenletModule();
  ASSERT_NE(first, nullptr);
  module->prepareQuenletModule();
  EXPECT_EQ(module->quenletModule(), first);
  EXPECT_EQ(take(), Strings{"quenletModuleChanged"});
  EXPECT_NE(module->view().getQuenletModule().vptr(), nullptr);
  module->destroyQuenletModule();
  EXPECT_EQ(module->quenletModule(), nullptr);
  EXPECT_EQ(take(), Strings{"quenletModuleChanged"});
  // A card module still open at cleanup goes away with the view, and no handler for
  // quenletStateUpdated is left on the bus.
  module->prepareQuenletModule();
  module->cleanupAfterMainTransition();
  EXPECT_EQ(module->quenletModule(), nullptr);
  EXPECT_EQ(bus->handlerCount("quenletStateUpdated"), 0u);
}

}  // namespace
}  // namespace modules::onboarding::testing
