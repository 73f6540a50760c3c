// Moving the profile's key pair onto the card and back. A conversion that works leaves the
// profile-migration flag up (every backend call is refused from then on), so these tests run in
// a binary of their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "backend/account_requests.h"
#include "backend/rpc.h"
#include "card_module_fixture.h"
#include "core/config/runtime_values.h"
#include "global/global_singleton.h"
#include "global/local_account_settings.h"
#include "libmirvok.h"
#include "services/accounts/event_args.h"

namespace modules::quenlet_management::testing {
namespace {

using services::wallet_account::testing::kPassword;

// Starts each test with an empty card inserted and the profile restored from a phrase the test
// knows, so the phrase can be handed to the flows and its key uid compared with the card's. A test
// works through module and reads back signals, backend requests and log lines.
class ProfileOnCard : public CardModuleTest {
 protected:
  void SetUp() override {
    // A flag left up by an earlier test would have the backend refuse the login calls. The phrase
    // is made before the base set-up so that it is there when logInProfile restores from it.
    backend::profileMigrationInProgress = false;
    phrase = newPhrase();
    CardModuleTest::SetUp();
    module = mainInstance();
    global::localAccountSettingsInstance()->setFileName("profile");
    insertEmptyCard();
    // The result is dropped on purpose: whatever the module emitted during set-up must not show up
    // among the flow's signals.
    take(*module);
  }
  void TearDown() override {
    module.reset();
    backend::profileMigrationInProgress = false;
    CardModuleTest::TearDown();
  }

  // The profile is restored from a known phrase with kPassword.
  std::string logInProfile() override {
    // The key uid comes from the one signal the login is expected to raise. When none arrives, the
    // count check records the failure and an empty string is returned, as back() on an empty list
    // would be undefined.
    auto accounts = services::accounts::newService(bus, pool);
    backend::RestoreAccountRequest request;
    request.mnemonic = phrase;
    request.createAccountRequest = accounts->buildCreateAccountRequest(kPassword, {}, false);
    EXPECT_EQ(accounts->restoreAccountAndLogin(request), "");
    accounts->release();
    const auto received = signals();
    EXPECT_EQ(received.size(), 1u);
    return received.empty() ? std::string()
                            : received.back()["event"]["account"]["key-uid"].get<std::string>();
  }

  // Reads the pairings file afresh on each call, so a test sees what the flow has just written for
  // the card.
  std::string pairingKey() {
    std::ifstream in(core::config::published().quenletPairingsFile);
    return Json::parse(in)[kCardUid]["key"];
  }

  std::string phrase;
  std::unique_ptr<Module> module;
};

TEST_F(ProfileOnCard, TheProfileKeyPairGoesOntoTheCardAndBack) {
  // The later comparisons with keyUid mean something only if the phrase and the logged-in profile
  // share one key pair, hence the assert.
  ASSERT_EQ(keyUidOf(phrase), keyUid);
  module->startMigratingProfileKeypairToQuenlet(kPassword, kPin, phrase);
  pumpUntil(*module, "quenletMoveProfileKeyPairSuccess");
  EXPECT_EQ(takeFlowSignals(*module), (Strings{"quenletInteractionSuccessfullyCompleted",
                                               "quenletMoveProfileKeyPairSuccess"}));
  EXPECT_EQ(global::localAccountSettingsInstance()->getStoreToKeychainValue(), "notNow");
  EXPECT_TRUE(backend::profileMigrationInProgress);
  // The card's pairing key from the pairings file reached the backend with the account data.
  const auto converts = requestsTo("ConvertToQuenletAccount");
  ASSERT_EQ(converts.size(), 1u);
  EXPECT_EQ(converts[0]["key-uid"], keyUid);
  EXPECT_EQ(converts[0]["kdfIterations"], 256000);
  // The recorded request is compared by fingerprint, so the expected key goes through the same
  // function first.
  EXPECT_EQ(converts[0]["quenlet-pairing"], fingerprint(pairingKey()));
  // The card's metadata lists the profile's accounts.
  const auto status = test_support::CardSession::status();
  EXPECT_EQ(status["quenletInfo"]["keyUID"], keyUid);
  EXPECT_FALSE(module->holdsSecrets());

  // The way back runs in the same test, with the flag from the first move still up, because it
  // needs the card that move has filled.
  module->startStopUsingQuenletForProfileKeyPair(phrase, "new password");
  pumpUntil(*module, "stopUsingQuenletForProfileKeyPairSuccess");
  EXPECT_EQ(takeFlowSignals(*module), Strings{"stopUsingQuenletForProfileKeyPairSuccess"});
  // Only the first two words of the phrase are searched for: in "alpha beta gamma" the second
  // space is at 10, so substr(0, 10) gives "alpha beta". A single word could turn up in an
  // ordinary log line.
  EXPECT_EQ(linesWithSecrets(
                {kPin, phrase.substr(0, phrase.find(' ', phrase.find(' ') + 1)), "new password"}),
            Strings{});
}

TEST_F(ProfileOnCard, APairingsFileThatCannotBeReadEndsTheMove) {
  module->startMigratingProfileKeypairToQuenlet(kPassword, kPin, phrase);
  // The result is held back so that the file can be spoilt before the module handles it. Delivered
  // first, it would be handled with a readable file. The interaction signal still comes before the
  // error, and no conversion request goes out.
  const auto loaded = takeResults(1);
  std::ofstream(core::config::published().quenletPairingsFile) << "not json";
  deliver(loaded);
  EXPECT_EQ(
      takeFlowSignals(*module),
      (Strings{"quenletInteractionSuccessfullyCompleted",
               "quenletMoveProfileKeyPairError: failed to convert profile keypair to quenlet"}));
  EXPECT_FALSE(backend::profileMigrationInProgress);
  EXPECT_EQ(countOf("ConvertToQuenletAccount"), 0u);
}

TEST_F(ProfileOnCard, AConversionAnswerDuringAnotherFlowIsOnlyLogged) {
  // Another flow has to be under way when the event arrives; its name is what the logged flowType
  // is checked against.
  module->startChangeQuenletPIN(kPin, "654321");
  auto args = std::make_shared<services::accounts::ResultArgs>();
  args->success = true;
  bus->emit(services::accounts::convertingProfileKeypair, args);
  EXPECT_EQ(takeFlowSignals(*module), Strings{});
  const auto lines = linesAt("ERR", "unexpected flow type on converting profile keypair finished");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("flowType=ChangingQuenletPIN"), std::string::npos);
  // A conversion that fails ends the stop with its error and lowers the flag again.
  module->startStopUsingQuenletForProfileKeyPair(newPhrase(), "new password");
  // The phrase passed to this flow was made for the call and is not the one the profile was
  // restored from. Only the last signal is compared below.
  pumpUntil(*module, "stopUsingQuenletForProfileKeyPairError");
  EXPECT_EQ(takeFlowSignals(*module).back(),
            "stopUsingQuenletForProfileKeyPairError: failed to convert profile keypair to the app");
  EXPECT_FALSE(backend::profileMigrationInProgress);
}

}  // namespace
}  // namespace modules::quenlet_management::testing
