// The whole client in this process with both stand-ins: a logged-in profile's phrase is loaded
// onto an empty card, and the profile's key pair then moves onto the card. The move raises the
// process-wide profile-migration flag, so this runs in a binary of its own.
#include <gtest/gtest.h>

#include <fstream>

#include "backend/account_requests.h"
#include "backend/lib_bindings.h"
#include "backend/rpc.h"
#include "core/config/runtime_values.h"
#include "global/shared_types.h"
#include "services/accounts/event_args.h"
#include "services/general/service.h"
#include "services/quenlet_v2/event_args.h"
#include "support/client_fixture.h"
#include "support/library_text.h"
#include "support/standin_session.h"

namespace {

constexpr const char* kPassword = "correct-horse-battery-staple";
constexpr const char* kPin = "246801";
constexpr const char* kPuk = "135790246801";
constexpr const char* kUid = "feedc0defeedc0defeedc0defeedc0de";

class ProfileOnCard : public test_support::ClientTest {
 protected:
  // The flag is global and makes private RPC calls fail, so it is lowered again once the base
  // class has taken the client down.
  void TearDown() override {
    ClientTest::TearDown();
    backend::profileMigrationInProgress = false;
  }
  services::accounts::Service& accounts() { return *controller().accountsService(); }
  services::quenlet_v2::Service& card() { return *controller().quenletServiceV2(); }
};

// One phrase feeds both sides: the profile is restored from it and the card is loaded with it. The
// keys can therefore be compared, and the profile can move to the card.
TEST_F(ProfileOnCard, ALoadedPhraseGivesTheProfilesEncryptionKeyAndTheMoveClosesTheDatabase) {
  startClient();
  const std::string phrase = accounts().getRandomMnemonic();
  const auto derived = accounts().createAccountFromMnemonic(phrase, true);
  // The key as derived without the card, kept as the reference for what the card exports later.
  const std::string encryptionKey = derived.derivedAccounts.encryption.publicKey;
  ASSERT_FALSE(encryptionKey.empty());
  backend::RestoreAccountRequest request;
  request.mnemonic = phrase;
  request.createAccountRequest = accounts().buildCreateAccountRequest(kPassword, {}, false);
  // Watched before the login starts, so the signal cannot be missed. The reference stays bound to
  // the growing list, which lets the wait below see new entries.
  const auto& started = watch(services::general::messengerStartedSignal);
  ASSERT_EQ(accounts().restoreAccountAndLogin(request), "");
  ASSERT_TRUE(pumpUntil([&] { return !started.empty(); }));
  const std::string keyUid = accounts().loggedInAccount().keyUid;
  ASSERT_FALSE(keyUid.empty());

  // The card's status reaches the bus through the card signal callback.
  const auto& states = watch("quenletStateUpdated");
  // Inserted with an instance UID and no phrase, so the card reports the Empty state, which is
  // what loading needs.
  ASSERT_EQ(standin_card_insert(("{\"instanceUID\":\"" + std::string(kUid) + "\"}").c_str()), 0);
  ASSERT_TRUE(pumpUntil([&] {
    for (const auto& args : states)
      if (backend::argsAs<services::quenlet_v2::QuenletEventArg>(args)->quenletEvent.state ==
          services::quenlet_v2::QuenletReaderState::Empty)
        return true;
    return false;
  }));

  const auto& loaded = watch("quenletLoadFinished");
  card().loadQuenlet(kPin, kPuk, phrase, "Card", {"m/44'/60'/0'/0/0"});
  ASSERT_TRUE(pumpUntil([&] { return !loaded.empty(); }));
  auto keys = backend::argsAs<services::quenlet_v2::QuenletExportedKeysArgs>(loaded.back());
  ASSERT_TRUE(keys);
  EXPECT_EQ(keys->error, "");
  // Equal keys show that the card derived the same encryption key from the phrase as the profile
  // did.
  EXPECT_EQ(keys->exportedKeys.encryptionKey.publicKey, encryptionKey);
  EXPECT_TRUE(card().hasPairing(kUid));

  const auto& converted = watch(services::accounts::convertingProfileKeypair);
  // Takes the public key exported by the card, not the one derived at the start, so the move runs
  // on what the card really returned.
  accounts().convertRegularProfileKeypairToQuenlet(kUid, kPassword,
                                                   keys->exportedKeys.encryptionKey.publicKey);
  ASSERT_TRUE(pumpUntil([&] { return !converted.empty(); }));
  EXPECT_TRUE(backend::argsAs<services::accounts::ResultArgs>(converted.back())->success);

  // The profile now holds the card's pairing with this computer; every further call is refused.
  std::ifstream file(core::config::published().quenletPairingsFile);
  const auto pairings = nlohmann::ordered_json::parse(file);
  // The pairings file is keyed by the card's instance UID, the same one the card was inserted
  // with.
  const std::string pairingKey = pairings[kUid]["key"];
  // The account is compared with a fingerprint of the pairing key, not with the key itself.
  EXPECT_EQ(nlohmann::ordered_json::parse(backend::libGetActiveAccount())["quenlet-pairing"],
            test_support::secretFingerprint(pairingKey));
  // The exact text matters, as an RPC failure for some other reason would also land in the catch.
  // If the call returns, ADD_FAILURE records it, since no exception would.
  try {
    backend::callPrivateRPC("settings_getSettings");
    ADD_FAILURE() << "the call went through";
  } catch (const backend::RpcException& error) {
    EXPECT_STREQ(error.what(), "db closed due to profile migration");
  }

  const std::string log = logText();
  const std::string recorded = standinCalls().dump();
  // Searches both the log and the recorded library calls, and includes the pairing key, which
  // exists only once the card is loaded.
  for (const std::string& secret : {std::string(kPin), std::string(kPuk), phrase, pairingKey}) {
    // The message does not name the secret, so a failing run does not print it either.
    EXPECT_EQ(log.find(secret), std::string::npos) << "a secret is in the log";
    EXPECT_EQ(recorded.find(secret), std::string::npos) << "a secret is in the recorder";
  }
}

}  // namespace
