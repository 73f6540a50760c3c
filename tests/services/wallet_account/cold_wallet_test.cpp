// Key pairs moved to the card and back, and key pairs and accounts made fully operable.
#include <gtest/gtest.h>

#include "after_login_fixture.h"
#include "backend/lib_bindings.h"
#include "global/text_helpers.h"

namespace services::wallet_account::testing {
namespace {

// Gives the profile a second key pair, made from a random seed phrase and holding one account. It
// is stored in the backend before `init`, so the service finds it when it loads.
class ColdWallet : public AfterLoginTest {
 protected:
  void SetUp() override {
    AfterLoginTest::SetUp();
    phrase = backend::takeLibraryText(GetRandomMnemonic());
    backendResult("accounts_addKeypairViaSeedPhrase",
                  {phrase,
                   global::hashPassword(kPassword),
                   "Seed",
                   "",
                   {{"name", "Seeded"}, {"path", ""}, {"emoji", ""}, {"colorId", ""}}});
    // The new key pair is second in the backend's list, after the profile's own.
    seedKeyUid = backendResult("accounts_getKeypairs")[1]["key-uid"];
    initService();
  }

  // Expects exactly one event since the last `mark`, so a test has to call `mark` between two
  // moves. Gives null when there was none.
  std::shared_ptr<QuenletArgs> quenletArgs() {
    EXPECT_EQ(events.size(), 1u);
    return events.empty() ? nullptr : argsOf<QuenletArgs>(0);
  }
  // The key pair has to be in the local store: the pointer is used without a check.
  Strings operabilityOf(const std::string& keyUid) {
    Strings out;
    for (const auto& one : service->getKeypairByKeyUidFromLocalStore(keyUid)->accounts)
      out.push_back(one->operable);
    return out;
  }

  std::string phrase;
  std::string seedKeyUid;
};

TEST_F(ColdWallet, AKeypairGoesToTheCardAndBack) {
  service->migrateNonProfileKeypairToColdWallet(seedKeyUid, global::hashPassword(kPassword));
  deliver(takeResults(1));
  // The recorded call holds fingerprints in place of secrets, so the expected password goes
  // through the same function.
  EXPECT_EQ(paramsOf("accounts_migrateNonProfileKeypairToColdWallet"),
            std::vector<JsonNode>{JsonNode::array(
                {seedKeyUid, fingerprint(global::hashPassword(kPassword)), "mirvok-quenlet"})});
  ASSERT_EQ(eventNames(), Strings{newQuenletSet.data()});
  EXPECT_TRUE(quenletArgs()->success);
  EXPECT_EQ(quenletArgs()->quenlet.keyUid, seedKeyUid);
  const auto stored = service->getKeypairByKeyUidFromLocalStore(seedKeyUid);
  EXPECT_EQ(stored->coldWalletType, "mirvok-quenlet");
  // On the card the account can no longer be operated from the app; the way back restores it to
  // "fully".
  EXPECT_EQ(operabilityOf(seedKeyUid), Strings{"no"});

  mark();
  // The way back takes the seed phrase as well as the password; the next test shows it refused for
  // a wrong phrase.
  service->migrateNonProfileColdWalletKeypairToApp(seedKeyUid, phrase,
                                                   global::hashPassword(kPassword));
  deliver(takeResults(1));
  // The return is announced under the name for deleted quenlets, so a listener has to watch two
  // events to follow both directions.
  ASSERT_EQ(eventNames(), Strings{allQuenletsDeleted.data()});
  EXPECT_TRUE(quenletArgs()->success);
  // Read through the pointer taken before the return, so the service has to update the stored key
  // pair in place and not swap in a new one.
  EXPECT_EQ(stored->coldWalletType, "");
  EXPECT_EQ(operabilityOf(seedKeyUid), Strings{"fully"});
}

TEST_F(ColdWallet, AMoveTheBackendRefusesOrCannotShowIsNoSuccess) {
  // The backend refuses the move: the task answers false.
  service->migrateNonProfileColdWalletKeypairToApp(seedKeyUid, "an unknown phrase",
                                                   global::hashPassword(kPassword));
  deliver(takeResults(1));
  EXPECT_FALSE(quenletArgs()->success);
  EXPECT_EQ(serviceErrors("error migrating a non profile cold-wallet keypair: ").size(), 1u);

  // "success" but the backend has no such key pair.
  mark();
  // The slot is called directly with a made-up reply. A reported success alone does not settle the
  // move to the card; the key pair must also be found in the backend.
  callSlot("onNonProfileKeypairMigratedToColdWallet", R"({"success":true,"keyUid":"0xgone"})");
  EXPECT_FALSE(quenletArgs()->success);
  // The failed event still names the key pair, so a listener can tell which move ended.
  EXPECT_EQ(quenletArgs()->quenlet.keyUid, "0xgone");

  // Back to the app for a key pair the store lacks: no backend call.
  mark();
  callSlot("onNonProfileColdWalletKeypairMigratedToApp", R"({"success":true,"keyUid":"0xgone"})");
  EXPECT_FALSE(quenletArgs()->success);
  // This direction looks the key pair up in the local store, and stops there when it is missing.
  EXPECT_TRUE(methods().empty());

  // A reply that cannot be read still announces the move, failed.
  mark();
  callSlot("onNonProfileKeypairMigratedToColdWallet", "{oops");
  EXPECT_FALSE(quenletArgs()->success);
  EXPECT_EQ(errorLines("error handling cold-wallet flip response").size(), 1u);
}

TEST_F(ColdWallet, MakingAKeypairFullyOperable) {
  const std::string missing =
      "for making a private key keypair fully operable, password must be provided";
  // Both methods hand their refusal back as text and make it before any backend call.
  EXPECT_EQ(service->makeSeedPhraseKeypairFullyOperable(seedKeyUid, phrase, "", true), missing);
  EXPECT_EQ(service->makePrivateKeyKeypairFullyOperable(seedKeyUid, "0x01", "", true), missing);
  EXPECT_TRUE(methods().empty());

  // Set by hand, so that the later "fully" can only come from the call under test.
  service->getKeypairByKeyUidFromLocalStore(seedKeyUid)->accounts[0]->operable = "no";
  EXPECT_EQ(service->makeSeedPhraseKeypairFullyOperable(seedKeyUid, phrase, kPassword, true), "");
  // With true as the last argument the method hashes the password itself, so the backend gets the
  // hash and not the plain text.
  EXPECT_EQ(paramsOf("accounts_makeSeedPhraseKeypairFullyOperable"),
            std::vector<JsonNode>{JsonNode::array(
                {fingerprint(phrase), fingerprint(global::hashPassword(kPassword))})});
  EXPECT_EQ(eventNames(), Strings{importedKeypairs.data()});
  EXPECT_EQ(operabilityOf(seedKeyUid), Strings{"fully"});

  // Unhashed as asked; the backend's refusal comes back as text.
  mark();
  const std::string refused =
      service->makePrivateKeyKeypairFullyOperable(seedKeyUid, "0x01", "0xhashed", false);
  EXPECT_NE(refused, "");
  // With false the password goes on as given, with no second hashing.
  EXPECT_EQ(paramsOf("accounts_makePrivateKeyKeypairFullyOperable")[0][1], fingerprint("0xhashed"));
  EXPECT_EQ(serviceErrors("procName=makePrivateKeyKeypairFullyOperable").size(), 1u);
  // A refusal is returned and logged, but nothing is announced as imported.
  EXPECT_TRUE(eventNames().empty());
}

TEST_F(ColdWallet, AProvidedPasswordCleansTheKeyStoreThenRepairsTheProfilesAccounts) {
  // Stands in for the part of the app that asks for the password: the event carries it in plain
  // form, and the service hashes it before each backend call.
  const auto provide = [&](const std::string& forKeyUid) {
    auto args = std::make_shared<PasswordProvidedArgs>();
    args->keyUid = forKeyUid;
    args->password = kPassword;
    bus->emit(passwordProvided, args);
  };
  // For a key pair other than the profile's, only the key store is cleaned.
  provide(seedKeyUid);
  EXPECT_EQ(methods(), Strings{"accounts_cleanKeystoreFiles"});
  mark();
  provide(keyUid);
  // For the profile's own key pair the repair follows, and the order is part of what is checked.
  EXPECT_EQ(methods(), (Strings{"accounts_cleanKeystoreFiles",
                                "accounts_makePartiallyOperableAccoutsFullyOperable"}));
  const JsonNode hashed = fingerprint(global::hashPassword(kPassword));
  EXPECT_EQ(paramsOf("accounts_cleanKeystoreFiles")[0], JsonNode::array({hashed}));
  EXPECT_EQ(paramsOf("accounts_makePartiallyOperableAccoutsFullyOperable")[0],
            JsonNode::array({hashed}));
  EXPECT_TRUE(serviceErrors("procName=").empty());

  // No password: refused before any call.
  mark();
  service->cleanKeystoreFiles("");
  service->makePartiallyOperableAccoutsFullyOperable("", true);
  EXPECT_TRUE(methods().empty());
  // One line from each of the two methods, which share this text.
  EXPECT_EQ(errorLines("for making partially operable accounts a fully operable").size(), 2u);
}

}  // namespace
}  // namespace services::wallet_account::testing
