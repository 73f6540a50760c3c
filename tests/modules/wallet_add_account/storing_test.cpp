// How the add-account popup stores, one road per kind of origin, against the stand-in's call
// recorder: the profile key pair after the password and the derivation, a watch-only address, a
// private key, a new recovery phrase and then an account of that key pair, an edit; a failed
// store; a saved address of the same address removed first. No secret reaches the console.
#include <algorithm>
#include <cctype>

#include "global/text_helpers.h"
#include "popup_fixture.h"
#include "services/saved_address/event_args.h"

namespace add_account_test {
namespace {

namespace testing_wa = services::wallet_account::testing;

const std::string kNewWatched = "0xeeee00000000000000000000000000000000000e";
const std::string kPrivateKey =
    "0x4c0883a69102937d6231471b5dbb6204fe5129617082792ae468d01a3f362318";

std::string upper(std::string text) {
  for (auto& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return "0x" + text.substr(2);
}

class StoringTest : public PopupTest {
 protected:
  // The password given through the View's answer to "authenticationRequested".
  void answerPassword() {
    fake().callSlot(view().vptr(), "authenticationCompleted",
                    {std::string(testing_wa::kPassword), std::string("123456"), keyUid});
  }
  // Authenticates for the profile key pair and settles the derivation that follows.
  void authenticateFirst() {
    popup->authenticateForEditingDerivationPath();
    answerPassword();
    ASSERT_TRUE(settleDerivation());
  }
  // The account object of the one "accounts_addAccount" call since the mark, and its password.
  std::pair<JsonNode, JsonNode> addedAccount() {
    const auto calls = paramsOf("accounts_addAccount");
    if (calls.size() != 1) {
      ADD_FAILURE() << calls.size() << " accounts_addAccount calls";
      return {};
    }
    return {calls[0][1], calls[0][0]};
  }
  std::size_t indexOf(const std::string& method) {
    const auto all = methods();
    return static_cast<std::size_t>(std::find(all.begin(), all.end(), method) - all.begin());
  }
  void expectNoSecretLogged(const std::vector<std::string>& secrets) {
    for (const auto& secret : secrets) EXPECT_EQ(consoleLinesWith(secret), Strings{}) << secret;
  }
};

TEST_F(StoringTest, TheProfileKeyPairAfterThePasswordAndTheDerivation) {
  open();
  const std::string path = view().getDerivationPath();
  ASSERT_EQ(path, "m/44'/60'/0'/0/1");
  view().setAccountName("Second");
  view().setSelectedColorId("sky");
  mark();
  popup->finalizeAction();
  EXPECT_EQ(viewEmits("authenticationRequested"), Strings{"authenticationRequested()"});
  answerPassword();
  EXPECT_TRUE(view().getDisablePopup());
  ASSERT_TRUE(settleDerivation());
  const JsonNode derivation = lastDerivation();
  EXPECT_EQ(derivation[0], fingerprint(global::hashPassword(testing_wa::kPassword)));
  EXPECT_EQ(derivation[1], masterAddress);
  EXPECT_EQ(derivation[2], JsonNode::array({path}));
  EXPECT_LT(indexOf("wallet_getDerivedAddresses"), indexOf("accounts_addAccount"));
  const auto [account, password] = addedAccount();
  const JsonNode derived = derivedAt(path);
  EXPECT_EQ(password, fingerprint(global::hashPassword(testing_wa::kPassword)));
  EXPECT_EQ(account["type"], "generated");
  EXPECT_EQ(account["address"], derived["address"]);
  EXPECT_EQ(account["public-key"], derived["public-key"]);
  EXPECT_EQ(account["path"], path);
  EXPECT_EQ(account["key-uid"], keyUid);
  EXPECT_EQ(account["name"], "Second");
  EXPECT_EQ(account["hidden"], false);
  EXPECT_EQ(owner.destroyed, 1);
  EXPECT_NE(service->getAccountByAddress(derived["address"].get<std::string>()), nullptr);
  expectNoSecretLogged({global::hashPassword(testing_wa::kPassword)});
}

TEST_F(StoringTest, AWatchOnlyAddressHiddenWithoutPasswordKeyOrPath) {
  open(true);
  popup->changeWatchOnlyAccountAddress(kNewWatched);
  view().setAccountName("Watched E");
  mark();
  popup->finalizeAction();
  EXPECT_TRUE(viewEmits("authenticationRequested").empty());
  const auto [account, password] = addedAccount();
  EXPECT_EQ(password, "");
  EXPECT_EQ(account["type"], "watch");
  EXPECT_EQ(account["address"], kNewWatched);
  EXPECT_EQ(account["hidden"], true);
  EXPECT_EQ(account["key-uid"], "");
  EXPECT_EQ(account["path"], "");
  EXPECT_EQ(account["public-key"], "");
  EXPECT_EQ(owner.destroyed, 1);
}

// The EIP-55 form of an address given in lower case.
std::string checksummed(const std::string& lower) {
  const std::string hex = lower.substr(2);
  const std::string digest = global::hashPassword(hex).substr(2);
  std::string out = "0x";
  for (std::size_t i = 0; i < hex.size(); ++i)
    out += hex[i] >= 'a' && digest[i] >= '8' ? static_cast<char>(hex[i] - 'a' + 'A') : hex[i];
  return out;
}

// A mixed-case address is a checksummed one: with one letter's case flipped it names another
// address, and nothing is stored. One case throughout carries no checksum and is taken.
TEST_F(StoringTest, AWatchOnlyAddressWhoseChecksumFailsIsNotStored) {
  const std::string valid = checksummed("0x5aaeb6053f3e94c9b9a09f33669435e7ef1beaed");
  ASSERT_EQ(valid, "0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed");
  std::string flipped = valid;
  flipped[3] = 'A';  // "0x5AA..."
  const struct {
    std::string address;
    bool stored;
  } cases[] = {
      {flipped, false},
      {"0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAeD", false},
      {valid, true},
      {"0xfb6916095ca1df60bb79ce92ce3ea74c37c5d359", true},
      {upper("0xdbf03b407c01e7cd3cbea99509d93f8dddc8c6fb"), true},
  };
  int destroyed = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    open(true);
    popup->changeWatchOnlyAccountAddress(c.address);
    view().setAccountName("Watched");
    mark();
    const std::size_t refusals = errorLines("the address checksum is not valid").size();
    popup->finalizeAction();
    EXPECT_EQ(paramsOf("accounts_addAccount").size(), c.stored ? 1u : 0u);
    if (c.stored) {
      EXPECT_EQ(addedAccount().first["address"], c.address);
      EXPECT_EQ(owner.destroyed, ++destroyed);
      continue;
    }
    EXPECT_EQ(owner.destroyed, destroyed);  // the popup stays, enabled for another try
    EXPECT_FALSE(view().getDisablePopup());
    EXPECT_EQ(errorLines("the address checksum is not valid").size(), refusals + 1);
    EXPECT_EQ(service->getAccountByAddress(c.address), nullptr);
  }
}

TEST_F(StoringTest, AFailedStoreKeepsThePopupOpen) {
  open(true);
  popup->changeWatchOnlyAccountAddress("0x12");  // the backend refuses it
  mark();
  popup->finalizeAction();
  const auto failed = errorLines("failed to store account");
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_NE(failed[0].find("address=0x12"), std::string::npos) << failed[0];
  EXPECT_FALSE(view().getDisablePopup());
  EXPECT_EQ(owner.destroyed, 0);
}

TEST_F(StoringTest, APrivateKeyMakesAKeyPairWithThePathM) {
  open();
  authenticateFirst();
  popup->changePrivateKey(kPrivateKey);
  const std::string address = view().privateKeyAccAddress().getAddress();
  ASSERT_FALSE(address.empty());
  EXPECT_TRUE(view().getScanningForActivityIsOngoing());
  view().setNewKeyPairName("Keys");
  view().setAccountName("From a key");
  popup->buildNewPrivateKeyKeypairAndAddItToOrigin();
  EXPECT_EQ(view().selectedOrigin().getIcon(), "key_pair_private_key");
  EXPECT_EQ(view().selectedOrigin().pairType(), modules::shared::KeyPairType::PrivateKeyImport);
  mark();
  popup->finalizeAction();
  const auto calls = paramsOf("accounts_addKeypairViaPrivateKey");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0][0], fingerprint(kPrivateKey));
  EXPECT_EQ(calls[0][2], "Keys");
  EXPECT_EQ(calls[0][3]["path"], "m");
  EXPECT_EQ(calls[0][3]["name"], "From a key");
  EXPECT_EQ(owner.destroyed, 1);
  EXPECT_NE(service->getAccountByAddress(address), nullptr);
  expectNoSecretLogged({kPrivateKey.substr(2), global::hashPassword(testing_wa::kPassword)});
}

TEST_F(StoringTest, ANewPhraseMakesAKeyPairAndThenAnAccountOfIt) {
  open();
  authenticateFirst();
  const std::string phrase = popup->controller().getRandomMnemonic();
  ASSERT_FALSE(phrase.empty());
  EXPECT_TRUE(popup->validSeedPhrase(phrase));
  popup->changeSeedPhrase(phrase);
  const std::string newKeyUid = popup->controller().getGeneratedAccount().keyUid;
  ASSERT_FALSE(newKeyUid.empty());
  view().setNewKeyPairName("Words");
  view().setAccountName("From words");
  popup->buildNewSeedPhraseKeypairAndAddItToOrigin();
  EXPECT_EQ(view().selectedOrigin().getKeyUid(), newKeyUid);
  EXPECT_EQ(view().selectedOrigin().getIcon(), "key_pair_seed_phrase");
  // A key pair not stored yet: its first account is offered at the wallet's first path.
  EXPECT_EQ(view().getSuggestedDerivationPath(), "m/44'/60'/0'/0/0");
  EXPECT_EQ(view().getDerivationPath(), "m/44'/60'/0'/0/0");
  ASSERT_TRUE(settleDerivation());
  ASSERT_EQ(view().derivedAddressModel().getCount(), 1);
  const std::string address = view().selectedDerivedAddress().getAddress();
  ASSERT_FALSE(address.empty());
  EXPECT_EQ(view().selectedDerivedAddress().getPath(), "m/44'/60'/0'/0/0");
  mark();
  popup->finalizeAction();
  const auto calls = paramsOf("accounts_addKeypairViaSeedPhrase");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0][0], fingerprint(phrase));
  EXPECT_EQ(calls[0][2], "Words");
  EXPECT_EQ(calls[0][4]["path"], "m/44'/60'/0'/0/0");
  EXPECT_EQ(owner.destroyed, 1);
  ASSERT_NE(service->getKeypairByKeyUidFromLocalStore(newKeyUid), nullptr);
  // The address shown is the address stored, at the path shown.
  ASSERT_NE(service->getAccountByAddress(address), nullptr);
  EXPECT_EQ(service->getAccountByAddress(address)->path, "m/44'/60'/0'/0/0");
  EXPECT_EQ(service->getAccountByAddress(address)->keyUid, newKeyUid);
  EXPECT_FALSE(popup->validSeedPhrase(phrase));  // held now

  // A phrase whose key pair the wallet holds adds an account to it.
  open();
  popup->changeSelectedOrigin(newKeyUid);
  EXPECT_EQ(view().getDerivationPath(), "m/44'/60'/0'/0/1");
  mark();
  popup->finalizeAction();
  answerPassword();
  ASSERT_TRUE(settleDerivation());
  const auto [account, password] = addedAccount();
  EXPECT_EQ(account["type"], "seed");
  EXPECT_EQ(account["key-uid"], newKeyUid);
  EXPECT_EQ(account["path"], "m/44'/60'/0'/0/1");
  EXPECT_EQ(owner.destroyed, 2);
  // Its first two words stand for it: one word alone also stands in log texts.
  expectNoSecretLogged({phrase.substr(0, phrase.find(' ', phrase.find(' ') + 1))});
}

TEST_F(StoringTest, EditingSendsOnlyNameColourAndEmoji) {
  popup = std::make_unique<waa::Module>(owner, screenServices());
  popup->loadForEditingAccount(walletAddress);
  ASSERT_EQ(owner.loaded, 1);
  const std::string storedName = view().getStoredAccountName();
  view().setAccountName("Renamed");
  view().setSelectedEmoji("x");
  mark();
  popup->finalizeAction();
  EXPECT_EQ(paramsOf("accounts_addAccount").size(), 0u);
  EXPECT_EQ(service->getAccountByAddress(walletAddress)->name, "Renamed");
  EXPECT_EQ(service->getAccountByAddress(walletAddress)->path, "m/44'/60'/0'/0/0");
  EXPECT_EQ(view().getStoredAccountName(), storedName);
  EXPECT_EQ(owner.destroyed, 1);
}

TEST_F(StoringTest, ASavedAddressIsRemovedFirstOnlyWhenTheUserAgrees) {
  savedAddressService->createOrUpdateSavedAddress("Bob", kNewWatched, "", "blue");
  ASSERT_TRUE(deliverUntil(
      [&] { return savedAddressService->getSavedAddress(kNewWatched, true) != nullptr; }));
  ASSERT_NE(savedAddressService->getSavedAddress(kNewWatched, true), nullptr);
  open(true);
  popup->changeWatchOnlyAccountAddress(kNewWatched);
  mark();
  popup->finalizeAction();
  EXPECT_EQ(viewEmits("confirmSavedAddressRemoval"),
            Strings{"confirmSavedAddressRemoval(Bob, " + kNewWatched + ")"});
  EXPECT_TRUE(view().getDisablePopup());
  // Another address's deletion goes on with nothing; a failed one enables the popup again.
  auto other = std::make_shared<services::saved_address::SavedAddressArgs>();
  other->address = testing_wa::kWatchedA;
  bus->emit("savedAddressDeleted", other);
  EXPECT_TRUE(view().getDisablePopup());
  auto failed = std::make_shared<services::saved_address::SavedAddressArgs>();
  failed->address = upper(kNewWatched);
  failed->errorMsg = "no such entry";
  bus->emit("savedAddressDeleted", failed);
  EXPECT_EQ(errorLines("failed to delete saved address").size(), 1u);
  EXPECT_FALSE(view().getDisablePopup());
  // Rejecting stores nothing.
  popup->finalizeAction();
  fake().callSlot(view().vptr(), "removingSavedAddressRejected", {});
  EXPECT_FALSE(view().getDisablePopup());
  EXPECT_EQ(paramsOf("accounts_addAccount").size(), 0u);
  // Agreeing deletes it, and its deletion stores the account.
  popup->finalizeAction();
  fake().callSlot(view().vptr(), "removingSavedAddressConfirmed", {kNewWatched});
  EXPECT_EQ(paramsOf("accounts_addAccount").size(), 0u);
  ASSERT_TRUE(deliverUntil([&] { return owner.destroyed == 1; }));
  EXPECT_EQ(savedAddressService->getSavedAddress(kNewWatched, true), nullptr);
  EXPECT_EQ(addedAccount().first["address"], kNewWatched);
  EXPECT_EQ(owner.destroyed, 1);
}

}  // namespace
}  // namespace add_account_test
