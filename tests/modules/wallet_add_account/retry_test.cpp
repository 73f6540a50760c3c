// What the add-account popup does after a failure and with answers nobody asked for: a wrong
// password is dropped and asked again, a failed store asks again, a store never goes out without
// an address or for an option item, an unasked password or removal does nothing, and only a
// phrase the backend accepts is valid or makes a key pair.
#include <cctype>

#include "libmirvok.h"
#include "popup_fixture.h"
#include "services/saved_address/event_args.h"

namespace add_account_test {
namespace {

namespace testing_wa = services::wallet_account::testing;

const std::string kPrivateKey =
    "0x4c0883a69102937d6231471b5dbb6204fe5129617082792ae468d01a3f362318";
const std::string kSaved = "0xeeee00000000000000000000000000000000000e";

class RetryTest : public PopupTest {
 protected:
  // Goes through the View's slot instead of the controller's setter, so the module's pairing of
  // request and answer is exercised too. Only the password varies; the key pair is the profile's
  // own.
  void answer(const std::string& password) {
    fake().callSlot(view().vptr(), "authenticationCompleted",
                    {password, std::string("123456"), keyUid});
  }
  // The methods that store an account, since the mark.
  std::size_t stores() {
    // Summed over the three methods, so zero means that no store went out by any of these roads. A
    // test that cares which one was used looks at its own parameters.
    return paramsOf("accounts_addAccount").size() +
           paramsOf("accounts_addKeypairViaPrivateKey").size() +
           paramsOf("accounts_addKeypairViaSeedPhrase").size();
  }
};

// The press asks, the answer starts a derivation, and its failure clears both the password and the
// authenticated key uid. That is what makes isAuthenticationNeeded true again; a password left
// behind would make the second press skip the question.
TEST_F(RetryTest, AWrongPasswordIsDroppedAndTheNextPressAsksAgain) {
  open();
  view().setAccountName("Second");
  mark();
  popup->finalizeAction();
  EXPECT_EQ(viewEmits("authenticationRequested"), Strings{"authenticationRequested()"});
  answer("not-the-password");
  // True means that the derivation has ended, not that it succeeded; here it ends in the error
  // line checked next.
  ASSERT_TRUE(settleDerivation());
  EXPECT_EQ(errorLines("fetching derived addresses error").size(), 1u);
  EXPECT_FALSE(view().getDisablePopup());
  EXPECT_EQ(popup->controller().getPassword(), "");
  EXPECT_EQ(popup->controller().getAuthenticatedKeyUid(), "");
  EXPECT_TRUE(popup->isAuthenticationNeeded());

  // Empties the recorded signals but not the mark. The next check sees the second question alone,
  // while stores() still counts from before the first press.
  clearLines();
  popup->finalizeAction();
  EXPECT_EQ(viewEmits("authenticationRequested"), Strings{"authenticationRequested()"});
  EXPECT_EQ(stores(), 0u);
  answer(testing_wa::kPassword);
  ASSERT_TRUE(settleDerivation());
  const auto added = paramsOf("accounts_addAccount");
  ASSERT_EQ(added.size(), 1u);
  // The address stored has to be the one derived for this same path, so the two are compared with
  // each other and not with a fixed text.
  const JsonNode shown = derivedAt("m/44'/60'/0'/0/1");
  EXPECT_EQ(added[0][1]["address"], shown["address"]);
  EXPECT_EQ(added[0][1]["path"], "m/44'/60'/0'/0/1");
  EXPECT_EQ(owner.destroyed, 1);
}

// A password is already held when the store is tried, so the failure comes from the store and not
// from the derivation. It must still clear the password, leave the popup usable and not destroy
// it.
TEST_F(RetryTest, AFailedStoreDropsThePasswordAndTheNextPressAsksAgain) {
  open();
  // Gets the password into the controller beforehand; this is why the first finalizeAction below
  // asks nothing.
  popup->authenticateForEditingDerivationPath();
  answer(testing_wa::kPassword);
  ASSERT_TRUE(settleDerivation());
  popup->changePrivateKey(kPrivateKey);
  view().setNewKeyPairName("Keys");
  popup->buildNewPrivateKeyKeypairAndAddItToOrigin();
  // Serves one call: the first store fails on it, and the second, after the password is given
  // again, goes through and closes the popup.
  standin_script_error("accounts_addKeypairViaPrivateKey", -32000, "the store is locked");
  mark();
  clearLines();
  popup->finalizeAction();  // the profile's password serves: no question
  EXPECT_TRUE(viewEmits("authenticationRequested").empty());
  EXPECT_EQ(stores(), 1u);
  EXPECT_EQ(errorLines("failed to store new private key account").size(), 1u);
  EXPECT_FALSE(view().getDisablePopup());
  EXPECT_EQ(owner.destroyed, 0);
  EXPECT_EQ(popup->controller().getPassword(), "");

  popup->finalizeAction();
  EXPECT_EQ(viewEmits("authenticationRequested"), Strings{"authenticationRequested()"});
  // Still one, since there was no new mark: the second press has only asked. The count reaches two
  // after the answer.
  EXPECT_EQ(stores(), 1u);
  answer(testing_wa::kPassword);
  EXPECT_EQ(paramsOf("accounts_addKeypairViaPrivateKey").size(), 2u);
  EXPECT_EQ(owner.destroyed, 1);
}

// For these options the selected origin's key uid is the option's own label, not a key pair's.
// finalizeAction has to stop before the authentication request, not just before the store.
TEST_F(RetryTest, OnlyAnOriginThatStandsForAnAccountStoresAndNeverWithoutAnAddress) {
  for (const std::string option : {"LABEL-IMPORT-NEW", "LABEL-OPTION-ADD-NEW-MASTER-KEY"}) {
    SCOPED_TRACE(option);
    open();
    popup->changeSelectedOrigin(option);
    ASSERT_EQ(view().selectedOrigin().getKeyUid(), option);
    mark();
    // Each round expects exactly one error line, so the lines of the round before must go.
    clearConsole();
    popup->finalizeAction();
    EXPECT_TRUE(viewEmits("authenticationRequested").empty());
    EXPECT_EQ(errorLines("the selected origin stores no account").size(), 1u);
    EXPECT_EQ(stores(), 0u);
    EXPECT_EQ(owner.destroyed, 0);
  }
  // The watch-only option without an address.
  open(true);
  mark();
  clearConsole();
  popup->finalizeAction();
  EXPECT_EQ(errorLines("no address to store").size(), 1u);
  EXPECT_EQ(stores(), 0u);
  // A popup left disabled would keep the user from entering the address that is wanting.
  EXPECT_FALSE(view().getDisablePopup());
  EXPECT_EQ(owner.destroyed, 0);
}

// Each answer is taken only while its request is pending, and a request is used up by one answer.
// The first half shows this for passwords, the second for removing a saved address.
TEST_F(RetryTest, AnswersNobodyAskedForChangeNothing) {
  open();
  mark();
  answer(testing_wa::kPassword);
  EXPECT_EQ(popup->controller().getPassword(), "");
  EXPECT_EQ(popup->controller().getAuthenticatedKeyUid(), "");
  EXPECT_FALSE(view().getActionAuthenticated());
  EXPECT_FALSE(view().getDisablePopup());
  EXPECT_TRUE(paramsOf("wallet_getDerivedAddresses").empty());
  EXPECT_EQ(linesAt("WRN", "authentication answered without a request").size(), 1u);
  // Asked once, answered once: a second answer is not taken.
  popup->authenticateForEditingDerivationPath();
  answer(testing_wa::kPassword);
  ASSERT_TRUE(settleDerivation());
  // Emptied by hand so that the second answer would show: were it taken, the password would be
  // filled again.
  popup->controller().setPassword("");
  answer(testing_wa::kPassword);
  EXPECT_EQ(popup->controller().getPassword(), "");

  // A removal of a saved address nobody asked about, or one the user refused, deletes nothing.
  savedAddressService->createOrUpdateSavedAddress("Bob", kSaved, "", "blue");
  // The saved address arrives with a task's answer, so the test waits until the service can find
  // it; otherwise the popup would meet an unknown address.
  ASSERT_TRUE(
      deliverUntil([&] { return savedAddressService->getSavedAddress(kSaved, true) != nullptr; }));
  open(true);
  mark();
  // First stray confirmation: nothing has been asked yet. The one after the rejection is the
  // second, which gives the two warnings counted below.
  fake().callSlot(view().vptr(), "removingSavedAddressConfirmed", {kSaved});
  popup->changeWatchOnlyAccountAddress(kSaved);
  // As the address is a saved one, this asks for its removal instead of storing the account.
  popup->finalizeAction();
  EXPECT_EQ(viewEmits("confirmSavedAddressRemoval").size(), 1u);
  fake().callSlot(view().vptr(), "removingSavedAddressRejected", {});
  fake().callSlot(view().vptr(), "removingSavedAddressConfirmed", {kSaved});
  auto deleted = std::make_shared<services::saved_address::SavedAddressArgs>();
  deleted->address = kSaved;
  bus->emit("savedAddressDeleted", deleted);  // another screen's deletion stores nothing
  EXPECT_TRUE(paramsOf("tevuext_deleteSavedAddress").empty());
  EXPECT_EQ(linesAt("WRN", "saved address removal confirmed without a request").size(), 2u);
  EXPECT_NE(savedAddressService->getSavedAddress(kSaved, true), nullptr);
  EXPECT_EQ(stores(), 0u);
  EXPECT_EQ(owner.destroyed, 0);
}

// Validity is more than a word count: twelve listed words with a bad checksum, one word too many
// and a single word are all refused, while letter case and outer spaces do not matter.
TEST_F(RetryTest, OnlyAPhraseTheBackendAcceptsIsValid) {
  open();
  const std::string phrase = popup->controller().getRandomMnemonic();
  ASSERT_FALSE(phrase.empty());
  std::string loud = "  " + phrase + " ";
  // std::toupper is undefined for negative values other than EOF, hence the cast to unsigned char
  // first.
  for (char& c : loud) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::string twelve;
  for (int i = 0; i < 12; ++i) twelve += i == 0 ? "abandon" : " abandon";  // the checksum fails
  const std::pair<std::string, bool> cases[] = {
      {phrase, true},
      {loud, true},
      {"foo bar baz", false},
      {twelve, false},
      {"", false},
      {phrase + " abandon", false},
      {"abandon", false},
      {std::string(5000, 'a'), false},
  };
  for (const auto& [text, valid] : cases) {
    // The text is cut to 40 characters to keep the message short for the 5000-letter case.
    EXPECT_EQ(popup->validSeedPhrase(text), valid) << text.substr(0, 40);
    // The same answer has to come through the View's slot, which returns it in a variant.
    EXPECT_EQ(std::get<bool>(fake().callSlot(view().vptr(), "validSeedPhrase", {text})), valid);
  }
  // Its first two words stand for it in the log.
  EXPECT_TRUE(consoleLinesWith(phrase.substr(0, phrase.find(' ', phrase.find(' ') + 1))).empty());
}

// Both roads start at Main, pass SelectMasterKey and part there: the primary action leads to the
// phrase page, the secondary one to the key page. Each then enters something that makes no key
// pair and presses on.
TEST_F(RetryTest, TheKeyPairPagesDoNotGoOnWithoutAKeyPair) {
  struct Road {
    const char* what;
    void (waa::Module::*toPage)();
    void (waa::Module::*enter)(const std::string&);
    std::string entered;
    waa::StateType page;
  };
  const Road roads[] = {
      {"a refused phrase", &waa::Module::onPrimaryActionClicked, &waa::Module::changeSeedPhrase,
       "foo bar baz", waa::StateType::EnterSeedPhrase},
      {"a refused key", &waa::Module::onSecondaryActionClicked, &waa::Module::changePrivateKey,
       "0x12", waa::StateType::EnterPrivateKey},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.what);
    open();
    // Kept to show that a refused secret does not replace the selected origin either.
    const std::string origin = view().selectedOrigin().getKeyUid();
    popup->onSecondaryActionClicked();  // to SelectMasterKey
    (popup.get()->*road.toPage)();
    ASSERT_EQ(view().currentState().getStateObj()->stateType(), road.page);
    (popup.get()->*road.enter)(road.entered);
    // Tries to build the key pair; since none is made, the page must stay instead of giving way to
    // Main.
    popup->onPrimaryActionClicked();
    EXPECT_EQ(view().currentState().getStateObj()->stateType(), road.page);
    EXPECT_EQ(view().selectedOrigin().getKeyUid(), origin);
    EXPECT_EQ(errorLines("no key pair made from the entered secret").size(), 1u);
    // The error is counted as exactly one per road, so it must not carry over.
    clearConsole();
  }
}

}  // namespace
}  // namespace add_account_test
