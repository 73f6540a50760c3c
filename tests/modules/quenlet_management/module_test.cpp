// The card-management view's declarations, how it mirrors the card, the key pair model and item,
// the onboarding instance's defaults and the module's subscriptions.
#include <gtest/gtest.h>

#include <functional>

#include "card_module_fixture.h"
#include "services/quenlet_v2/dto/quenlet_dto.h"

namespace modules::quenlet_management::testing {
namespace {

using services::testing::fake;

// "name(parameter, ...)" for a signal, "name(parameter, ...) -> metatype" for a slot.
Strings declared(const test_support::FakeMetaObject& meta, bool slots) {
  // Renders one kind of declaration in its declared order, so that a whole table can be compared
  // at once. The separator is added only once the text is non-empty: currentPin and newPin become
  // "currentPin, newPin", and an empty list gives "()".
  Strings out;
  auto params = [](const auto& list) {
    std::string text;
    for (const auto& p : list) text += (text.empty() ? "" : ", ") + p.name;
    return text;
  };
  if (!slots) {
    for (const auto& s : meta.signals) out.push_back(s.name + "(" + params(s.parameters) + ")");
  } else {
    for (const auto& s : meta.slots)
      out.push_back(s.name + "(" + params(s.parameters) + ") -> " +
                    std::to_string(s.returnMetaType));
  }
  return out;
}

class CardModule : public CardModuleTest {};

TEST_F(CardModule, TheViewDeclaresItsSignalsSlotsAndPropertiesInOrder) {
  auto module = mainInstance();
  const auto meta = fake().metaObjectOf(module->view().vptr());
  ASSERT_TRUE(meta);
  EXPECT_EQ(meta->className, "View");
  // Compared as a vector, so position counts as well as spelling: a signal added in the middle or
  // moved fails the test just as a renamed one does.
  const Strings signalTable = {
      "quenletInteractionSuccessfullyCompleted()",
      "quenletGetMetadataSuccess()",
      "quenletGetMetadataError(error)",
      "quenletFactoryResetSuccess()",
      "quenletFactoryResetError(error)",
      "quenletImportKeyPairSuccess()",
      "quenletImportKeyPairError(error)",
      "quenletMoveKeyPairSuccess()",
      "quenletMoveKeyPairError(error)",
      "quenletMoveProfileKeyPairSuccess()",
      "quenletMoveProfileKeyPairError(error)",
      "quenletAddKeyPairSuccess()",
      "quenletAddKeyPairError(error)",
      "stopUsingQuenletForKeyPairSuccess()",
      "stopUsingQuenletForKeyPairError(error)",
      "stopUsingQuenletForProfileKeyPairSuccess()",
      "stopUsingQuenletForProfileKeyPairError(error)",
      "quenletChangePinSuccess()",
      "quenletChangePinError(error)",
      "quenletChangePukSuccess()",
      "quenletChangePukError(error)",
      "quenletRenameSuccess()",
      "quenletRenameError(error)",
      "quenletUnblockSuccess()",
      "quenletUnblockError(error)",
      "quenletAsyncLoginSuccess(dataJson)",
      "quenletAsyncLoginError(error)",
      "keyPairModelChanged()",
      "notifyKeyPairItemChanged()",
      "quenletStateChanged()",
      "quenletStatusAvailableChanged()",
      "remainingPinAttemptsChanged()",
      "remainingPukAttemptsChanged()",
      "availableSlotsChanged()",
      "quenletUidChanged()",
      "keyUidChanged()",
      "cardMetadataNameChanged()",
      "cardMetadataWalletAccountsJsonChanged()",
  };
  EXPECT_EQ(declared(*meta, false), signalTable);
  // Signal parameters are left out of the table by type, so this loop holds them to meta-type 10,
  // string. The key UIDs, errors and JSON data all travel as text.
  for (const auto& s : meta->signals)
    for (const auto& p : s.parameters) EXPECT_EQ(p.metaType, 10) << s.name;
  // Return meta-types: 43 none, 41 QVariant, 10 string, 1 bool, 2 int.
  const Strings slotTable = {
      "stopQuenletAction() -> 43",
      "startGetMetadata(pin) -> 43",
      "startFactoryReset(quenletUid) -> 43",
      "startChangeQuenletPIN(currentPin, newPin) -> 43",
      "startChangeQuenletPUK(currentPin, newPuk) -> 43",
      "startRenameQuenlet(currentPin, newName, metadataAccountsJson) -> 43",
      "startUnblockQuenletUsingPuk(newPin, puk) -> 43",
      "startUnblockQuenletUsingRecoveryPhrase(newPin, seedPhrase, metadataName, "
      "metadataAccountsJson) -> 43",
      "startAsyncLogin(keyUid, pin, generateXPub) -> 43",
      "getKeyPairModel() -> 41",
      "populateKeyPairModel() -> 43",
      "getKeyUidForSeedPhrase(seedPhrase) -> 10",
      "isKnownKeyUid(keyUid) -> 1",
      "isKeypairMigratedToColdWallet(keyUid) -> 1",
      "getKeyPairNameForKeyUid(keyUid) -> 10",
      "getKeyPairAccountPathsJsonForKeyUid(keyUid) -> 10",
      "startImportingKeyPair(pin, seedPhrase, metadataName, metadataAccounts) -> 43",
      "generateMnemonic() -> 10",
      "startMigratingNonProfileKeypairToQuenlet(password, pin, seedPhrase) -> 43",
      "isMnemonicBackedUp() -> 1",
      "getMnemonic() -> 10",
      "startMigratingProfileKeypairToQuenlet(password, pin, seedPhrase) -> 43",
      "startAddingKeyPairToMirvokFromQuenlet(pin, keyUid, metadataName, metadataAccounts) -> 43",
      "startStopUsingQuenletForKeyPair(keyUid, seedPhrase, newPassword) -> 43",
      "startStopUsingQuenletForProfileKeyPair(seedPhrase, newPassword) -> 43",
      "remainingKeypairCapacity() -> 2",
      "remainingAccountCapacity() -> 2",
      "getKeyPairItem() -> 41",
      "resolveKeyPairItemForKeyUid(keyUid) -> 43",
      "getQuenletState() -> 10",
      "getQuenletStatusAvailable() -> 1",
      "getRemainingPinAttempts() -> 2",
      "getRemainingPukAttempts() -> 2",
      "getAvailableSlots() -> 2",
      "getQuenletUid() -> 10",
      "getKeyUid() -> 10",
      "getCardMetadataName() -> 10",
      "getCardMetadataWalletAccountsJson() -> 10",
  };
  EXPECT_EQ(declared(*meta, true), slotTable);
  // Each entry reads "name metatype readSlot notifySignal", with " writable" added when there is a
  // write slot. No expected entry has that ending, so a property that gains a setter fails here.
  Strings properties;
  for (const auto& p : meta->properties)
    properties.push_back(p.name + " " + std::to_string(p.metaType) + " " + p.readSlot + " " +
                         p.notifySignal + (p.writeSlot.empty() ? "" : " writable"));
  EXPECT_EQ(
      properties,
      (Strings{"keyPairModel 41 getKeyPairModel keyPairModelChanged",
               "keyPairItem 41 getKeyPairItem notifyKeyPairItemChanged",
               "quenletState 10 getQuenletState quenletStateChanged",
               "quenletStatusAvailable 1 getQuenletStatusAvailable "
               "quenletStatusAvailableChanged",
               "remainingPinAttempts 2 getRemainingPinAttempts remainingPinAttemptsChanged",
               "remainingPukAttempts 2 getRemainingPukAttempts remainingPukAttemptsChanged",
               "availableSlots 2 getAvailableSlots availableSlotsChanged",
               "quenletUid 10 getQuenletUid quenletUidChanged", "keyUid 10 getKeyUid keyUidChanged",
               "cardMetadataName 10 getCardMetadataName cardMetadataNameChanged",
               "cardMetadataWalletAccountsJson 10 getCardMetadataWalletAccountsJson "
               "cardMetadataWalletAccountsJsonChanged"}));
}

TEST_F(CardModule, ACardEventIsMirroredAndARepeatEmitsOnlyTheAlwaysSignals) {
  auto module = mainInstance();
  // Before a card is seen the wallet accounts are an empty JSON array and not an empty string, so
  // a reader can parse the property at any time. The state, by contrast, starts as "".
  EXPECT_EQ(module->view().getCardMetadataWalletAccountsJson(), "[]");
  EXPECT_EQ(module->view().getQuenletState(), "");
  const std::string phrase = newPhrase();
  insertLoadedCard(phrase, {{"paths", {"m/44'/60'/0'/0/0"}}});
  // take returns the signals emitted since the last take and empties the record. The exact list
  // expected after the repeated event depends on this call having consumed the first batch.
  const Strings first = take(*module);
  EXPECT_NE(std::find(first.begin(), first.end(), "quenletStateChanged"), first.end());
  const View& view = module->view();
  EXPECT_EQ(view.getQuenletState(), "ready");
  EXPECT_TRUE(view.getQuenletStatusAvailable());
  EXPECT_EQ(view.getRemainingPinAttempts(), 3);
  EXPECT_EQ(view.getRemainingPukAttempts(), 5);
  EXPECT_EQ(view.getQuenletUid(), kCardUid);
  EXPECT_EQ(view.getKeyUid(), keyUidOf(phrase));
  EXPECT_EQ(view.getCardMetadataName(), "Card");
  const Json wallets = Json::parse(view.getCardMetadataWalletAccountsJson());
  ASSERT_EQ(wallets.size(), 1u);
  // Collects the member names in the order they are iterated. "path" before "address" is not
  // alphabetical, so the expected list also fixes the order in which the members are written.
  Strings members;
  for (const auto& [key, value] : wallets[0].items()) members.push_back(key);
  EXPECT_EQ(members, (Strings{"path", "address", "publicKey"}));
  // The card's wallet is the backend's account of the phrase at that path.
  const Json derived = derivedOf(phrase, "m/44'/60'/0'/0/0");
  EXPECT_EQ(wallets[0]["address"], derived["address"]);
  EXPECT_EQ(wallets[0]["publicKey"], derived["publicKey"]);
  // None of the three values contains a space, so finding none shows that the JSON is written in
  // compact form.
  EXPECT_EQ(view.getCardMetadataWalletAccountsJson().find(' '), std::string::npos);

  // Builds an event from the card's present status and hands it straight to the module. Nothing
  // has changed since the first event, so state, availability, attempts and slots must stay
  // silent, while the key UID, card UID and the two metadata signals fire again.
  const auto event = services::quenlet_v2::toQuenletEvent(
      core::json::JsonNode::parse(test_support::CardSession::status().dump()));
  module->onQuenletStateUpdated(event);
  EXPECT_EQ(take(*module), (Strings{"keyUidChanged", "quenletUidChanged", "cardMetadataNameChanged",
                                    "cardMetadataWalletAccountsJsonChanged"}));
  standin_card_remove();
  // The same card UID comes back without keys or metadata. The view must drop the wallets of the
  // earlier card contents and return to "[]", even though the UID alone gives no sign of a change.
  ASSERT_EQ(standin_card_insert(Json{{"instanceUID", kCardUid}}.dump().c_str()), 0);
  forwardCardSignals();
  EXPECT_EQ(module->view().getCardMetadataWalletAccountsJson(), "[]");
  EXPECT_EQ(module->view().getQuenletState(), "empty-quenlet");
}

TEST_F(CardModule, TheKeyPairModelComesWithTheFirstPopulateAndStays) {
  auto module = mainInstance();
  View& view = module->view();
  // No model exists until the first populate: the pointer is null and the property's variant holds
  // the default value.
  EXPECT_EQ(view.keyPairModel(), nullptr);
  EXPECT_EQ(fake().variantValue(view.getKeyPairModel().vptr()), test_support::FakeValue{});
  const std::string seed = addSeedKeypair(newPhrase());
  module->populateKeyPairModel();
  EXPECT_EQ(take(*module), Strings{"keyPairModelChanged"});
  // Raw addresses are kept to prove identity later. A second populate has to refill this same
  // model and leave its variant alone, because a view bound to the old object would otherwise be
  // left with a stale one.
  const auto* model = view.keyPairModel().get();
  const auto* variant = view.getKeyPairModel().vptr();
  ASSERT_NE(model, nullptr);
  ASSERT_EQ(model->items().size(), 2u);  // the profile's and the seed key pair
  EXPECT_EQ(model->items()[1]->getKeyUid(), seed);
  // Nothing in the store has changed, yet the signal is emitted once more: populating notifies
  // without comparing contents.
  module->populateKeyPairModel();
  EXPECT_EQ(take(*module), Strings{"keyPairModelChanged"});
  EXPECT_EQ(view.keyPairModel().get(), model);
  EXPECT_EQ(view.getKeyPairModel().vptr(), variant);
}

TEST_F(CardModule, AnUnknownOrRemovedKeyUidResolvesToTheEmptyItemAndStillNotifies) {
  auto module = mainInstance();
  View& view = module->view();
  const std::string seed = addSeedKeypair(newPhrase(), "Mine");
  // Unlike the model, the item exists from the start. Its address and its variant are remembered
  // here and checked after a found, an unknown and a removed key pair, which must all be written
  // into this one object.
  const auto* bound = view.keyPairItem().get();
  const auto* variant = view.getKeyPairItem().vptr();
  view.resolveKeyPairItemForKeyUid(seed);
  EXPECT_EQ(view.keyPairItem()->getName(), "Mine");
  EXPECT_EQ(view.keyPairItem()->accounts().items().size(), 1u);
  // Discards the signal of the successful lookup, so that the next check sees only what the
  // unknown key UID causes.
  take(*module);
  view.resolveKeyPairItemForKeyUid("0xunknown");
  EXPECT_EQ(take(*module), Strings{"notifyKeyPairItemChanged"});
  EXPECT_EQ(view.keyPairItem()->getName(), "");
  // The empty item reports type -1, and its account list is emptied too, so nothing of "Mine"
  // remains visible.
  EXPECT_EQ(view.keyPairItem()->getPairType(), -1);
  EXPECT_EQ(view.keyPairItem()->accounts().items().size(), 0u);
  view.resolveKeyPairItemForKeyUid(seed);
  // Sets only the flag and leaves the key pair in the local store. Each lookup below must
  // therefore treat a flagged entry as absent, even though the store can still find it.
  service->getKeypairByKeyUidFromLocalStore(seed)->removed = true;
  // Drops the signal from resolving the key pair while it was still valid. Without this the
  // following list would hold two entries.
  take(*module);
  view.resolveKeyPairItemForKeyUid(seed);
  EXPECT_EQ(take(*module), Strings{"notifyKeyPairItemChanged"});
  EXPECT_EQ(view.keyPairItem()->getKeyUid(), "");
  EXPECT_FALSE(module->isKnownKeyUid(seed));
  EXPECT_EQ(module->getKeyPairAccountPathsJsonForKeyUid(seed), "[]");
  EXPECT_EQ(view.keyPairItem().get(), bound);
  EXPECT_EQ(view.getKeyPairItem().vptr(), variant);
}

TEST_F(CardModule, TheMainInstanceAnswersItsLookupsFromTheStore) {
  auto module = mainInstance();
  const std::string phrase = newPhrase();
  const std::string seed = addSeedKeypair(phrase, "Mine");
  EXPECT_EQ(module->getKeyUidForSeedPhrase(phrase), seed);
  // Text that is no valid phrase gives an empty key UID, so a caller has to check for "" before
  // using the result.
  EXPECT_EQ(module->getKeyUidForSeedPhrase("not a phrase"), "");
  EXPECT_TRUE(module->isKnownKeyUid(seed));
  EXPECT_FALSE(module->isKeypairMigratedToColdWallet(seed));
  EXPECT_EQ(module->getKeyPairNameForKeyUid(seed), "Mine");
  // The answer carries the account paths alone, without names or addresses: one account gives an
  // array with one single-member object.
  EXPECT_EQ(module->getKeyPairAccountPathsJsonForKeyUid(seed), R"([{"path":"m/44'/60'/0'/0/0"}])");
  EXPECT_GT(module->remainingKeypairCapacity(), 0);
  EXPECT_GT(module->remainingAccountCapacity(), 0);
  EXPECT_EQ(module->getMnemonic(), privacyService->getMnemonic());
  // An empty stored mnemonic is what counts as backed up, so the answer must follow the privacy
  // service whichever state it is in.
  EXPECT_EQ(module->isMnemonicBackedUp(), privacyService->getMnemonic().empty());
  const std::string generated = module->generateMnemonic();
  // Eleven spaces separate twelve words.
  EXPECT_EQ(std::count(generated.begin(), generated.end(), ' '), 11);
  // Takes the same key pair through three states: no cold wallet type gave false above, a type
  // gives true, and the removed flag turns the answer back to false although the type is still
  // set.
  service->getKeypairByKeyUidFromLocalStore(seed)->coldWalletType = "mirvok-quenlet";
  EXPECT_TRUE(module->isKeypairMigratedToColdWallet(seed));
  service->getKeypairByKeyUidFromLocalStore(seed)->removed = true;
  EXPECT_FALSE(module->isKeypairMigratedToColdWallet(seed));
}

TEST_F(CardModule, TheOnboardingInstanceAnswersDefaultsAndSaysWhichServiceIsMissing) {
  auto module = onboardingInstance();
  // This key pair really is in the store. The defaults below therefore come from the instance
  // having no wallet account service, not from an unknown key UID.
  const std::string seed = addSeedKeypair(newPhrase());
  // One row of the table: run makes the call and turns its result into text, so that bool, number
  // and string answers can share one comparison. missing is the service name expected in the log
  // line.
  struct Case {
    std::string call;
    std::function<std::string(Module&)> run;
    std::string answer;
    std::string missing;
  };
  auto text = [](bool value) { return std::string(value ? "true" : "false"); };
  // The defaults keep their usual shape, for example "[]" for the paths and "0" for a capacity.
  // isMnemonicBackedUp is the odd one: getMnemonic answers "", which would mean backed up in the
  // main instance, but without the service the answer is "false".
  const std::vector<Case> cases = {
      {"isKnownKeyUid", [&](Module& m) { return text(m.isKnownKeyUid(seed)); }, "false",
       "WalletAccountService"},
      {"isKeypairMigratedToColdWallet",
       [&](Module& m) { return text(m.isKeypairMigratedToColdWallet(seed)); }, "false",
       "WalletAccountService"},
      {"getKeyPairNameForKeyUid", [&](Module& m) { return m.getKeyPairNameForKeyUid(seed); }, "",
       "WalletAccountService"},
      {"getKeyPairAccountPathsJsonForKeyUid",
       [&](Module& m) { return m.getKeyPairAccountPathsJsonForKeyUid(seed); }, "[]",
       "WalletAccountService"},
      {"resolveKeyPairItemForKeyUid",
       [&](Module& m) {
         // The slot returns nothing, so the result is read back from the item, which must have
         // stayed empty.
         m.view().resolveKeyPairItemForKeyUid(seed);
         return m.view().keyPairItem()->getKeyUid();
       },
       "", "WalletAccountService"},
      {"remainingKeypairCapacity",
       [](Module& m) { return std::to_string(m.remainingKeypairCapacity()); }, "0",
       "WalletAccountService"},
      {"remainingAccountCapacity",
       [](Module& m) { return std::to_string(m.remainingAccountCapacity()); }, "0",
       "WalletAccountService"},
      {"populateKeyPairModel",
       [](Module& m) {
         // Even without the service, populating has to create a model. The next line dereferences
         // it, and an instance that left it null would crash here instead of answering "0".
         m.populateKeyPairModel();
         return std::to_string(m.view().keyPairModel()->items().size());
       },
       "0", "WalletAccountService"},
      {"getMnemonic", [](Module& m) { return m.getMnemonic(); }, "", "PrivacyService"},
      {"isMnemonicBackedUp", [&](Module& m) { return text(m.isMnemonicBackedUp()); }, "false",
       "PrivacyService"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    // Clears the lines of the previous case, so that the one line expected below belongs to this
    // call.
    clearConsole();
    EXPECT_EQ(c.run(*module), c.answer);
    const auto lines =
        linesAt("DBG", "service not set in shared quenlet_management module - call short-circuits");
    // Exactly one line is allowed, so a call must not report the missing service twice on its way
    // through the module and its controller.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("service=" + c.missing), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("quenlet-management-module-controller"), std::string::npos);
  }
}

// The events an instance subscribes to. The number 14 in the test below is the length of this
// list, so a subscription added to the module needs an entry here and a new count there.
const Strings kEvents = {"quenletStateUpdated",
                         "quenletGetQuenletMetadataFinished",
                         "quenletFactoryResetQuenletFinished",
                         "quenletLoadFinished",
                         "convertingProfileKeypair",
                         "quenletExportExtendedPublicKeysFinished",
                         "allQuenletsDeleted",
                         "newQuenletSet",
                         "quenletChangePinFinished",
                         "quenletChangePukFinished",
                         "quenletStoreQuenletMetadataFinished",
                         "quenletUnblockFinished",
                         "quenletRecoverFinished",
                         "quenletLoginFinished"};

TEST_F(CardModule, AnInstanceKeepsFourteenHandlersAndTakesThemAlong) {
  // Sums the handlers over the listed events only; a subscription to any other event would not
  // show up in this number.
  auto handlers = [&] {
    std::size_t count = 0;
    for (const auto& name : kEvents) count += bus->handlerCount(name);
    return count;
  };
  // The bus may already have subscribers of its own for these events, so the test compares against
  // this starting count and not against zero.
  const std::size_t before = handlers();
  auto module = onboardingInstance();
  EXPECT_EQ(handlers(), before + 14);
  Strings one;
  for (const auto& name : kEvents) one.push_back(std::to_string(bus->handlerCount(name)));
  // The first instance is released explicitly and then destroyed, while the second one below is
  // only destroyed. Both ways must bring the count back to its start, because a handler left
  // behind would outlive the module it calls.
  module->release();
  module.reset();
  EXPECT_EQ(handlers(), before);
  module = onboardingInstance();
  EXPECT_EQ(handlers(), before + 14);
  // The controller holds one connection id for each of its handlers, which is what lets it take
  // exactly its own ones off the bus.
  EXPECT_EQ(module->controller().connectionIds().size(), 14u);
  module.reset();
  EXPECT_EQ(handlers(), before);
}

TEST_F(CardModule, OfTwoInstancesOnlyTheOneRunningTheFlowReacts) {
  auto main = mainInstance();
  auto onboarding = onboardingInstance();
  // Both instances listen on the same bus and both mirror this card. Their signals are taken right
  // away so that only the PIN change is left to observe.
  insertLoadedCard(newPhrase());
  take(*main);
  take(*onboarding);
  // Only main starts a flow. The finished event reaches the handlers of both instances, and it is
  // the flow recorded in each that decides whether a signal follows.
  main->startChangeQuenletPIN(kPin, "654321");
  pumpUntil(*main, "quenletChangePinSuccess");
  EXPECT_EQ(takeFlowSignals(*main), Strings{"quenletChangePinSuccess"});
  EXPECT_EQ(takeFlowSignals(*onboarding), Strings{});
  // A card's load answers only a load flow: the other instance logs and stays silent.
  onboarding->onQuenletLoadSeedPhraseFinished({}, "");
  EXPECT_EQ(take(*onboarding), Strings{});
  EXPECT_EQ(linesAt("ERR", "invalid flow type").size(), 1u);
  // Main has a flow, but the wrong one: the PIN change is still recorded after its success. A load
  // result, even one with an error text, must then give no import error signal, only a log line
  // naming that flow.
  main->onQuenletLoadSeedPhraseFinished({}, "boom");
  EXPECT_EQ(take(*main), Strings{});
  EXPECT_EQ(linesAt("ERR", "flowType=ChangingQuenletPIN").size(), 1u);
}

}  // namespace
}  // namespace modules::quenlet_management::testing
