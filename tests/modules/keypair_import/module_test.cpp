// The key-pair import popup over the stand-in's key derivation and the fake bridge: the first
// state of each import option, the transition table through the module's action handlers, the
// private key and recovery phrase checks, the address details answer, and what authenticating
// does in each state, against the backend's call recorder. Log lines go under the owner's topic;
// the typed secrets reach no log and no recorder in the clear.
#include "modules/keypair_import/module.h"

#include <cstdlib>
#include <functional>

#include "global/text_helpers.h"
#include "libmirvok.h"
#include "modules/shared/keypair_account_model.h"
#include "modules/shared/popup_module.h"
#include "section_fixture.h"
#include "services/accounts/service.h"
#include "services/devices/service.h"
#include "services/wallet_account/event_args.h"

namespace wallet_section_test {
namespace {

using services::wallet_account::testing::fake;
using services::wallet_account::testing::kPassword;
namespace ki = modules::keypair_import;
namespace wa = services::wallet_account;
using ki::StateType;

// kOwnKey is imported by the fixture's SetUp. kOtherKey can be read as a private key too, but it
// belongs to another account and so serves as the mismatch.
const std::string kOwnKey = "0x" + std::string(64, '1');
const std::string kOtherKey = "0x" + std::string(64, '2');
const std::string kPhrase =
    "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon "
    "about";
// No key pair in the store has this uid, which drives the paths where a lookup fails.
const std::string kUnknownKeyUid = "0x" + std::string(64, 'e');

// The popup's owner: counts its reports and notes what the view held when it was shown.
class OwnerDouble : public ki::DelegateInterface {
 public:
  int loaded = 0;
  int destroyed = 0;
  // Runs inside the loaded report, so a test can read what the view holds at that very moment.
  // Assigning owner = {} drops the hook along with the counts, so it has to be set after such a
  // reset.
  std::function<void()> onLoaded;
  void onKeypairImportModuleLoaded() override {
    ++loaded;
    if (onLoaded) onLoaded();
  }
  void destroyKeypairImportPopup() override { ++destroyed; }
};

class KeypairImport : public WalletSectionTest {
 protected:
  static void SetUpTestSuite() {
    WalletSectionTest::SetUpTestSuite();
    declare(services::accounts::Service::staticClassInfo());
    declare(services::devices::Service::staticClassInfo());
    declare(ki::StateWrapper::staticClassInfo());
  }
  // The base fixture comes first because the bus, the pool, the settings and the wallet service
  // are used here. The accounts service is made before the devices service, which takes it as an
  // argument.
  void SetUp() override {
    WalletSectionTest::SetUp();
    accountsService = services::accounts::newService(bus, pool);
    devicesService =
        services::devices::newService(bus, pool, settingsService, accountsService, service);
    // A private-key key pair and a recovery-phrase key pair, both held by this device.
    own = accountsService->createAccountFromPrivateKey(kOwnKey);
    ASSERT_FALSE(own.address.empty());
    // The key pairs are added straight in the backend with the hashed password, so the wallet
    // service does not know them until its store is refreshed below.
    backendResult("accounts_addKeypairViaPrivateKey",
                  {kOwnKey, global::hashPassword(kPassword), "Key", accountParams("Key account")});
    backendResult("accounts_addKeypairViaSeedPhrase", {kPhrase, global::hashPassword(kPassword),
                                                       "Seed", "", accountParams("Seed account")});
    seedKeyUid = accountsService->createAccountFromMnemonic(kPhrase, false).keyUid;
    ASSERT_FALSE(seedKeyUid.empty());
    // Both join the store; their accounts' name lookups are dropped.
    service->addNewAccountToLocalStoreAndNotify(false);
    takeResults(2);
    ASSERT_NE(service->getKeypairByKeyUidFromLocalStore(own.keyUid), nullptr);
    // Whatever the setup sent or logged is dropped, so that the tests count only their own signals
    // and console lines.
    clearLines();
    clearConsole();
  }
  // The popup goes first because it was given both services, then the services in the reverse of
  // their creation, then the base fixture. A test that opened no popup leaves the pointer null.
  void TearDown() override {
    if (popup) popup->release();
    popup.reset();
    devicesService->release();
    accountsService->release();
    WalletSectionTest::TearDown();
  }
  static JsonNode accountParams(const std::string& name) {
    return {{"name", name}, {"path", "m/44'/60'/0'/0/0"}, {"emoji", ""}, {"colorId", ""}};
  }
  // A new popup of the wallet section's kind, loaded with the key uid and option.
  ki::Module& open(const std::string& keyUid, int option) {
    auto services = screenServices();
    services.accountsService = accountsService;
    services.devicesService = devicesService;
    // Assigning replaces an earlier popup only after the new one is built, so tests that open
    // several in a loop release the old one before the next round.
    popup =
        std::make_unique<ki::Module>(owner, services, core::logging::topics::walletSectionModule);
    popup->load(keyUid, option);
    mark();
    return *popup;
  }
  const ki::View& view() const { return popup->view(); }
  std::string stateType() const { return view().currentState().getStateType(); }
  Strings authenticationRequests() { return emitsNamed(view(), "authenticationRequested"); }
  // The details requests answered so far.
  Strings detailEvents() {
    // Two different events can answer a details request: the check that the address is an account
    // already, and the fetched details themselves. Other events on the bus are left out.
    Strings out;
    for (const auto& name : eventNames())
      if (name == "walletAccount/addressAlreadyAddedFetched" ||
          name == "walletAccount/addressDetailsFetched")
        out.push_back(name);
    return out;
  }
  void answerDetails(const std::string& uniqueId, std::vector<wa::DerivedAddressDto> addresses,
                     const std::string& error = "") {
    // The answer is put on the bus by hand, so a test chooses the request id, the number of
    // addresses and the error without waiting for a real request.
    auto args = std::make_shared<wa::DerivedAddressesArgs>();
    args->uniqueId = uniqueId;
    args->derivedAddresses = std::move(addresses);
    args->error = error;
    backend::emit(*bus, wa::addressDetailsFetched, args);
  }

  // Declared before the popup, which reports to it, so that it is destroyed after the popup.
  OwnerDouble owner;
  std::shared_ptr<services::accounts::Service> accountsService;
  std::shared_ptr<services::devices::Service> devicesService;
  // The account derived from kOwnKey. It is not the profile's key pair, whose uid is the inherited
  // keyUid.
  services::accounts::GeneratedAccountDto own;
  std::string seedKeyUid;
  std::unique_ptr<ki::Module> popup;
};

TEST(KeypairImportStates, TheFactoryMakesTheImportStatesAndInstructionsForEveryOtherKind) {
  using S = StateType;
  // Each pair holds the kind asked for and the kind made. SelectKeypair and ExportKeypair have
  // functions of their own, so the factory answers them with the instructions, as it does NoState
  // and the value 42, which is outside the enum.
  const std::pair<S, S> cases[] = {
      {S::SelectImportMethod, S::SelectImportMethod},   {S::ImportQr, S::ImportQr},
      {S::ImportSeedPhrase, S::ImportSeedPhrase},       {S::ImportPrivateKey, S::ImportPrivateKey},
      {S::DisplayInstructions, S::DisplayInstructions}, {S::NoState, S::DisplayInstructions},
      {S::SelectKeypair, S::DisplayInstructions},       {S::ExportKeypair, S::DisplayInstructions},
      {static_cast<S>(42), S::DisplayInstructions},
  };
  const auto back = ki::newSelectKeypairState();
  for (const auto& [asked, made] : cases) {
    const auto state = ki::createState(asked, back);
    // The same back state object must come out of every kind made, the fallback included.
    EXPECT_EQ(state->stateType(), made) << static_cast<int>(asked);
    EXPECT_EQ(state->backState(), back);
  }
  // The name of an unknown kind falls back differently from the factory: 42 reads "NoState" here,
  // while createState turns it into DisplayInstructions.
  EXPECT_EQ(ki::stateTypeName(static_cast<S>(42)), "NoState");
  EXPECT_EQ(ki::newExportKeypairState()->backState(), nullptr);
}

TEST_F(KeypairImport, EachOptionOpensAtItsFirstStateAndUnknownKeypairsCloseWhereTheyMust) {
  struct Case {
    int option;
    bool knownKeypair;
    std::string state;  // "" when the popup closes at once
    std::string selectedName;
  };
  // With an unknown uid, options 2 to 4 close the popup at once. Option 5 still opens on the QR
  // state, with that uid selected and the name left empty.
  const Case cases[] = {
      {1, true, "SelectKeypair", ""},
      {2, true, "SelectImportMethod", "Key"},
      {3, true, "ImportSeedPhrase", "Key"},
      {4, true, "ImportPrivateKey", "Key"},
      {5, true, "ImportQr", "Key"},
      {2, false, "", ""},
      {3, false, "", ""},
      {4, false, "", ""},
      {5, false, "ImportQr", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.option) + (c.knownKeypair ? " known" : " unknown"));
    // The popup reports to this same object, so it is reset in place before each case and the
    // counts start from zero.
    owner = {};
    clearConsole();
    const std::string keyUid = c.knownKeypair ? own.keyUid : kUnknownKeyUid;
    open(keyUid, c.option);
    if (c.state.empty()) {
      // Loading ends in exactly one report: either the owner is told to close the popup or it is
      // told that the popup has loaded, not both.
      EXPECT_EQ(owner.destroyed, 1);
      EXPECT_EQ(owner.loaded, 0);
      EXPECT_EQ(errorLines("ki_trying to import an unknown keypair").size(), 1u);
    } else {
      EXPECT_EQ(owner.destroyed, 0);
      EXPECT_EQ(owner.loaded, 1);
      EXPECT_EQ(stateType(), c.state);
      EXPECT_FALSE(view().currentState().getDisplayBackButton());
      // Option 1 leaves the selection alone; the others select the key pair by its key uid.
      EXPECT_EQ(view().selectedKeypair().getKeyUid(), c.option == 1 ? "" : keyUid);
      EXPECT_EQ(view().selectedKeypair().getName(), c.selectedName);
    }
    // The list of key pairs is built just for option 1, the one that lets the user choose; with
    // the others the model stays null.
    EXPECT_EQ(view().keypairModel() != nullptr, c.option == 1);
    // Released before the next round, because open() replaces the popup without releasing the one
    // it held.
    popup->release();
  }
}

TEST_F(KeypairImport, SelectingAKeypairCopiesTheListedItemAndAnUnlistedOneCloses) {
  // The uid is empty because this option starts from the list, and the selection is made later
  // through setSelectedKeyPairByKeyUid.
  open("", ki::kSelectKeypairOption);
  ASSERT_NE(view().keypairModel(), nullptr);
  // The profile's key pair first; the list variant stays the same.
  EXPECT_EQ(view().keypairModel()->items().front()->getKeyUid(), keyUid);
  EXPECT_EQ(fake().variantValue(view().getKeypairModel().vptr()),
            test_support::FakeValue(view().keypairModel()->vptr()));
  popup->setSelectedKeyPairByKeyUid(own.keyUid);
  EXPECT_EQ(view().selectedKeypair().getKeyUid(), own.keyUid);
  EXPECT_EQ(view().selectedKeypair().pairType(), modules::shared::KeyPairType::PrivateKeyImport);
  EXPECT_EQ(owner.destroyed, 0);
  // A uid that is not in the list ends the popup: one error line is logged and the owner is asked
  // once to close it.
  popup->setSelectedKeyPairByKeyUid(kUnknownKeyUid);
  EXPECT_EQ(errorLines("ki_cannot generate keypair item for provided keypair").size(), 1u);
  EXPECT_EQ(owner.destroyed, 1);
}

TEST_F(KeypairImport, ExportShowsNothingUntilAPasswordThenMakesTheStringBeforeShowing) {
  struct Case {
    std::string keyUid;
    bool madeString;  // else its error
  };
  // The second case shows that a failed export does not close the popup: it is still shown, with
  // an error in place of the string.
  for (const auto& c : {Case{seedKeyUid, true}, Case{kUnknownKeyUid, false}}) {
    SCOPED_TRACE(c.keyUid);
    owner = {};
    std::string shownString;
    std::string shownError;
    // The view is read during the loaded report, not after the call returns. This proves that the
    // string or its error was set before the owner could show the popup.
    owner.onLoaded = [&] {
      shownString = view().getConnectionString();
      shownError = view().getConnectionStringError();
    };
    open(c.keyUid, ki::kExportKeypairOption);
    EXPECT_EQ(stateType(), "ExportKeypair");
    EXPECT_EQ(view().selectedKeypair().getKeyUid(), c.keyUid);
    // The password asked for is that of the profile's key pair, so the request names keyUid and
    // not the key pair being exported.
    EXPECT_EQ(authenticationRequests(), (Strings{"authenticationRequested(" + keyUid + ")"}));
    EXPECT_EQ(owner.loaded, 0);
    // An empty password stands for a failed authentication. It is logged at INF, keeps the popup
    // unshown and is not stored, and the popup still accepts a later password.
    popup->onUserAuthenticated("");
    EXPECT_EQ(linesAt("INF", "ki_unsuccessful authentication").size(), 1u);
    EXPECT_EQ(owner.loaded, 0);
    EXPECT_FALSE(popup->holdsPassword());

    popup->onUserAuthenticated(kPassword);
    EXPECT_EQ(owner.loaded, 1);
    EXPECT_EQ(!shownString.empty(), c.madeString);
    EXPECT_EQ(shownError.empty(), c.madeString);
    EXPECT_EQ(owner.destroyed, 0);
    popup->release();
    // Releasing the popup must also drop the password that the successful authentication gave it.
    EXPECT_FALSE(popup->holdsPassword());
    clearConsole();
    clearLines();
  }
}

// What follows an action: the state left as it was, a new state whose back state is the one
// left, or the left state's own back state.
enum class Next { Stays, NewOnCurrent, BackState };

TEST_F(KeypairImport, TheTransitionTableRunsEachCommandAndInstallsTheNextState) {
  using Make = std::function<std::shared_ptr<ki::State>()>;
  // Makes a state with no back state. The two kinds that createState would turn into instructions
  // are made by their own functions.
  const auto first = [](StateType type) -> Make {
    return [type] {
      if (type == StateType::SelectKeypair) return ki::newSelectKeypairState();
      if (type == StateType::ExportKeypair) return ki::newExportKeypairState();
      return ki::createState(type, nullptr);
    };
  };
  // A state reached from SelectKeypair, so that back has somewhere to go.
  const auto reached = [](StateType type) -> Make {
    return [type] { return ki::createState(type, ki::newSelectKeypairState()); };
  };
  enum class Act { Primary, Secondary, Back };
  // The effects are compared as an ordered list, so a row with several must name them in the order
  // in which the checks below collect them.
  struct Row {
    Make make;
    Act act;
    Next next;
    StateType nextType;
    Strings effects;  // "authenticate", "close", "clearSelected", "clearConnection"
  };
  using S = StateType;
  // For example, the row with reached(ImportQr) and Back starts on a QR state built upon
  // SelectKeypair. The action must empty the connection string and install that very SelectKeypair
  // object. The same action on first(ImportQr) empties the string too but has nowhere to go, so
  // the state stays.
  const Row rows[] = {
      {first(S::SelectKeypair), Act::Primary, Next::NewOnCurrent, S::SelectImportMethod, {}},
      {first(S::SelectKeypair), Act::Secondary, Next::NewOnCurrent, S::ImportQr, {}},
      {first(S::SelectKeypair), Act::Back, Next::Stays, S::SelectKeypair, {"clearSelected"}},
      {first(S::SelectImportMethod), Act::Primary, Next::NewOnCurrent, S::ImportQr, {}},
      // The selected key pair is the private-key one.
      {first(S::SelectImportMethod), Act::Secondary, Next::NewOnCurrent, S::ImportPrivateKey, {}},
      {first(S::SelectImportMethod),
       Act::Back,
       Next::Stays,
       S::SelectImportMethod,
       {"clearSelected"}},
      {reached(S::SelectImportMethod),
       Act::Back,
       Next::BackState,
       S::SelectKeypair,
       {"clearSelected"}},
      {first(S::ExportKeypair), Act::Primary, Next::Stays, S::ExportKeypair, {"close"}},
      {first(S::ExportKeypair), Act::Secondary, Next::Stays, S::ExportKeypair, {}},
      {first(S::ExportKeypair), Act::Back, Next::Stays, S::ExportKeypair, {}},
      {first(S::ImportQr), Act::Primary, Next::Stays, S::ImportQr, {"authenticate"}},
      {first(S::ImportQr),
       Act::Secondary,
       Next::NewOnCurrent,
       S::DisplayInstructions,
       {"clearConnection"}},
      {first(S::ImportQr), Act::Back, Next::Stays, S::ImportQr, {"clearConnection"}},
      {reached(S::ImportQr), Act::Back, Next::BackState, S::SelectKeypair, {"clearConnection"}},
      {first(S::ImportSeedPhrase),
       Act::Primary,
       Next::Stays,
       S::ImportSeedPhrase,
       {"authenticate"}},
      {first(S::ImportSeedPhrase), Act::Secondary, Next::Stays, S::ImportSeedPhrase, {}},
      {reached(S::ImportSeedPhrase), Act::Back, Next::BackState, S::SelectKeypair, {}},
      {first(S::ImportPrivateKey),
       Act::Primary,
       Next::Stays,
       S::ImportPrivateKey,
       {"authenticate"}},
      {first(S::ImportPrivateKey), Act::Secondary, Next::Stays, S::ImportPrivateKey, {}},
      {reached(S::ImportPrivateKey), Act::Back, Next::BackState, S::SelectKeypair, {}},
      {reached(S::DisplayInstructions), Act::Primary, Next::Stays, S::DisplayInstructions, {}},
      {reached(S::DisplayInstructions), Act::Secondary, Next::Stays, S::DisplayInstructions, {}},
      {reached(S::DisplayInstructions), Act::Back, Next::BackState, S::SelectKeypair, {}},
  };
  // One popup serves all the rows. It is opened on the private-key pair because the secondary
  // action of SelectImportMethod picks the next state by the type of the selected key pair.
  open(own.keyUid, ki::kSelectImportMethodOption);
  // Kept as the source for restoring the selection, which some of the rows clear.
  const auto keypairItem = modules::shared::keyPairItemOf(service.get(), own.keyUid);
  ASSERT_NE(keypairItem, nullptr);
  for (const auto& row : rows) {
    const auto start = row.make();
    SCOPED_TRACE(std::string(ki::stateTypeName(start->stateType())) + " action " +
                 std::to_string(static_cast<int>(row.act)));
    owner = {};
    view().selectedKeypair().setItem(*keypairItem);  // the key pair selected again
    // The string and the selection are both filled before every action, so that finding one empty
    // afterwards proves that this action cleared it.
    popup->setConnectionString("a connection string");
    // The starting state is installed directly, so a row does not depend on the state the row
    // before it ended in.
    view().currentState().setStateObj(start);
    // Signals sent while preparing the row are dropped; an authentication request found below
    // comes from the action itself.
    clearLines();
    switch (row.act) {
      case Act::Primary:
        popup->onPrimaryActionClicked();
        break;
      case Act::Secondary:
        popup->onSecondaryActionClicked();
        break;
      case Act::Back:
        popup->onBackActionClicked();
        break;
    }
    Strings effects;
    if (!authenticationRequests().empty()) effects.push_back("authenticate");
    if (owner.destroyed > 0) effects.push_back("close");
    if (view().selectedKeypair().getKeyUid().empty()) effects.push_back("clearSelected");
    if (view().getConnectionString().empty()) effects.push_back("clearConnection");
    EXPECT_EQ(effects, row.effects);
    const auto& now = popup->currentState();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->stateType(), row.nextType);
    switch (row.next) {
      case Next::Stays:
        // States are compared by pointer. A fresh state of the same kind would fail here, although
        // its type matches.
        EXPECT_EQ(now, start);
        break;
      case Next::NewOnCurrent:
        // The state just left must become the back state of the new one, which is also what makes
        // the back button show.
        EXPECT_EQ(now->backState(), start);
        EXPECT_TRUE(view().currentState().getDisplayBackButton());
        break;
      case Next::BackState:
        EXPECT_EQ(now, start->backState());
        break;
    }
  }
}

TEST_F(KeypairImport, BackFromTheInstructionsReturnsToTheSameQrStateWithAnEmptyString) {
  open(own.keyUid, ki::kImportQrOption);
  // Keeps the state object itself, so that the checks below can tell a return to it from a newly
  // made QR state.
  const auto qr = popup->currentState();
  popup->setConnectionString("a connection string");
  popup->onSecondaryActionClicked();
  EXPECT_EQ(stateType(), "DisplayInstructions");
  // Leaving for the instructions empties the string, and going back does not restore it, so a
  // typed string is lost by the detour.
  EXPECT_EQ(view().getConnectionString(), "");
  popup->onBackActionClicked();
  EXPECT_EQ(popup->currentState(), qr);
  EXPECT_EQ(view().getConnectionString(), "");
  // Back on the first state empties the string and stays.
  popup->setConnectionString("typed again");
  popup->onBackActionClicked();
  EXPECT_EQ(popup->currentState(), qr);
  EXPECT_EQ(view().getConnectionString(), "");
}

TEST_F(KeypairImport, AProfileOrWatchOnlyKeypairHasNoImportMethodAndNoStateLeavesThePopupOpen) {
  open(keyUid, ki::kSelectImportMethodOption);  // the profile's own key pair
  // The profile's key pair has no import method: the action logs one error and the popup stays on
  // the same state.
  popup->onSecondaryActionClicked();
  EXPECT_EQ(stateType(), "SelectImportMethod");
  const auto unsupported = errorLines("ki_unsupported keypair type");
  ASSERT_EQ(unsupported.size(), 1u);
  // This error carries the state factory's own topic, unlike the module's errors, which go under
  // the topic its owner passed in.
  EXPECT_NE(unsupported[0].find("keypair-import-module-state-factory"), std::string::npos);

  // Before any state: every handler logs and does nothing else, cancel included.
  owner = {};
  auto services = screenServices();
  // Built but never loaded, so it has no current state for the handlers to work on.
  ki::Module bare(owner, services, core::logging::topics::walletSectionModule);
  bare.onCancelActionClicked();
  bare.onPrimaryActionClicked();
  bare.onUserAuthenticated(kPassword);
  bare.generateConnectionStringForExporting();
  EXPECT_EQ(owner.destroyed, 0);
  // One line for each of the four calls above. Even a correct password does nothing without a
  // state, and cancel does not reach the owner.
  EXPECT_EQ(errorLines("ki_cannot resolve current state").size(), 4u);
  EXPECT_EQ(bare.view().currentState().getStateType(), "NoState");
  bare.release();
}

TEST_F(KeypairImport, CancelLogsTheStateAndCloses) {
  open(own.keyUid, ki::kImportPrivateKeyOption);
  popup->onCancelActionClicked();
  EXPECT_EQ(owner.destroyed, 1);
  EXPECT_EQ(linesAt("DBG", "ki_cancel_action").size(), 1u);
}

TEST_F(KeypairImport, TheRightKeyFillsTheRowAndAsksOneDetailsRequest) {
  open(own.keyUid, ki::kImportPrivateKeyOption);
  // Drops the signals sent by opening, so the list compared at the end holds only those caused by
  // typing the key.
  clearLines();
  popup->changePrivateKey(kOwnKey);
  EXPECT_TRUE(view().getEnteredPrivateKeyMatchTheKeypair());
  // The row is filled from the account derived from the typed key, so its address and public key
  // equal those the accounts service gave in SetUp. The path stays empty and the details count as
  // not loaded.
  const auto& row = view().privateKeyAccAddress().fields();
  EXPECT_EQ(row.address, own.address);
  EXPECT_EQ(row.publicKey, own.publicKey);
  EXPECT_EQ(row.order, 0);
  EXPECT_EQ(row.path, "");
  EXPECT_FALSE(row.detailsLoaded);
  // The key pair's address is an account already: the existence check answers, no details task.
  EXPECT_EQ(detailEvents(), Strings{"walletAccount/addressAlreadyAddedFetched"});
  const auto args = backend::argsAs<wa::DerivedAddressesArgs>(events.back().second);
  ASSERT_NE(args, nullptr);
  // The answer carries the id of the request the controller is waiting for, which is how the
  // controller tells it from answers to older requests.
  EXPECT_EQ(args->uniqueId, popup->controller().uniqueFetchingDetailsId());
  // The id is decimal.
  EXPECT_EQ(popup->controller().uniqueFetchingDetailsId().find_first_not_of("0123456789"),
            std::string::npos);
  // Signals are compared in order: the row has to change before the match flag does.
  EXPECT_EQ(linesOf(view()),
            (Strings{"privateKeyAccAddressChanged", "enteredPrivateKeyMatchTheKeypairChanged",
                     "privateKeyAccAddressChanged"}));
}

TEST_F(KeypairImport, ClearingTheKeyEmptiesTheRowAndKeepsTheFlagAndTheKey) {
  open(own.keyUid, ki::kImportPrivateKeyOption);
  popup->changePrivateKey(kOwnKey);
  // Remembered as a bare address only to compare identity later; QML may hold on to this item, so
  // it is refilled and not replaced.
  const void* item = &view().privateKeyAccAddress();
  popup->changePrivateKey("");
  EXPECT_EQ(view().privateKeyAccAddress().fields().address, "");
  EXPECT_EQ(view().privateKeyAccAddress().fields().publicKey, "");
  // Empty input is not treated as a mismatch. The flag and the stored key keep the values of the
  // last key typed, so a true flag alone does not mean that the row shows an address.
  EXPECT_TRUE(view().getEnteredPrivateKeyMatchTheKeypair());
  EXPECT_EQ(popup->controller().tmpPrivateKey(), kOwnKey);
  EXPECT_EQ(&view().privateKeyAccAddress(), item);  // the same object, refilled
}

TEST_F(KeypairImport, AnotherKeypairsKeyAndAnUnreadableKeyAreLoggedUnderTheOwnersTopic) {
  open(own.keyUid, ki::kImportPrivateKeyOption);
  // The right key goes in first, so that the false flag and the empty row below prove a reset and
  // not just the initial values.
  popup->changePrivateKey(kOwnKey);
  popup->changePrivateKey(kOtherKey);
  EXPECT_FALSE(view().getEnteredPrivateKeyMatchTheKeypair());
  EXPECT_EQ(view().privateKeyAccAddress().fields().address, "");
  const auto mismatch =
      errorLines("ki_entered private key doesn't refer to a keyapir being imported");
  ASSERT_EQ(mismatch.size(), 1u);
  EXPECT_NE(mismatch[0].find("wallet-section-module"), std::string::npos);

  // Text that gives no account is logged with a different message from a valid key of another key
  // pair, while the row ends up empty in both cases.
  popup->changePrivateKey("not a key");
  EXPECT_EQ(view().privateKeyAccAddress().fields().address, "");
  EXPECT_EQ(errorLines("ki_unable to resolve an address from the provided private key").size(), 1u);
  // The single event is still the one for the right key; neither of the rejected inputs asked for
  // details.
  EXPECT_EQ(detailEvents(), Strings{"walletAccount/addressAlreadyAddedFetched"});
}

TEST_F(KeypairImport, OnlyTheNewestDetailsAnswerForTheShownAddressFillsTheRow) {
  open(own.keyUid, ki::kImportPrivateKeyOption);
  popup->changePrivateKey(kOwnKey);
  const std::string earlier = popup->controller().uniqueFetchingDetailsId();
  popup->changePrivateKey(kOwnKey);  // typed again at once: a request of its own
  const std::string id = popup->controller().uniqueFetchingDetailsId();
  // Every typing makes a new id, even for the same key, which is what lets the module drop a late
  // answer to the earlier request.
  EXPECT_NE(id, earlier);
  wa::DerivedAddressDto details;
  details.address = own.address;
  // Only the letters a to f are raised, so the "0x" prefix stays as it is. The result is the same
  // address in another spelling, and the match below must ignore letter case.
  for (auto& c : details.address)
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  details.publicKey = own.publicKey;
  details.path = "m/44'/60'/0'/0/0";
  details.hasActivity = true;
  // Address and content would fit; the outdated id alone makes the module ignore this answer.
  answerDetails(earlier, {details});  // the earlier request's answer
  EXPECT_FALSE(view().privateKeyAccAddress().fields().detailsLoaded);

  // One address was asked for, so an answer with two is refused as a whole and the row is not
  // filled from the first.
  answerDetails(id, {details, details});
  EXPECT_EQ(errorLines("ki_unknown error, since the length of the response is not expected").size(),
            1u);
  // An answer with an error is logged and leaves the details unloaded, so the valid answer that
  // follows for the same id can still fill the row.
  answerDetails(id, {}, "no route");
  EXPECT_EQ(errorLines("ki_fetching address details error").size(), 1u);
  EXPECT_FALSE(view().privateKeyAccAddress().fields().detailsLoaded);

  answerDetails(id, {details});  // the same address in other letter case
  const auto& row = view().privateKeyAccAddress().fields();
  // The row takes over the address as the answer spells it, here with the raised letters.
  EXPECT_EQ(row.address, details.address);
  EXPECT_EQ(row.path, details.path);
  EXPECT_TRUE(row.hasActivity);
  EXPECT_TRUE(row.alreadyCreatedChecked);
  EXPECT_TRUE(row.detailsLoaded);
  EXPECT_FALSE(row.errorInScanningActivity);
}

TEST_F(KeypairImport, APhraseIsCheckedAgainstTheKeypairAndTheLastOneValidatedIsKept) {
  open(seedKeyUid, ki::kImportSeedPhraseOption);
  EXPECT_FALSE(popup->validSeedPhrase(""));
  // Validating is not just a question: a phrase that fits the key pair is also stored in the
  // controller, where authenticating later finds it.
  EXPECT_TRUE(popup->validSeedPhrase(kPhrase));
  EXPECT_EQ(popup->controller().tmpSeedPhrase(), kPhrase);
  popup->changeSeedPhrase("not a phrase");
  EXPECT_EQ(errorLines("ki_unable to create an account from the provided seed phrase").size(), 1u);
  // A phrase that gives no account is logged but stored all the same, so a stored phrase is not
  // proof of a valid one.
  EXPECT_EQ(popup->controller().tmpSeedPhrase(), "not a phrase");
  popup->changeSeedPhrase("");  // changes nothing
  EXPECT_EQ(popup->controller().tmpSeedPhrase(), "not a phrase");
  // Checking phrases sends no signal from the view, unlike changePrivateKey, which changes the
  // address row and the match flag.
  EXPECT_EQ(linesOf(view()), Strings{});
}

TEST_F(KeypairImport, AuthenticatingMakesTheTypedKeypairOperableOrStaysOpenWithTheReason) {
  struct Case {
    std::string name;
    std::string keyUid;
    int option;
    std::function<void(ki::Module&)> type;
    std::string password;
    std::string method;  // "" when nothing reaches the backend
    std::string secret;  // what the backend is given besides the password
    bool closes;
    std::string logged;
  };
  const std::string hashed = global::hashPassword(kPassword);
  // The two mismatches must stop inside the popup, so their method is empty. The wrong password is
  // found out by the backend, so there the method is called and the popup stays open with the
  // logged reason.
  const Case cases[] = {
      {"private key", own.keyUid, ki::kImportPrivateKeyOption,
       [](ki::Module& m) { m.changePrivateKey(kOwnKey); }, kPassword,
       "accounts_makePrivateKeyKeypairFullyOperable", kOwnKey, true, ""},
      {"recovery phrase", seedKeyUid, ki::kImportSeedPhraseOption,
       [](ki::Module& m) { m.validSeedPhrase(kPhrase); }, kPassword,
       "accounts_makeSeedPhraseKeypairFullyOperable", kPhrase, true, ""},
      {"another key pair's key", own.keyUid, ki::kImportPrivateKeyOption,
       [](ki::Module& m) { m.changePrivateKey(kOtherKey); }, kPassword, "", "", false,
       "ki_entered private key doesn't refer to a keyapir being imported"},
      {"another key pair's phrase", own.keyUid, ki::kImportSeedPhraseOption,
       [](ki::Module& m) { m.validSeedPhrase(kPhrase); }, kPassword, "", "", false,
       "ki_entered private key doesn't refer to a keyapir being imported"},
      {"a wrong password", own.keyUid, ki::kImportPrivateKeyOption,
       [](ki::Module& m) { m.changePrivateKey(kOwnKey); }, "wrong",
       "accounts_makePrivateKeyKeypairFullyOperable", kOwnKey, false,
       "ki_unable to make a keypair operable"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    owner = {};
    clearConsole();
    open(c.keyUid, c.option);
    c.type(*popup);
    // Typing another key pair's key already logs the mismatch once. Clearing here makes the single
    // line expected below the one from authenticating.
    clearConsole();
    mark();
    popup->onUserAuthenticated(c.password);
    Strings called;
    // Other backend calls may happen along the way; only those that make a key pair operable are
    // compared.
    for (const auto& method : methods())
      if (method.find("FullyOperable") != std::string::npos) called.push_back(method);
    EXPECT_EQ(called, c.method.empty() ? Strings{} : Strings{c.method});
    if (!c.method.empty()) {
      const auto params = paramsOf(c.method);
      ASSERT_EQ(params.size(), 1u);
      // The recorder keeps fingerprints in place of the secrets, so the expected value is passed
      // through the same function. The password is hashed first, as the backend is given the hash
      // and not the typed text.
      EXPECT_EQ(params[0][0].get<std::string>(), fingerprint(c.secret));
      EXPECT_EQ(params[0][1].get<std::string>(), fingerprint(global::hashPassword(c.password)));
    }
    EXPECT_EQ(owner.destroyed, c.closes ? 1 : 0);
    if (!c.logged.empty()) {
      const auto lines = errorLines(c.logged);
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_NE(lines[0].find("wallet-section-module"), std::string::npos);
    }
    for (const char* level : {"DBG", "INF", "WRN", "ERR"}) {
      // The "0x" is cut off so that the digits are found even when logged without the prefix, and
      // "abandon" catches any part of the phrase that repeats it. All four levels are searched,
      // for the successful cases as well as the refused ones.
      EXPECT_EQ(linesAt(level, kOwnKey.substr(2)), Strings{});
      EXPECT_EQ(linesAt(level, "abandon"), Strings{});
    }
    popup->release();
  }
}

TEST_F(KeypairImport, AuthenticatingOnTheConnectionStringStartsTheImportOrLogsTheRefusal) {
  // A key pair the profile knows whose keys this device lacks, as sync leaves it.
  const std::string synced = "0x" + std::string(64, '5');
  auto account = services::wallet_account::testing::account(
      "0x5555000000000000000000000000000000000005", synced);
  // Marks the account as known but without its keys, which is the condition for importing them
  // from another device.
  account->operable = "no";
  service->storeKeypair(services::wallet_account::testing::keypair(synced, {account}, "key"));

  open(synced, ki::kImportQrOption);
  popup->setConnectionString("cs:offer");
  popup->onUserAuthenticated(kPassword);
  // The popup closes as soon as the import has started; it does not wait for the answer of the
  // task, which is taken off the queue below.
  EXPECT_EQ(owner.destroyed, 1);
  ASSERT_NE(devicesService->localPairingStatus(), nullptr);
  takeResults(1);  // the import task's answer, not delivered
  EXPECT_EQ(countOf("InputConnectionStringForImportingKeypairsKeystores"), 1u);

  // The profile's own key pair may not be imported.
  owner = {};
  open(keyUid, ki::kImportQrOption);
  popup->onUserAuthenticated(kPassword);
  // A refusal keeps the popup open and logs the reason. The call count below stays at 1, which
  // shows that the second attempt never reached the backend.
  EXPECT_EQ(owner.destroyed, 0);
  const auto refused = errorLines("ki_unable to make a keypair operable");
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_NE(refused[0].find("errDesription="), std::string::npos);
  EXPECT_EQ(countOf("InputConnectionStringForImportingKeypairsKeystores"), 1u);
}

TEST_F(KeypairImport, TheWrappersActionsReachTheModuleQueuedAndTheKeyIsWipedWithThePopup) {
  open(own.keyUid, ki::kImportPrivateKeyOption);
  const auto connections = fake().callsTo("dos_qobject_connect_static");
  // The loop below steps back four entries from the end, which is valid only when at least four
  // connections were recorded.
  ASSERT_GE(connections.size(), 4u);
  // Only the last four connections are read, because those of earlier objects are recorded before
  // them. In Qt's notation a leading 2 marks a signal and a leading 1 a slot, and the last number
  // is the connection type.
  Strings wired;
  for (auto it = connections.end() - 4; it != connections.end(); ++it)
    wired.push_back(std::get<std::string>(it->args[1]) + " " + std::get<std::string>(it->args[3]) +
                    " " + std::to_string(std::get<int64_t>(it->args[4])));
  // 2: queued.
  EXPECT_EQ(wired, (Strings{"2backActionClicked() 1onBackActionClicked() 2",
                            "2cancelActionClicked() 1onCancelActionClicked() 2",
                            "2primaryActionClicked() 1onPrimaryActionClicked() 2",
                            "2secondaryActionClicked() 1onSecondaryActionClicked() 2"}));
  popup->changePrivateKey(kOwnKey);
  // TearDown releases the same popup again, so release() has to be repeatable. The popup object
  // itself lives on until then, which allows the controller to be read below.
  popup->release();
  EXPECT_EQ(popup->controller().tmpPrivateKey(), "");
  // The key exists in two places, as typed and inside the account generated from it, and both have
  // to be emptied.
  EXPECT_EQ(popup->controller().tmpGeneratedAccount().privateKey, "");
  // With no connections left, a details answer that arrives late finds no listener in the released
  // popup.
  EXPECT_EQ(popup->controller().connectionCount(), 0u);
}

}  // namespace
}  // namespace wallet_section_test
