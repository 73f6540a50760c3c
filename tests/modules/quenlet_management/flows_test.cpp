// The card flows end to end over both stand-ins, the account data and wallet-list readers, the
// error routing and the login with the card.
#include <gtest/gtest.h>

#include <functional>

#include "card_module_fixture.h"
#include "core/config/runtime_values.h"
#include "global/text_helpers.h"
#include "services/quenlet_v2/event_args.h"
#include "services/wallet_account/event_args.h"

namespace modules::quenlet_management::testing {
namespace {

using services::wallet_account::testing::kPassword;

// The same path addSeedKeypair gives its account, so stored addresses, card metadata and derivedOf
// results can be compared with each other.
constexpr const char* kWalletPath = "m/44'/60'/0'/0/0";

// Gives each test a module with every service, driven by finish and read by flowSignals. finish
// leaves the signals in place, so a test waits for the final one first and then takes the whole
// sequence.
class CardFlows : public CardModuleTest {
 public:
  void SetUp() override {
    CardModuleTest::SetUp();
    module = mainInstance();
  }
  void TearDown() override {
    // The module goes first, while the bus and the services it was built on still exist; the base
    // TearDown releases them.
    module.reset();
    CardModuleTest::TearDown();
  }

  // The view's flow signals since the last take (the property notices left out).
  Strings flowSignals() { return takeFlowSignals(*module); }
  // Runs the queued work until the view has emitted one of a flow's final signals.
  void finish(const std::string& signal) { pumpUntil(*module, signal); }

  std::unique_ptr<Module> module;
};

// One account at the first wallet path, as QML hands it over.
std::string accountsAt(std::initializer_list<const char*> paths) {
  Json list = Json::array();
  // Each path becomes one record and all share the name: {kWalletPath} gives
  // [{"path":"m/44'/60'/0'/0/0","name":"Acc"}].
  for (const char* path : paths) list.push_back({{"path", path}, {"name", "Acc"}});
  return list.dump();
}

// The extended key and the expected address come from the same phrase by two separate backend
// calls, so a match shows that deriving from the public key reaches the same account as deriving
// from the phrase.
TEST_F(CardFlows, PreparingAccountDataFromAnExtendedKey) {
  const std::string phrase = newPhrase();
  const std::string xpub = accountsService->deriveExtendedPublicKeyAtPath(phrase);
  const std::string wallet = derivedOf(phrase, kWalletPath)["address"];
  struct Case {
    std::string accounts;
    bool ok;
    std::size_t records;
    std::string firstAddress;
    std::string log;
  };
  // The rows mark the limits of the input. Empty text succeeds with no records, while an empty
  // list fails. An unknown member such as "color" rejects the whole list, but a trailing comma is
  // accepted. The record count is checked on failures too: in the last row the call returns false
  // and still leaves the one record it had read, without an address.
  const std::vector<Case> cases = {
      {"", true, 0, "", ""},
      {"[]", false, 0, "", "failed to derive accounts"},
      {R"([{"path":"m/44'/60'/0'/0/0","color":"x"}])", false, 0, "",
       "error parsing account data json"},
      {R"([{"path":"m/44'/60'/0'/0/0"}])", true, 1, wallet, ""},
      {R"([{"path":"m/44'/60'/0'/0/0"},])", true, 1, wallet, ""},
      // Outside the wallet branch: kept, never derived.
      {R"([{"path":"m/44'/60'/0'/0/0"},{"path":"m/43'/60'/1581'/0'/0","name":"x"}])", true, 2,
       wallet, ""},
      // Asked as "0", answered as m/44'/60'/0'/0: no record has that path.
      {R"([{"path":"m/44'/60'/0'/m/44'/60'/0'/0"}])", false, 1, "",
       "account data not found for path"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.accounts);
    clearConsole();
    // The count runs on across the rows, so it is read before each call and compared with itself
    // afterwards.
    const std::size_t derivations =
        countOf("DeriveAccountsPublicInfoFromExtendedPublicKeyForPaths");
    EXPECT_EQ(module->prepareAccountsData(xpub, c.accounts), c.ok);
    ASSERT_EQ(module->accountsData().size(), c.records);
    if (c.records > 0) {
      EXPECT_EQ(module->accountsData()[0].address, c.firstAddress);
    }
    if (c.records == 2) {
      // The second record lies under m/43', outside the wallet branch, so it stays in the list
      // with an empty address and does not make the call fail.
      EXPECT_EQ(module->accountsData()[1].address, "");
    }
    if (!c.log.empty()) {
      EXPECT_EQ(linesAt("ERR", c.log).size(), 1u);
    }
    if (c.accounts.empty()) {
      // Empty text must not reach the backend at all; the successful result alone would not show
      // that.
      EXPECT_EQ(countOf("DeriveAccountsPublicInfoFromExtendedPublicKeyForPaths"), derivations);
    }
  }
  // The backend answers a relative path under its full path, derived as the full path.
  EXPECT_EQ(accountsService->deriveAccountsPublicInfoFromExtendedPublicKeyForPaths(xpub, {"0/0"})
                .derivations.at(kWalletPath)
                .address,
            wallet);
}

TEST_F(CardFlows, ReadingTheMetadataWalletList) {
  struct Case {
    std::string json;
    Strings paths;
    std::string errorStart;
  };
  // Only malformed JSON is an error. An object in place of the list gives no paths and no error,
  // and unfit elements are skipped one by one: of the five in the third row, the number, the
  // numeric path and the record without a path drop out, leaving m/1 and m/2 in order.
  const std::vector<Case> cases = {
      {"[]", {}, ""},
      {R"({"path":"m/0"})", {}, ""},
      {R"([{"path":"m/1"},3,{"path":4},{"address":"0x"},{"path":"m/2","x":1}])",
       {"m/1", "m/2"},
       ""},
      {"[{", {}, "failed to parse quenlet metadata accounts json: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    Strings paths;
    const std::string error = parseMetadataAccountPaths(c.json, paths);
    EXPECT_EQ(paths, c.paths);
    if (c.errorStart.empty()) {
      EXPECT_EQ(error, "");
    } else {
      EXPECT_TRUE(error.starts_with(c.errorStart)) << error;
      // The text has to go on after the fixed start, so the reason for the parse failure is
      // reported along with it.
      EXPECT_GT(error.size(), c.errorStart.size());
    }
  }
}

TEST_F(CardFlows, EveryFlowTypeReportsOnItsOwnErrorSignal) {
  insertEmptyCard();
  // The arguments only need to get each flow started. Some cannot succeed, such as the phrase "x"
  // or the wallet list "{", and such a flow may report an error of its own at once; the flow type
  // has to be set even then, as the check after the start requires.
  const std::vector<std::pair<FlowType, std::function<void(Module&)>>> starts = {
      {FlowType::ImportingKeyPair, [](Module& m) { m.startImportingKeyPair(kPin, "x", "", ""); }},
      {FlowType::MigratingNonProfileKeypairToQuenlet,
       [](Module& m) { m.startMigratingNonProfileKeypairToQuenlet(kPassword, kPin, "x"); }},
      {FlowType::MigratingProfileKeypairToQuenlet,
       [](Module& m) { m.startMigratingProfileKeypairToQuenlet(kPassword, kPin, "x"); }},
      {FlowType::AddingKeyPairFromQuenlet,
       [](Module& m) { m.startAddingKeyPairToMirvokFromQuenlet(kPin, "0x1", "", ""); }},
      {FlowType::StoppingQuenletForKeyPair,
       [](Module& m) { m.startStopUsingQuenletForKeyPair("0x1", "x", kPassword); }},
      {FlowType::StoppingQuenletForProfileKeyPair,
       [](Module& m) { m.startStopUsingQuenletForProfileKeyPair("x", kPassword); }},
      {FlowType::ChangingQuenletPIN, [](Module& m) { m.startChangeQuenletPIN(kPin, kPin); }},
      {FlowType::ChangingQuenletPUK, [](Module& m) { m.startChangeQuenletPUK(kPin, kPuk); }},
      {FlowType::RenamingQuenlet, [](Module& m) { m.startRenameQuenlet(kPin, "n", "{"); }},
      {FlowType::UnblockingQuenlet, [](Module& m) { m.startUnblockQuenletUsingPuk(kPin, kPuk); }},
      {FlowType::UnblockingQuenletWithRecoveryPhrase,
       [](Module& m) { m.startUnblockQuenletUsingRecoveryPhrase(kPin, "x", "n", "{"); }},
      {FlowType::AsyncLogin, [](Module& m) { m.startAsyncLogin("0x1", kPin, false); }},
  };
  // Ties this table to the module's own list of flow types: a type added there without a start
  // here stops the test instead of going untested.
  ASSERT_EQ(starts.size(), flowTypes.size());
  for (const auto& [flow, start] : starts) {
    const auto& row = flowTypeRow(flow);
    SCOPED_TRACE(std::string(row.name));
    start(*module);
    ASSERT_EQ(module->flowType(), flow);
    // Drops whatever the start itself emitted, and the console is cleared for the same reason, so
    // that the checks below see the effect of emitFlowError alone. Nothing in this loop delivers
    // task results, so work queued by the start does not answer in between.
    flowSignals();
    clearConsole();
    module->emitFlowError("boom");
    EXPECT_EQ(flowSignals(), Strings{std::string(row.errorSignal) + ": boom"});
    EXPECT_EQ(linesAt("ERR", "emitting error").size(), 1u);
    // An error ends the flow, so the PIN, password or phrase passed to the start must no longer be
    // held by the module.
    EXPECT_FALSE(module->holdsSecrets());
  }
}

// One flow from its start to its end: what is set up, what is done, the view's flow signals.
struct EndCase {
  std::string name;
  // Takes the base class because FlowEnds needs EndCase complete as its parameter type and so is
  // declared later. Each case casts back to FlowEnds, which holds because EndsInOneSignal, the one
  // caller, passes itself.
  std::function<void(CardFlows&)> run;
};

// gtest names a case by its name.
void PrintTo(const EndCase& c, std::ostream* os) {
  *os << c.name;
}

class FlowEnds : public CardFlows, public ::testing::WithParamInterface<EndCase> {
 public:
  friend struct Steps;
};

// What the cases do, with the fixture's parts at hand.
struct Steps {
  FlowEnds& t;
  Module& m() { return *t.module; }
  Strings signals() { return t.flowSignals(); }
  void finish(const std::string& signal) { t.finish(signal); }
};

const std::vector<EndCase>& endCases();

// Runs one case and then applies the checks common to all flows: the closing members of the card
// requests, no PIN or PUK in the console, and no secrets left in the module. A fatal assertion
// inside a case returns from its lambda only, so these checks still run after it.
TEST_P(FlowEnds, EndsInOneSignal) {
  const std::string secretPin = "246813";
  GetParam().run(*this);
  // Every request the flows sent closes with the card files (the login opens with them).
  for (const auto& [action, params] : takeCardRequests()) {
    Strings keys;
    for (const auto& [key, value] : params.items()) keys.push_back(key);
    // Guards the step back of three from the end below, which needs at least three members.
    ASSERT_GE(keys.size(), 3u) << action;
    if (action == "Login") continue;
    // Compares names by position, which works because this Json type keeps members in the order
    // they were written. The Load test relies on the same to check a complete request.
    EXPECT_EQ(Strings(keys.end() - 3, keys.end()),
              (Strings{"storageFilePath", "logEnabled", "logFilePath"}))
        << action;
    EXPECT_EQ(params["logEnabled"], false);
    EXPECT_EQ(params["storageFilePath"], core::config::published().quenletPairingsFile);
    EXPECT_EQ(params["logFilePath"], core::config::published().quenletLogFile);
  }
  // "246813" is the wrong PIN and "654321" the new PIN of the cases below; kPin and kPuk are those
  // of the inserted cards.
  EXPECT_EQ(linesWithSecrets({kPin, kPuk, secretPin, "654321"}), Strings{});
  EXPECT_FALSE(module->holdsSecrets());
}

std::string pin() {
  return kPin;
}

const std::vector<EndCase>& endCases() {
  // Each case prepares the store and the card, starts a flow, waits with finish for its last
  // signal and compares the full sequence. Cases that expect the start itself to fail skip finish,
  // as the error is already emitted when the start returns.
  static const std::vector<EndCase> cases = {
      {"ImportOfANewKeyPairStoresItAsCardHeld",
       [](CardFlows& t) {
         auto& f = static_cast<FlowEnds&>(t);
         f.insertEmptyCard();
         const std::string phrase = f.newPhrase();
         f.module->startImportingKeyPair(pin(), phrase, "Imported", accountsAt({kWalletPath}));
         f.finish("quenletImportKeyPairSuccess");
         // The order matters: the first signal tells that the card has done its part, the second
         // that the key pair has been stored as well. A failure between them shows up as the first
         // signal followed by an error.
         EXPECT_EQ(f.flowSignals(), (Strings{"quenletInteractionSuccessfullyCompleted",
                                             "quenletImportKeyPairSuccess"}));
         const auto stored = f.service->getKeypairByKeyUidFromLocalStore(f.keyUidOf(phrase));
         ASSERT_TRUE(stored);
         EXPECT_EQ(stored->coldWalletType, "mirvok-quenlet");
         EXPECT_EQ(stored->name, "Imported");
         ASSERT_EQ(stored->accounts.size(), 1u);
         EXPECT_EQ(stored->accounts[0]->address, f.derivedOf(phrase, kWalletPath)["address"]);
       }},
      {"ImportOfAKeyPairAlreadyOnACardStoresNothing",
       [](CardFlows& t) {
         auto& f = static_cast<FlowEnds&>(t);
         const std::string phrase = f.newPhrase();
         const std::string keyUid = f.addSeedKeypair(phrase);
         // Marks the stored key pair as card-held directly in the store, which spares the case a
         // migration. This mark is what separates it from the next case, where the same import
         // ends in an error.
         f.service->getKeypairByKeyUidFromLocalStore(keyUid)->coldWalletType = "mirvok-quenlet";
         f.insertEmptyCard();
         f.mark();
         f.module->startImportingKeyPair(pin(), phrase, "Again", accountsAt({kWalletPath}));
         f.finish("quenletImportKeyPairSuccess");
         EXPECT_EQ(f.flowSignals(), (Strings{"quenletInteractionSuccessfullyCompleted",
                                             "quenletImportKeyPairSuccess"}));
         // Success is reported although the backend is never asked to add anything, because the
         // store already has this key pair as card-held.
         EXPECT_EQ(f.countOf("accounts_addKeypairStoredToColdWallet"), 0u);
       }},
      {"ImportOfAStoredKeyPairNotOnACardFails",
       [](CardFlows& t) {
         auto& f = static_cast<FlowEnds&>(t);
         const std::string phrase = f.newPhrase();
         const std::string keyUid = f.addSeedKeypair(phrase);
         f.insertEmptyCard();
         f.module->startImportingKeyPair(pin(), phrase, "Again", accountsAt({kWalletPath}));
         f.finish("quenletImportKeyPairError");
         // addSeedKeypair stores a key pair that is not card-held. The card is loaded before that
         // is noticed, so the interaction signal comes first and the error names the key uid.
         EXPECT_EQ(f.flowSignals(),
                   (Strings{"quenletInteractionSuccessfullyCompleted",
                            "quenletImportKeyPairError: key pair is not migrated to quenlet, "
                            "cannot be imported to quenlet, keyUid: " +
                                keyUid}));
       }},
      {"ARejectedPhraseQueuesNothing",
       [](CardFlows& t) {
         auto& f = static_cast<FlowEnds&>(t);
         f.insertEmptyCard();
         // Empties the record so that the check at the end speaks of this flow's requests only.
         f.takeCardRequests();
         f.module->startImportingKeyPair(pin(), "not a phrase", "", accountsAt({kWalletPath}));
         // The phrase is refused inside the start, before any card work is queued, so the error
         // can be read without waiting.
         EXPECT_EQ(f.flowSignals(),
                   Strings{"quenletImportKeyPairError: failed to get key uid for seed phrase"});
         EXPECT_TRUE(f.takeCardRequests().empty());
       }},
      {"MovingAStoredKeyPairToTheCard",
       [](CardFlows& t) {
         auto& f = static_cast<FlowEnds&>(t);
         const std::string phrase = f.newPhrase();
         const std::string keyUid = f.addSeedKeypair(phrase);
         f.insertEmptyCard();
         f.module->startMigratingNonProfileKeypairToQuenlet(kPassword, pin(), phrase);
         f.finish("quenletMoveKeyPairSuccess");
         EXPECT_EQ(f.flowSignals(), (Strings{"quenletInteractionSuccessfullyCompleted",
                                             "quenletMoveKeyPairSuccess"}));
         // The store entry is the same one addSeedKeypair made; moving it changes its mark rather
         // than adding a second key pair.
         EXPECT_EQ(f.service->getKeypairByKeyUidFromLocalStore(keyUid)->coldWalletType,
                   "mirvok-quenlet");
         // The card got the stored key pair's name and account paths.
         const auto status = test_support::CardSession::status();
         // "Seeded" is the default name in addSeedKeypair. The start was given only password, PIN
         // and phrase, so name and path must have come from the store.
         EXPECT_EQ(status["metadata"]["name"], "Seeded");
         EXPECT_EQ(status["metadata"]["wallets"][0]["path"], kWalletPath);
       }},
      {"ANewCardSetForAnotherKeyPairIsAFailedMove",
       [](CardFlows& t) {
         auto& f = static_cast<FlowEnds&>(t);
         const std::string phrase = f.newPhrase();
         f.addSeedKeypair(phrase);
         f.insertEmptyCard();
         f.module->startMigratingNonProfileKeypairToQuenlet(kPassword, pin(), phrase);
         // Stops after the card part on purpose: the outcome of the move is still open here, and
         // the event emitted below settles it.
         f.finish("quenletInteractionSuccessfullyCompleted");
         auto other = std::make_shared<QuenletArgs>();
         other->success = true;
         // The event says success but names another key pair. The move must compare the uid and
         // not trust the flag alone, otherwise it would report success for a key pair it did not
         // move.
         other->quenlet.keyUid = "0xother";
         f.bus->emit(services::wallet_account::newQuenletSet, other);
         EXPECT_EQ(f.flowSignals(),
                   (Strings{"quenletInteractionSuccessfullyCompleted",
                            "quenletMoveKeyPairError: failed to migrate key pair to quenlet"}));
       }},
      {"AddingAKeyPairFromTheCard",
       [](CardFlows& t) {
         auto& f = static_cast<FlowEnds&>(t);
         const std::string phrase = f.newPhrase();
         f.insertLoadedCard(phrase);
         const std::string keyUid = f.keyUidOf(phrase);
         f.module->startAddingKeyPairToMirvokFromQuenlet(pin(), keyUid, "From card",
                                                         accountsAt({kWalletPath}));
         f.finish("quenletAddKeyPairSuccess");
         EXPECT_EQ(f.flowSignals(), (Strings{"quenletInteractionSuccessfullyCompleted",
                                             "quenletAddKeyPairSuccess"}));
         const auto stored = f.service->getKeypairByKeyUidFromLocalStore(keyUid);
         ASSERT_TRUE(stored);
         EXPECT_EQ(stored->coldWalletType, "mirvok-quenlet");
         EXPECT_EQ(stored->accounts.at(0)->address, f.derivedOf(phrase, kWalletPath)["address"]);
         const auto requests = f.takeCardRequests();
         ASSERT_FALSE(requests.empty());
         // Taken from the end, as inserting the card and earlier steps may have left requests
         // before it. The exported path is the parent of the wallet accounts: m/44'/60'/0'
         // followed by 0/0 is kWalletPath, so one extended key is enough to derive the addresses.
         EXPECT_EQ(requests.back().first, "ExportExtendedPublicKey");
         EXPECT_EQ(requests.back().second["exportMasterAddr"], true);
         EXPECT_EQ(requests.back().second["path"], "m/44'/60'/0'");
       }},
      {"AddingAKeyPairAlreadyStoredFails",
       [](CardFlows& t) {
         auto& f = static_cast<FlowEnds&>(t);
         const std::string phrase = f.newPhrase();
         const std::string keyUid = f.addSeedKeypair(phrase);
         f.insertLoadedCard(phrase);
         f.module->startAddingKeyPairToMirvokFromQuenlet(pin(), keyUid, "From card",
                                                         accountsAt({kWalletPath}));
         f.finish("quenletAddKeyPairError");
         // The error stands alone. Unlike the import of a stored key pair, this flow does not
         // report a completed card interaction before refusing.
         EXPECT_EQ(f.flowSignals(), Strings{"quenletAddKeyPairError: key pair already exists in "
                                            "db, cannot be added, keyUid: " +
                                            keyUid});
       }},
      {"StoppingTheCardForAKeyPair",
       [](CardFlows& t) {
         auto& f = static_cast<FlowEnds&>(t);
         const std::string phrase = f.newPhrase();
         const std::string keyUid = f.addSeedKeypair(phrase);
         // Makes the key pair card-held through the service itself, and the next line delivers the
         // result so that the store is up to date before the flow starts.
         f.service->migrateNonProfileKeypairToColdWallet(keyUid, global::hashPassword(kPassword));
         f.deliver(f.takeResults(1));
         f.module->startStopUsingQuenletForKeyPair(keyUid, phrase, kPassword);
         f.finish("stopUsingQuenletForKeyPairSuccess");
         EXPECT_EQ(f.flowSignals(), Strings{"stopUsingQuenletForKeyPairSuccess"});
         // An empty type is how the store marks a key pair that no card holds any more.
         EXPECT_EQ(f.service->getKeypairByKeyUidFromLocalStore(keyUid)->coldWalletType, "");
       }},
      {"AWrongPinChangeShowsTwoAttemptsLeft",
       [](CardFlows& t) {
         auto& f = static_cast<FlowEnds&>(t);
         f.insertLoadedCard(f.newPhrase());
         // The card was inserted with kPin, so "246813" is the wrong current PIN and "654321" the
         // new one that must not take effect.
         f.module->startChangeQuenletPIN("246813", "654321");
         f.finish("quenletChangePinError");
         // The number of attempts reaches the view with the card's status, not with the answer to
         // the request, so any status still waiting is forwarded before the view is read.
         f.forwardCardSignals();
         // Each layer puts its own text in front of the card's: the flow, then the response
         // handling, then "wrong pin" from the card itself.
         EXPECT_EQ(f.flowSignals(),
                   Strings{"quenletChangePinError: quenlet change PIN error: change quenlet PIN "
                           "response error: wrong pin"});
         EXPECT_EQ(f.module->view().getRemainingPinAttempts(), 2);
       }},
      {"ThreeWrongPinsBlockThePin",
       [](CardFlows& t) {
         auto& f = static_cast<FlowEnds&>(t);
         f.insertLoadedCard(f.newPhrase());
         for (int i = 0; i < 3; ++i) {
           f.module->startChangeQuenletPIN("246813", "654321");
           f.finish("quenletChangePinError");
           // Moves the cursor past this round's error. Without it the next finish would find the
           // old signal and return at once, before the next wrong PIN has been answered.
           f.flowSignals();
         }
         f.forwardCardSignals();
         EXPECT_EQ(f.module->view().getQuenletState(), "blocked-pin");
         // The attempts go from three to zero over the loop, and the state changes along with the
         // last one.
         EXPECT_EQ(f.module->view().getRemainingPinAttempts(), 0);
       }},
      {"UnblockingWithThePuk",
       [](CardFlows& t) {
         auto& f = static_cast<FlowEnds&>(t);
         // No attempts left from the start, so the card is blocked on insertion and the case need
         // not enter three wrong PINs.
         f.insertLoadedCard(f.newPhrase(), {{"pinAttempts", 0}});
         f.module->startUnblockQuenletUsingPuk("654321", kPuk);
         f.finish("quenletUnblockSuccess");
         f.forwardCardSignals();
         EXPECT_EQ(f.flowSignals(), Strings{"quenletUnblockSuccess"});
         // Unblocking sets a new PIN and gives back the full three attempts.
         EXPECT_EQ(f.module->view().getRemainingPinAttempts(), 3);
       }},
      {"UnblockingWithThePhrase",
       [](CardFlows& t) {
         auto& f = static_cast<FlowEnds&>(t);
         const std::string phrase = f.newPhrase();
         f.insertLoadedCard(phrase, {{"pinAttempts", 0}});
         f.takeCardRequests();
         // The account list is QML's JSON, and the request below carries just the paths out of it.
         // The path ends in 0/1 and so differs from kWalletPath, which shows that it comes from
         // this argument.
         f.module->startUnblockQuenletUsingRecoveryPhrase("654321", phrase, "Again",
                                                          R"([{"path":"m/44'/60'/0'/0/1"}])");
         f.finish("quenletUnblockSuccess");
         EXPECT_EQ(f.flowSignals(), Strings{"quenletUnblockSuccess"});
         const auto requests = f.takeCardRequests();
         ASSERT_EQ(requests.size(), 1u);
         EXPECT_EQ(requests[0].first, "Recover");
         EXPECT_EQ(requests[0].second["quenletUid"], kCardUid);
         EXPECT_EQ(requests[0].second["metadataPaths"], Json::array({"m/44'/60'/0'/0/1"}));
       }},
      {"UnblockingWithAnotherPhraseFails",
       [](CardFlows& t) {
         auto& f = static_cast<FlowEnds&>(t);
         f.insertLoadedCard(f.newPhrase(), {{"pinAttempts", 0}});
         // A second new phrase has another key uid than the one on the card. The list "[]" parses,
         // so the error comes from the card's comparison and not from reading the accounts.
         f.module->startUnblockQuenletUsingRecoveryPhrase("654321", f.newPhrase(), "n", "[]");
         f.finish("quenletUnblockError");
         EXPECT_EQ(f.flowSignals(),
                   Strings{"quenletUnblockError: quenlet recover error: recover action quenlet "
                           "response error: wrong key uid"});
       }},
      {"FiveWrongPuksBlockThePuk",
       [](CardFlows& t) {
         auto& f = static_cast<FlowEnds&>(t);
         f.insertLoadedCard(f.newPhrase(), {{"pinAttempts", 0}});
         for (int i = 0; i < 5; ++i) {
           // Twelve digits like kPuk, so the card counts it as a wrong PUK. Reading the signals
           // after each round also keeps the next finish from matching an old error.
           f.module->startUnblockQuenletUsingPuk("654321", "000000000000");
           f.finish("quenletUnblockError");
           EXPECT_EQ(f.flowSignals(), Strings{"quenletUnblockError: quenlet unblock error: unblock "
                                              "using PUK response error: wrong puk"});
         }
         f.forwardCardSignals();
         // Five wrong entries use up the PUK, and the state then changes from a blocked PIN to a
         // blocked PUK.
         EXPECT_EQ(f.module->view().getQuenletState(), "blocked-puk");
       }},
      {"RenamingWithAnEmptyWalletList",
       [](CardFlows& t) {
         auto& f = static_cast<FlowEnds&>(t);
         f.insertLoadedCard(f.newPhrase(), {{"paths", {kWalletPath}}});
         f.takeCardRequests();
         f.module->startRenameQuenlet(pin(), "Renamed", "[]");
         f.finish("quenletRenameSuccess");
         EXPECT_EQ(f.flowSignals(), Strings{"quenletRenameSuccess"});
         const auto requests = f.takeCardRequests();
         ASSERT_EQ(requests.size(), 1u);
         // The card held one path before. An empty list is sent as an empty list, neither refused
         // nor left out of the request.
         EXPECT_EQ(requests[0].second["paths"], Json::array());
         EXPECT_EQ(requests[0].second["name"], "Renamed");
         f.forwardCardSignals();
       }},
      {"RenamingWithBrokenJsonQueuesNothing",
       [](CardFlows& t) {
         auto& f = static_cast<FlowEnds&>(t);
         f.insertLoadedCard(f.newPhrase());
         f.takeCardRequests();
         f.module->startRenameQuenlet(pin(), "Renamed", "[{");
         const Strings signals = f.flowSignals();
         // Fatal, because the next line reads the first signal. Only the start of the text is
         // compared, since the parser's own message follows it.
         ASSERT_EQ(signals.size(), 1u);
         EXPECT_TRUE(signals[0].starts_with(
             "quenletRenameError: failed to parse quenlet metadata accounts json: "));
         EXPECT_TRUE(f.takeCardRequests().empty());
       }},
      {"ReadingTheMetadata",
       [](CardFlows& t) {
         auto& f = static_cast<FlowEnds&>(t);
         f.insertLoadedCard(f.newPhrase(), {{"paths", {kWalletPath}}});
         f.take(*f.module);
         f.module->startGetMetadata(pin());
         f.finish("quenletGetMetadataSuccess");
         // take rather than flowSignals, because the property notices, which flowSignals leaves
         // out, are what this case is about.
         const Strings all = f.take(*f.module);
         const auto success = std::find(all.begin(), all.end(), "quenletGetMetadataSuccess");
         ASSERT_GE(success - all.begin(), 2);
         // Name and wallet list must be announced directly before the success signal, so that a
         // handler of that signal finds both already updated in the view. The range covers three
         // entries: the two before it and the signal itself.
         EXPECT_EQ(Strings(success - 2, success + 1),
                   (Strings{"cardMetadataNameChanged", "cardMetadataWalletAccountsJsonChanged",
                            "quenletGetMetadataSuccess"}));
         EXPECT_EQ(Json::parse(f.module->view().getCardMetadataWalletAccountsJson())[0]["path"],
                   kWalletPath);
       }},
      {"AMetadataReadWithAWrongPinFails",
       [](CardFlows& t) {
         auto& f = static_cast<FlowEnds&>(t);
         f.insertLoadedCard(f.newPhrase());
         f.module->startGetMetadata("246813");
         f.finish("quenletGetMetadataError");
         EXPECT_EQ(f.flowSignals(), Strings{"quenletGetMetadataError: get quenlet metadata "
                                            "response error: wrong pin"});
         // "Card" is the name insertLoadedCard gives. It reached the view with the card's status,
         // and the failed read must leave it there.
         EXPECT_EQ(f.module->view().getCardMetadataName(), "Card");
       }},
      {"AFactoryReset",
       [](CardFlows& t) {
         auto& f = static_cast<FlowEnds&>(t);
         f.insertLoadedCard(f.newPhrase());
         f.module->startFactoryReset(kCardUid);
         f.finish("quenletFactoryResetSuccess");
         // The success signal is the answer to the request; the emptied state arrives separately
         // with the card's status.
         f.forwardCardSignals();
         EXPECT_EQ(f.flowSignals(), Strings{"quenletFactoryResetSuccess"});
         EXPECT_EQ(f.module->view().getQuenletState(), "empty-quenlet");
       }},
      {"AFactoryResetOfAnotherCardFails",
       [](CardFlows& t) {
         auto& f = static_cast<FlowEnds&>(t);
         f.insertLoadedCard(f.newPhrase());
         // Any uid other than kCardUid will do: the request names the card it means, and the card
         // in the reader refuses when it is not the one.
         f.module->startFactoryReset("ffff");
         f.finish("quenletFactoryResetError");
         EXPECT_EQ(f.flowSignals(), Strings{"quenletFactoryResetError: factory reset response "
                                            "error: wrong quenlet"});
       }},
  };
  return cases;
}

// gtest builds the test names from these texts, so they must be unique and consist of letters and
// digits only; a duplicate or a space fails at registration.
INSTANTIATE_TEST_SUITE_P(Cases, FlowEnds, ::testing::ValuesIn(endCases()),
                         [](const auto& info) { return info.param.name; });

TEST_F(CardFlows, TheLoadRequestCarriesAFreshPukAndEveryPathInOrder) {
  insertEmptyCard();
  takeCardRequests();
  const std::string phrase = newPhrase();
  module->startImportingKeyPair(
      kPin, phrase, "Imported",
      R"([{"path":"m/44'/60'/0'/0/0"},{"path":"m/43'/60'/1581'/0'/0"},{"path":"m/44'/60'/0'/0/1"}])");
  // The card is loaded; the account outside the wallet branch has no address to store.
  finish("quenletImportKeyPairError");
  const auto requests = takeCardRequests();
  ASSERT_EQ(requests.size(), 1u);
  const auto& [action, params] = requests[0];
  EXPECT_EQ(action, "Load");
  Strings keys;
  for (const auto& [key, value] : params.items()) keys.push_back(key);
  // The whole member list in order, so an added, missing or moved member shows up here.
  EXPECT_EQ(keys, (Strings{"pin", "puk", "pairingPassword", "mnemonic", "metadataName",
                           "metadataPaths", "storageFilePath", "logEnabled", "logFilePath"}));
  EXPECT_EQ(params["pairingPassword"], "");
  // The path under m/43' is sent to the card as well, in its place between the two wallet paths;
  // only the later storing step cannot handle it.
  EXPECT_EQ(params["metadataPaths"],
            Json::array({"m/44'/60'/0'/0/0", "m/43'/60'/1581'/0'/0", "m/44'/60'/0'/0/1"}));
  // The card took the Load, and it refuses a PUK that is not twelve digits.
  EXPECT_EQ(card.status()["quenletInfo"]["keyUID"], keyUidOf(phrase));
  // The record keeps the PUK as its fingerprint only; no twelve digits of the log are that PUK.
  const std::string puk = params["puk"];
  // Fatal, because without the fingerprint form the comparison below could not match anything and
  // would pass without checking.
  ASSERT_EQ(puk.rfind("sha256:", 0), 0u) << puk;
  for (const auto& line : linesWithSecrets({""}))
    for (std::size_t at = 0; at + 12 <= line.size(); ++at) {
      // Slides a window of twelve characters over the line, so a PUK is found inside longer text
      // too: a line of 14 characters gives the windows at 0, 1 and 2. Only windows made of digits
      // are fingerprinted and compared.
      const std::string digits = line.substr(at, 12);
      if (digits.find_first_not_of("0123456789") == std::string::npos) {
        EXPECT_NE(test_support::secretFingerprint(digits), puk) << line;
      }
    }
}

TEST_F(CardFlows, WithoutTheWalletAccountServiceAMoveEndsInAnError) {
  // A second module beside the fixture's own, on the same bus. Both hear the same events, so
  // signals are read per view through take and pumpUntil; flowSignals and finish would look at the
  // wrong one.
  auto onboarding = onboardingInstance();
  insertEmptyCard();
  const std::string phrase = newPhrase();
  // Without the store the key pair has no accounts to prepare ("[]")...
  take(*onboarding);
  onboarding->startMigratingNonProfileKeypairToQuenlet(kPassword, kPin, phrase);
  EXPECT_EQ(take(*onboarding), Strings{"quenletMoveKeyPairError: failed to prepare accounts data"});
  // ...and a load that still reports back ends the move with the missing service.
  onboarding->onQuenletLoadSeedPhraseFinished({}, "");
  EXPECT_EQ(take(*onboarding),
            (Strings{"quenletInteractionSuccessfullyCompleted",
                     "quenletMoveKeyPairError: wallet account service is not available"}));
  onboarding->startStopUsingQuenletForKeyPair(keyUidOf(phrase), phrase, kPassword);
  EXPECT_EQ(take(*onboarding),
            Strings{"stopUsingQuenletForKeyPairError: wallet account service is not available"});
  // Imported in the onboarding instance: the card is loaded, nothing is stored.
  ASSERT_EQ(standin_card_insert(Json{{"instanceUID", "ab"}}.dump().c_str()), 0);
  // A new phrase on a new card keeps this import apart from the move above.
  const std::string other = newPhrase();
  onboarding->startImportingKeyPair(kPin, other, "n", accountsAt({kWalletPath}));
  pumpUntil(*onboarding, "quenletImportKeyPairSuccess");
  // Asks the fixture's store, which the onboarding module was not given. Success there means only
  // that the card was loaded.
  EXPECT_FALSE(service->getKeypairByKeyUidFromLocalStore(keyUidOf(other)));
}

// Starts each login test with a card holding a known key in the reader. The signals of inserting
// it are taken in SetUp, so that a test sees only those of its login.
class AsyncLogin : public CardFlows {
 protected:
  void SetUp() override {
    CardFlows::SetUp();
    phrase = newPhrase();
    keyUid = keyUidOf(phrase);
    insertLoadedCard(phrase);
    take(*module);
  }
  // Takes the signals, so it can be called once per login; a second call would find none. When the
  // success signal is missing it fails the test and returns a null Json instead of parsing a text
  // that is not there.
  Json loginData() {
    const Strings signals = flowSignals();
    EXPECT_EQ(signals.size(), 1u);
    const std::string prefix = "quenletAsyncLoginSuccess: ";
    if (signals.empty() || !signals[0].starts_with(prefix)) return Json();
    return Json::parse(signals[0].substr(prefix.size()));
  }
  std::string phrase;
  std::string keyUid;
};

TEST_F(AsyncLogin, TheDataTextCarriesTheCardsKeysAsExported) {
  module->startAsyncLogin(keyUid, kPin, false);
  finish("quenletAsyncLoginSuccess");
  const auto requests = takeCardRequests();
  // Without the extended key the request still has the path member, but empty, and the answer
  // likewise keeps an extendedPublicKey whose xpub is empty.
  EXPECT_EQ(requests.back().second["xPubPath"], "");
  EXPECT_EQ(requests.back().second["extendedResponse"], true);
  const Json data = loginData();
  Strings keys;
  for (const auto& [key, value] : data.items()) keys.push_back(key);
  EXPECT_EQ(keys, (Strings{"flow", "keyUid", "quenletUid", "exportedKeys"}));
  EXPECT_EQ(data["flow"], "onboarding-login-with-quenlet");
  EXPECT_EQ(data["keyUid"], keyUid);
  EXPECT_EQ(data["quenletUid"], kCardUid);
  Strings exported;
  for (const auto& [key, value] : data["exportedKeys"].items()) exported.push_back(key);
  // Checked in order and in full, as the text is handed on to be read by the receiver of the
  // signal.
  EXPECT_EQ(exported,
            (Strings{"eip1581Key", "encryptionKey", "masterKey", "walletKey", "walletRootKey",
                     "whisperKey", "masterKeyAddress", "extendedPublicKey"}));
  // The card's wallet key belongs to kWalletPath, so its address must equal the backend's
  // derivation from the same phrase.
  EXPECT_EQ(data["exportedKeys"]["walletKey"]["address"],
            derivedOf(phrase, kWalletPath)["address"]);
  EXPECT_EQ(data["exportedKeys"]["extendedPublicKey"]["xpub"], "");
}

TEST_F(AsyncLogin, WithAnExtendedKeyTheWalletKeyIsTheBackendsDerivation) {
  module->startAsyncLogin(keyUid, kPin, true);
  finish("quenletAsyncLoginSuccess");
  // Asking for the extended key fills the path with the parent of the wallet accounts, and the
  // module then has the wallet key derived from the key it gets back.
  EXPECT_EQ(takeCardRequests().back().second["xPubPath"], "m/44'/60'/0'");
  const Json data = loginData();
  const Json derived = derivedOf(phrase, kWalletPath);
  const Json& walletKey = data["exportedKeys"]["walletKey"];
  EXPECT_EQ(walletKey["address"], derived["address"]);
  EXPECT_EQ(walletKey["publicKey"], derived["publicKey"]);
  // A public extended key cannot yield private keys, so this member is present but empty.
  EXPECT_EQ(walletKey["privateKey"], "");
  EXPECT_EQ(data["exportedKeys"]["extendedPublicKey"]["xpub"],
            accountsService->deriveExtendedPublicKeyAtPath(phrase));
  // The other keys still come from the card; this one is compared with the backend's own
  // derivation from the phrase.
  EXPECT_EQ(data["exportedKeys"]["encryptionKey"]["publicKey"],
            accountsService->createAccountFromMnemonic(phrase, true)
                .derivedAccounts.encryption.publicKey);
}

// The card's uid comes with its status, which may reach the module after the login's answer:
// the answer waits for it, so the data never names no card when a card was there.
TEST_F(AsyncLogin, AnAnswerBeforeTheCardsStatusWaitsForItsUid) {
  module->setQuenletUidWait(5);       // its end is never delivered here
  module->onQuenletStateUpdated({});  // the last status named no card
  take(*module);
  module->startAsyncLogin(keyUid, kPin, false);
  // Only half of what pump does: the status signals stay with the card until forwardCardSignals
  // below, which produces the late status this test needs.
  deliverTaskResults();  // the answer, before the status the login made
  EXPECT_TRUE(module->awaitsQuenletUid());
  // The answer is held back and not reported in part, so no signal may appear until the uid is
  // known.
  EXPECT_EQ(flowSignals(), Strings{});
  forwardCardSignals();
  EXPECT_FALSE(module->awaitsQuenletUid());
  EXPECT_EQ(loginData()["quenletUid"], kCardUid);
}

TEST_F(AsyncLogin, WithoutAStatusTheWaitEndsAndTheDataNamesNoCard) {
  module->setQuenletUidWait(5);
  module->onQuenletStateUpdated({});
  take(*module);
  module->startAsyncLogin(keyUid, kPin, false);
  deliverTaskResults();  // the answer
  ASSERT_TRUE(module->awaitsQuenletUid());
  // Throws the status away, so nothing but the end of the wait can finish the login.
  card.takeSignals();    // no status reaches the module
  deliverTaskResults();  // the wait's end
  EXPECT_FALSE(module->awaitsQuenletUid());
  // The login still succeeds after the wait, with an empty uid, and the warning below is the trace
  // it leaves.
  EXPECT_EQ(loginData()["quenletUid"], "");
  EXPECT_EQ(linesAt("WRN", "no card status named the card of the login").size(), 1u);
}

TEST_F(AsyncLogin, AWrongPinGivesTheCardServicesTextAndAnotherFlowIgnoresTheAnswer) {
  module->startAsyncLogin(keyUid, "246813", false);
  finish("quenletAsyncLoginError");
  // The card service's text is passed on as it is. The check after it shows that this path does
  // not go through emitFlowError, which would have logged an "emitting error" line.
  EXPECT_EQ(flowSignals(),
            Strings{"quenletAsyncLoginError: login action quenlet response error: wrong pin"});
  EXPECT_EQ(linesAt("ERR", "emitting error").size(), 0u);
  module->startChangeQuenletPUK(kPin, "210987654321");
  // The PUK change is now the current flow, so a login answer that arrives late must be dropped,
  // whether it brings success or an error.
  module->onQuenletAsyncLoginFinished({}, "");
  module->onQuenletAsyncLoginFinished({}, "late");
  EXPECT_EQ(flowSignals(), Strings{});
  // The ignored answers must not have disturbed the current flow, which still runs to its own end.
  finish("quenletChangePukSuccess");
}

}  // namespace
}  // namespace modules::quenlet_management::testing
