// How the add-account popup derives addresses and merges their details: a branch without the
// origin's own paths, a full path without a match, one derivation at a time, and the details
// scan's answers moving their rows up, activity as the stand-in reports it.

#include "backend/accounts.h"
#include "global/text_helpers.h"
#include "libmirvok.h"
#include "popup_fixture.h"

namespace add_account_test {
namespace {

namespace testing_wa = services::wallet_account::testing;
namespace wa = services::wallet_account;

const std::string kBranch = "m/44'/60'/0'/0/";

class DerivationTest : public PopupTest {
 protected:
  void authenticate() {
    popup->authenticateForEditingDerivationPath();
    popup->onUserAuthenticated(testing_wa::kPassword, keyUid);
  }
  // Waits for the answer of a task under way and drops it, so the backend has been asked.
  void dropTaskAnswer() { takeResults(1); }
  std::size_t derivations() { return paramsOf("wallet_getDerivedAddresses").size(); }
  // Delivers a derivation's answer as the wallet account service's slot receives it.
  void answerDerivation(const JsonNode& derived, const std::string& error) {
    callSlot("onDerivedAddressesFetched",
             JsonNode{{"derivedAddresses", derived}, {"error", error}}.dump());
  }
  static void scriptCount(int count) {
    for (int i = 0; i < 2; ++i)  // the paths asked for, then the rows listed
      standin_script_reply(
          "accounts_getNumOfAddressesToGenerateForKeypair",
          JsonNode{{"jsonrpc", "2.0"}, {"id", 0}, {"result", count}}.dump().c_str());
  }
  Strings rows() const {
    Strings out;
    for (const auto& item : popup->view().derivedAddressModel().items())
      out.push_back(std::to_string(item->getOrder()) + " " + item->getPath());
    return out;
  }
  static wa::DerivedAddressDto entry(const std::string& address) {
    wa::DerivedAddressDto out;
    out.address = address;
    return out;
  }
};

TEST_F(DerivationTest, ABranchAsksOnlyForThePathsTheOriginDoesNotHold) {
  // The profile key pair holds /0 and /1.
  const JsonNode second = derivedAt(kBranch + "1");
  backendResult(
      "accounts_addAccount",
      {global::hashPassword(testing_wa::kPassword),
       backend::accountObject(second["address"].get<std::string>(), keyUid, false, false,
                              "generated", kBranch + "1", second["public-key"].get<std::string>(),
                              "Second", "", "sky", false)});
  service->addNewAccountToLocalStoreAndNotify(false);
  open();
  authenticate();
  ASSERT_TRUE(settleDerivation());
  scriptCount(5);
  popup->changeDerivationPath(kBranch);
  ASSERT_TRUE(settleDerivation());
  EXPECT_EQ(lastDerivation()[2], JsonNode::array({kBranch + "2", kBranch + "3", kBranch + "4"}));
  EXPECT_EQ(rows(), (Strings{"2 " + kBranch + "2", "3 " + kBranch + "3", "4 " + kBranch + "4"}));
  EXPECT_EQ(view().selectedDerivedAddress().getAddress(), "");  // the user picks one
  EXPECT_FALSE(popup->fetchingAddressesIsInProgress());

  // A scan of every row: each check answers at once, the activity later, as the stand-in says.
  const std::string active = derivedAt(kBranch + "3")["address"];
  ASSERT_EQ(standin_set_address_activity(active.c_str(), 1), 1);
  popup->startScanningForActivity();
  EXPECT_TRUE(view().getScanningForActivityIsOngoing());
  auto& model = view().derivedAddressModel();
  ASSERT_EQ(model.getCount(), 3);
  for (const auto& item : model.items()) EXPECT_TRUE(item->getAlreadyCreatedChecked());
  EXPECT_EQ(model.getLoadedCount(), 0);  // the checks answer at once, the activity later
  ASSERT_TRUE(deliverUntil([&] { return model.getLoadedCount() == 3; }));
  for (const auto& item : model.items())
    EXPECT_EQ(item->getHasActivity(), item->getAddress() == active) << item->getAddress();
}

TEST_F(DerivationTest, AFullPathWithoutAMatchSelectsAndStoresNothing) {
  open();
  popup->finalizeAction();
  popup->onUserAuthenticated(testing_wa::kPassword, keyUid);
  EXPECT_TRUE(view().getDisablePopup());
  dropTaskAnswer();
  mark();
  answerDerivation(JsonNode::array({{{"address", "0x1234000000000000000000000000000000000001"},
                                     {"public-key", "0x04"},
                                     {"path", kBranch + "9"}}}),
                   "");
  EXPECT_EQ(view().derivedAddressModel().getCount(), 0);
  EXPECT_FALSE(linesAt("INF", "couldn't resolve an address for the set path").empty());
  EXPECT_EQ(view().selectedDerivedAddress().getAddress(), "");
  EXPECT_FALSE(view().getDisablePopup());
  EXPECT_EQ(paramsOf("accounts_addAccount").size(), 0u);
  EXPECT_EQ(owner.destroyed, 0);
}

TEST_F(DerivationTest, OneDerivationAtATimeAndTheNextAfterAFailure) {
  open();
  mark();
  authenticate();
  dropTaskAnswer();
  ASSERT_EQ(derivations(), 1u);
  popup->changeDerivationPath(kBranch + "5");
  EXPECT_EQ(view().getDerivationPath(), kBranch + "5");
  EXPECT_TRUE(popup->fetchingAddressesIsInProgress());  // the first one is still out
  answerDerivation("", "no keys today");
  const auto failed = errorLines("fetching derived addresses error");
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_NE(failed[0].find("err=\"no keys today\""), std::string::npos) << failed[0];
  EXPECT_FALSE(popup->fetchingAddressesIsInProgress());
  // The failure may have come from a wrong password: it is dropped, and asked again first.
  popup->changeDerivationPath(kBranch + "6");
  EXPECT_FALSE(popup->fetchingAddressesIsInProgress());
  EXPECT_TRUE(popup->isAuthenticationNeeded());
  authenticate();
  EXPECT_TRUE(popup->fetchingAddressesIsInProgress());
  dropTaskAnswer();
  ASSERT_EQ(derivations(), 2u);  // the path set while one was out was never derived
  EXPECT_EQ(lastDerivation()[2], JsonNode::array({kBranch + "6"}));
}

// The answer for a path no longer set derives the set one, as typing a path does keystroke by
// keystroke; the set path's own answer selects its address.
TEST_F(DerivationTest, APathSetWhileADerivationRunsIsDerivedWhenTheAnswerComes) {
  open();
  mark();
  authenticate();
  const std::string first = view().getDerivationPath();
  for (const char* typed : {"7", "71", "7"}) popup->changeDerivationPath(kBranch + typed);
  EXPECT_TRUE(popup->fetchingAddressesIsInProgress());  // the first one is still out
  ASSERT_TRUE(deliverUntil([&] { return derivations() == 2u; }));
  EXPECT_EQ(lastDerivation()[2], JsonNode::array({kBranch + "7"}));
  EXPECT_TRUE(popup->fetchingAddressesIsInProgress());
  EXPECT_EQ(view().selectedDerivedAddress().getAddress(), "");  // the old path's is not shown
  ASSERT_TRUE(settleDerivation());
  EXPECT_EQ(view().selectedDerivedAddress().getPath(), kBranch + "7");
  EXPECT_EQ(view().selectedDerivedAddress().getAddress(),
            derivedAt(kBranch + "7")["address"].get<std::string>());
  EXPECT_TRUE(linesAt("INF", "couldn't resolve an address for the set path").empty());
  EXPECT_NE(first, kBranch + "7");

  // A path whose own answer holds no address ends there: no derivation follows.
  dropTaskAnswer();  // the details of the address shown
  popup->changeDerivationPath(kBranch + "8");
  dropTaskAnswer();
  const std::size_t asked = derivations();
  answerDerivation(JsonNode::array({{{"address", "0x1234000000000000000000000000000000000001"},
                                     {"public-key", "0x04"},
                                     {"path", kBranch + "9"}}}),
                   "");
  EXPECT_EQ(linesAt("INF", "couldn't resolve an address for the set path").size(), 1u);
  EXPECT_FALSE(popup->fetchingAddressesIsInProgress());
  EXPECT_EQ(derivations(), asked);
}

// A new key pair chosen while the profile's derivation runs is derived from its own phrase:
// the profile's answer is never shown as the new key pair's address.
TEST_F(DerivationTest, AnOriginChosenWhileADerivationRunsIsDerivedForItself) {
  open();
  const std::string profileAddress =
      derivedAt(view().getDerivationPath())["address"].get<std::string>();
  mark();
  authenticate();
  const std::string phrase = popup->controller().getRandomMnemonic();
  popup->changeSeedPhrase(phrase);
  view().setNewKeyPairName("Words");
  ASSERT_TRUE(popup->buildNewSeedPhraseKeypairAndAddItToOrigin());
  EXPECT_TRUE(popup->fetchingAddressesIsInProgress());  // the profile's is still out
  ASSERT_TRUE(deliverUntil([&] {
    return !popup->fetchingAddressesIsInProgress() &&
           !view().selectedDerivedAddress().getAddress().empty();
  }));
  EXPECT_EQ(view().selectedDerivedAddress().getPath(), "m/44'/60'/0'/0/0");
  EXPECT_NE(view().selectedDerivedAddress().getAddress(), profileAddress);
  EXPECT_EQ(derivations(), 1u);  // the phrase's addresses come from the accounts service
}

TEST_F(DerivationTest, DetailsMoveTheirRowUpAndOnlyWhileScanning) {
  open();
  auto& model = view().derivedAddressModel();
  std::vector<std::shared_ptr<modules::shared::DerivedAddressItem>> items;
  for (const char* address : {"0xa", "0xb", "0xc", "0xd"})
    items.push_back(modules::shared::newDerivedAddressItem(0, address, "", "", false, false, false,
                                                           std::string(address) == "0xa"));
  const auto addresses = [&] {
    Strings out;
    for (const auto& item : model.items()) out.push_back(item->getAddress());
    return out;
  };
  model.setItems(items);
  const Strings before{"0xa", "0xb", "0xc", "0xd"};

  popup->updateDerivedAddresses({entry("0xD")}, "", true);  // not scanning: ignored
  EXPECT_EQ(addresses(), before);
  view().setScanningForActivityIsOngoing(true);
  popup->updateDerivedAddresses({entry("0xb"), entry("0xc")}, "", true);
  EXPECT_EQ(addresses(), before);
  const auto length = errorLines("unknown error, since the length of the response is not expected");
  ASSERT_EQ(length.size(), 1u);
  EXPECT_NE(length[0].find("length=2"), std::string::npos) << length[0];

  auto d = entry("0xD");
  d.hasActivity = true;
  popup->updateDerivedAddresses({d}, "", true);
  EXPECT_EQ(addresses(), (Strings{"0xa", "0xd", "0xb", "0xc"}));
  EXPECT_EQ(model.getLoadedCount(), 2);
  EXPECT_TRUE(model.items()[1]->getHasActivity());

  // An answer to an earlier scan does not reach the popup.
  const std::string earlier = popup->controller().uniqueFetchingDetailsId();
  popup->controller().fetchDetailsForAddresses({});
  auto old = std::make_shared<wa::DerivedAddressesArgs>();
  old->uniqueId = earlier;
  old->derivedAddresses.push_back(entry("0xc"));
  bus->emit("walletAccount/addressDetailsFetched", old);
  EXPECT_EQ(addresses(), (Strings{"0xa", "0xd", "0xb", "0xc"}));
  EXPECT_EQ(model.getLoadedCount(), 2);
}

// A details answer may name the address in another letter case (a backend may answer with the
// checksummed form): its details are taken and the address stays as shown, the typed one in the
// case the press checks.
TEST_F(DerivationTest, DetailsInAnotherLetterCaseKeepTheAddressShown) {
  const std::string shown = "0x5aaeb6053f3e94c9b9a09f33669435e7ef1beaed";
  auto details = entry("0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed");
  details.hasActivity = true;
  details.path = "m/0";
  details.publicKey = "0x04answered";
  const auto expectDetailsOf = [&](const modules::shared::DerivedAddressItem& item) {
    EXPECT_EQ(item.getAddress(), shown);
    EXPECT_TRUE(item.getDetailsLoaded());
    EXPECT_TRUE(item.getHasActivity());
    EXPECT_TRUE(item.getAlreadyCreatedChecked());
  };

  open(true);
  popup->changeWatchOnlyAccountAddress(shown);
  popup->updateDerivedAddresses({details}, "", true);
  expectDetailsOf(view().watchOnlyAccAddress());
  close();

  open();
  view().setSelectedDerivedAddress(
      *modules::shared::newDerivedAddressItem(0, shown, "0x04derived", kBranch + "5"));
  view().setScanningForActivityIsOngoing(true);
  popup->updateDerivedAddresses({details}, "", true);
  expectDetailsOf(view().selectedDerivedAddress());
  EXPECT_EQ(view().selectedDerivedAddress().getPublicKey(), "0x04derived");
  EXPECT_EQ(view().selectedDerivedAddress().getPath(), kBranch + "5");
}

TEST_F(DerivationTest, AKeyPairOnASmartCardDerivesFromItsExtendedKeyOnTheSpot) {
  // A card key pair with the profile's extended key: the same addresses, no task, no password.
  const auto profile = service->getKeypairByKeyUidFromLocalStore(keyUid);
  ASSERT_FALSE(profile->extendedPublicKey.empty());
  auto card = testing_wa::keypair(
      "0xcard", {testing_wa::account("0xdddd00000000000000000000000000000000000d", "0xcard")},
      "seed");
  card->coldWalletType = "mirvok-quenlet";
  card->extendedPublicKey = profile->extendedPublicKey;
  service->storeKeypair(card);
  open();
  popup->changeSelectedOrigin("0xcard");
  popup->changeDerivationPath(kBranch + "3");
  EXPECT_EQ(view().derivedAddressModel().getCount(), 0);  // not authenticated yet
  mark();
  popup->authenticateForEditingDerivationPath();
  EXPECT_EQ(paramsOf("wallet_getDerivedAddresses").size(), 0u);
  EXPECT_FALSE(popup->fetchingAddressesIsInProgress());
  EXPECT_EQ(rows(), Strings{"0 " + kBranch + "3"});
  EXPECT_EQ(view().selectedDerivedAddress().getAddress(), derivedAt(kBranch + "3")["address"]);
  EXPECT_EQ(view().selectedDerivedAddress().getPublicKey(), derivedAt(kBranch + "3")["public-key"]);
}

}  // namespace
}  // namespace add_account_test
