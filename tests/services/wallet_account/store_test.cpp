// The wallet account service's store: the records it keeps are the ones it was given, lookups in
// the order the wallet shows, removals and updates with their events, and every refusal one
// ERROR record that changes nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "wallet_account_fixture.h"

namespace services::wallet_account::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;
using Strings = std::vector<std::string>;

// Addresses are numbered under the keyUid, so "0xa" with one entry holds the account "0xa-0";
// tests look accounts up by that name.
KeypairPtr withOperability(const std::string& keyUid, const Strings& operability) {
  std::vector<WalletAccountPtr> accounts;
  for (std::size_t i = 0; i < operability.size(); ++i) {
    accounts.push_back(account(keyUid + "-" + std::to_string(i)));
    accounts.back()->operable = operability[i];
  }
  return keypair(keyUid, std::move(accounts));
}

Strings addresses(const std::vector<WalletAccountPtr>& accounts) {
  return addressesOf(accounts);
}

using WalletAccountStore = StoreTest;

// Pins what the service shows to Qt's meta-object system, then the state of a service that has
// been built but not initialised: empty lists, no balance cache and no events.
TEST_F(WalletAccountStore, TheQObjectFaceIsEightSlotsOfOneTextEachAndAnEmptyStore) {
  const auto meta = fake().metaObjectOf(service->vptr());
  ASSERT_TRUE(meta);
  EXPECT_EQ(meta->className, "Service");
  EXPECT_TRUE(meta->signals.empty());
  EXPECT_TRUE(meta->properties.empty());
  Strings slots;
  Strings parameters;
  for (const auto& slot : meta->slots) {
    slots.push_back(slot.name);
    // Stops the test on a slot without exactly one parameter, since parameters[0] is read right
    // after.
    ASSERT_EQ(slot.parameters.size(), 1u) << slot.name;
    parameters.push_back(slot.parameters[0].name);
    EXPECT_EQ(slot.parameters[0].metaType, 10) << "QString";
    EXPECT_EQ(slot.returnMetaType, 43) << "void";
  }
  // Names and order are both compared. The parameter list below runs in step with this one: the
  // first slot, onAllTokensBuilt, takes "response" and the second, onDerivedAddressesFetched,
  // takes "jsonString".
  EXPECT_EQ(slots, (Strings{"onAllTokensBuilt", "onDerivedAddressesFetched",
                            "onDerivedAddressesForMnemonicFetched", "onAddressDetailsFetched",
                            "onFetchChainIdForUrl", "onNonProfileColdWalletKeypairMigratedToApp",
                            "onNonProfileKeypairMigratedToColdWallet", "onENSNamesFetched"}));
  EXPECT_EQ(parameters, (Strings{"response", "jsonString", "jsonString", "jsonString", "jsonString",
                                 "response", "response", "response"}));
  EXPECT_TRUE(service->getKeypairsFromLocalStore().empty());
  EXPECT_TRUE(service->getWatchOnlyAccountsFromLocalStore().empty());
  EXPECT_TRUE(service->groupedAssets().empty());
  EXPECT_FALSE(service->hasBalanceCache());
  // Without the initialisation after login there is no balance build to hand addresses to.
  service->addNewAccountToLocalStoreAndNotify(true);
  EXPECT_TRUE(events.empty());
}

// The first record stored under a key wins, for key pairs by keyUid and for watch-only accounts by
// address, and storing by itself announces nothing.
TEST_F(WalletAccountStore, KeepsTheRecordsItIsGivenOncePerKey) {
  const auto a = withOperability("0xa", {"no"});
  const auto b = withOperability("0xb", {"fully"});
  service->storeKeypair(b);
  service->storeKeypair(a);
  service->storeKeypair(withOperability("0xa", {"fully", "fully"}));
  service->storeKeypair(withOperability("", {}));
  EXPECT_THAT(service->getKeypairsFromLocalStore(), UnorderedElementsAre(a, b));
  EXPECT_EQ(service->getKeypairByKeyUidFromLocalStore("0xa"), a);
  EXPECT_EQ(service->getKeypairByKeyUidFromLocalStore("0xc"), nullptr);
  // A lookup hands out the stored record itself.
  service->getKeypairByKeyUidFromLocalStore("0xa")->name = "renamed";
  EXPECT_EQ(a->name, "renamed");
  // An address lookup also reaches accounts held inside key pairs, and returns the same object the
  // key pair holds.
  EXPECT_EQ(service->getAccountByAddress("0xa-0"), a->accounts[0]);

  const auto watched = account("0xw");
  service->storeWatchOnlyAccount(watched);
  // A second object with the same address. The comparison below is by pointer, so it tells the
  // first record from an equal-looking later one.
  service->storeWatchOnlyAccount(account("0xw"));
  EXPECT_THAT(service->getWatchOnlyAccountsFromLocalStore(), ElementsAre(watched));
  EXPECT_EQ(service->getAccountByAddress("0xw"), watched);
  EXPECT_TRUE(events.empty());
}

// All rows run against one store, so each refusal must leave it exactly as it was or the rows
// after it fail as well.
TEST_F(WalletAccountStore, EveryRefusalIsOneErrorRecordAndNoChange) {
  const auto stored = keypair("0xk", {account("0x1")});
  service->storeKeypair(stored);
  service->storeWatchOnlyAccount(account("0xw"));
  const struct {
    // The call to be refused. Rows can share the store because none of them is meant to succeed; a
    // row that stored something would need its own set-up.
    std::function<void()> refused;
    const char* message;
  } cases[] = {
      {[&] { service->storeWatchOnlyAccount(account("0xw")); },
       "trying to store an already existing watch only account"},
      {[&] { service->storeKeypair(keypair("", {account("0x2")})); },
       "trying to store a keypair with empty keyUid"},
      {[&] { service->storeKeypair(keypair("0xk", {account("0x3")})); },
       "trying to store an already existing keypair"},
      {[&] { service->replaceKeypair(keypair("", {})); },
       "trying to replace a keypair with empty keyUid"},
      {[&] { service->replaceKeypair(keypair("0xnone", {account("0x1")})); },
       "trying to replace a non existing keypair"},
      {[&] { service->storeAccountToKeypair(account("0x4")); },
       "trying to store a keypair related account with empty keyUid"},
      {[&] { service->storeAccountToKeypair(account("0x1", "0xk")); },
       "trying to store an already existing keytpair related account"},
      // Nothing in the client asks it; it is refused like the others.
      {[&] { service->storeAccountToKeypair(account("0x5", "0xnone")); },
       "trying to store a keypair related account of a non existing keypair"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // Each row must leave exactly one ERROR record, so those of the row before are dropped first.
    clearConsole();
    c.refused();
    const auto lines = linesAt("ERR", "");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(c.message), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("wallet-account-service"), std::string::npos) << lines[0];
    EXPECT_THAT(service->getKeypairsFromLocalStore(), ElementsAre(stored));
    // The check on the key pair is by pointer and would miss an account added to it, such as "0x3"
    // or "0x4", so its account list is compared separately.
    EXPECT_EQ(addresses(stored->accounts), Strings{"0x1"});
    EXPECT_EQ(addresses(service->getWatchOnlyAccountsFromLocalStore()), Strings{"0xw"});
  }
  EXPECT_TRUE(events.empty());
  // No refusal reached the backend either; the service decides each of them from its own store.
  EXPECT_EQ(methods(), Strings{});
}

// The third argument of account is its position. Sorting gives b (0), c (1), then a and w, which
// share 2. That tie keeps collection order, so a stands before w although w was stored first; an
// unstable sort could swap them.
TEST_F(WalletAccountStore, WalletAccountsByPositionInCollectionOrder) {
  // Watch-only accounts are collected after the key pairs' whenever they were stored.
  service->storeWatchOnlyAccount(account("w", "", 2));
  service->storeKeypair(keypair("0xk1", {account("a", "", 2), account("b", "", 0)}));
  service->storeKeypair(keypair("0xk2", {account("c", "", 1)}));
  EXPECT_EQ(addresses(service->getWalletAccounts()), (Strings{"b", "c", "a", "w"}));
  EXPECT_EQ(service->getWalletAddresses(), (Strings{"b", "c", "a", "w"}));
  // Here the order is that of the request and not of the positions, and the unknown "x" is skipped
  // without leaving a gap.
  EXPECT_EQ(addresses(service->getAccountsByAddresses({"w", "x", "c"})), (Strings{"w", "c"}));
  EXPECT_EQ(service->getKeypairByAccountAddress("c"),
            service->getKeypairByKeyUidFromLocalStore("0xk2"));
  // A watch-only account belongs to no key pair, so this lookup gives null for an address that the
  // account lookups do find.
  EXPECT_EQ(service->getKeypairByAccountAddress("w"), nullptr);
}

// The chat account is left out of the wallet lists only; lookups by address still return it and
// the key pair that holds it.
TEST_F(WalletAccountStore, TheChatAccountIsFoundButNeverListed) {
  // The position -1 would put it ahead of "0xwallet" if it were listed, so the check on the
  // addresses would notice.
  const auto chat = account("0xchat", "", -1, true);
  service->storeKeypair(keypair("0xp", {account("0xwallet"), chat}, "profile"));
  EXPECT_EQ(service->getWalletAddresses(), Strings{"0xwallet"});
  EXPECT_EQ(service->getAccountByAddress("0xchat"), chat);
  EXPECT_EQ(service->getKeypairByAccountAddress("0xchat"),
            service->getKeypairByKeyUidFromLocalStore("0xp"));
}

// Says which record answers when an address occurs more than once: the watch-only one before a key
// pair's, and no account from a key pair that holds the address twice.
TEST_F(WalletAccountStore, AddressLookupsPreferWatchOnlyAndPassOverDoubles) {
  const auto watched = account("0xsame");
  const auto inKeypair = account("0xsame");
  service->storeKeypair(keypair("0xk", {inKeypair}));
  // Stored after the key pair on purpose: the watch-only record is preferred whatever the order of
  // storing.
  service->storeWatchOnlyAccount(watched);
  EXPECT_EQ(service->getAccountByAddress("0xsame"), watched);
  // A key pair listing an address twice is passed over; a later one holding it once answers.
  service->storeKeypair(keypair("0xdouble", {account("0xtwice"), account("0xtwice")}));
  EXPECT_EQ(service->getAccountByAddress("0xtwice"), nullptr);
  const auto single = account("0xtwice");
  service->storeKeypair(keypair("0xsingle", {single}));
  EXPECT_EQ(service->getAccountByAddress("0xtwice"), single);
  // Addresses compare byte for byte.
  EXPECT_EQ(service->getAccountByAddress("0xSAME"), nullptr);
}

// The signer of an address a dApp gives: a key pair's account in any letter case (with the key
// pair that holds it), a watch-only account only under exactly its address. The store's own
// lookups stay exact.
TEST_F(WalletAccountStore, SignerLookupsMatchAKeyPairsAccountInAnyLetterCase) {
  const auto held = account("0xabcdef");
  service->storeKeypair(keypair("0xk", {held}));
  const auto watched = account("0xfeed");
  service->storeWatchOnlyAccount(watched);
  const KeypairPtr holder = service->getKeypairByKeyUidFromLocalStore("0xk");
  // Each row gives a spelling with the account and key pair it should lead to. Case is ignored in
  // the "0X" prefix too, but the length must match: "0xabcde", one character short, finds nothing.
  // "0xFEED" misses because the watch-only address is "0xfeed".
  const struct {
    const char* address;
    WalletAccountPtr account;
    KeypairPtr keypair;
  } cases[] = {
      {"0xabcdef", held, holder},   {"0xAbCdEf", held, holder},   {"0XABCDEF", held, holder},
      {"0xfeed", watched, nullptr}, {"0xFEED", nullptr, nullptr}, {"0xabcde", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(service->getSignerAccountByAddress(c.address), c.account);
    // For "0xfeed" an account is found and the key pair is still null, so a caller cannot take a
    // null key pair to mean an unknown address.
    EXPECT_EQ(service->getKeypairBySignerAddress(c.address), c.keypair);
  }
  EXPECT_EQ(service->getAccountByAddress("0xAbCdEf"), nullptr);
  EXPECT_EQ(service->getKeypairByAccountAddress("0xAbCdEf"), nullptr);
  // A key pair listing the address twice, in two letter cases, is passed over as for doubles.
  service->storeKeypair(keypair("0xdouble", {account("0x12ab"), account("0x12AB")}));
  // Ignoring case, "0x12ab" matches both accounts and counts as a double, so there is no signer.
  // The exact lookup matches just one of them and returns it.
  EXPECT_EQ(service->getSignerAccountByAddress("0x12ab"), nullptr);
  EXPECT_NE(service->getAccountByAddress("0x12ab"), nullptr);
}

// Follows one key pair from three accounts to none, then a watch-only account, and last an account
// whose keyUid no longer fits its key pair.
TEST_F(WalletAccountStore, RemovalsMoveTheLastAccountInAndDropAnEmptyKeypair) {
  const auto a = account("A");
  const auto b = account("B");
  const auto c = account("C");
  service->storeKeypair(keypair("0xk", {a, b, c}));
  // The last account fills the gap instead of the rest moving up: {A, B, C} becomes {C, B}. An
  // index into the list therefore does not survive a removal.
  service->removeAccountFromLocalStoreAndNotify("A", true);
  EXPECT_EQ(addresses(service->getKeypairByKeyUidFromLocalStore("0xk")->accounts),
            (Strings{"C", "B"}));
  ASSERT_EQ(eventNames(), Strings{accountDeleted.data()});
  // The event carries the removed account itself, so listeners can still read it once the store
  // has let it go.
  EXPECT_EQ(argsOf<AccountArgs>(0)->account, a);

  // B is removed quietly because of the false, and "nobody" is unknown, so it gives no event even
  // with true. The count stays at one.
  service->removeAccountFromLocalStoreAndNotify("B", false);
  service->removeAccountFromLocalStoreAndNotify("nobody", true);
  EXPECT_EQ(events.size(), 1u);
  // C is the last account left, so its key pair goes with it, yet there is one event for the
  // account and none of its own for the key pair.
  service->removeAccountFromLocalStoreAndNotify("C", true);
  EXPECT_EQ(service->getKeypairByKeyUidFromLocalStore("0xk"), nullptr);
  EXPECT_EQ(events.size(), 2u);

  service->storeWatchOnlyAccount(account("W"));
  service->removeAccountFromLocalStoreAndNotify("W", true);
  EXPECT_TRUE(service->getWatchOnlyAccountsFromLocalStore().empty());
  EXPECT_EQ(events.size(), 3u);

  // An account whose key pair does not list it is not removed, and says so.
  service->storeKeypair(keypair("0xk2", {account("D")}));
  // Changes the stored record through the pointer the lookup returns. The account is still found
  // by its address, but its keyUid now leads to no key pair that lists it, so the removal fails
  // with a record and without an event.
  service->getAccountByAddress("D")->keyUid = "0xelsewhere";
  service->removeAccountFromLocalStoreAndNotify("D", true);
  const auto lines = linesAt("ERR", "cannot find account with the address to remove");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("address=D"), std::string::npos) << lines[0];
  EXPECT_NE(service->getAccountByAddress("D"), nullptr);
  EXPECT_EQ(events.size(), 3u);
}

// One method covers two kinds of update. With an address it changes that account's texts; with an
// empty address it deals with the positions instead, as far as positionChange is given.
TEST_F(WalletAccountStore, UpdatesSetWhatIsGivenAndSayWhatTheyWereAskedTo) {
  const auto stored = account("0x1");
  service->storeKeypair(keypair("0xk", {stored}));
  // The state each row starts from, in the order of the after field: name, colorId, emoji, ens,
  // operable.
  const std::string before = "Old|SKY|🐱|old.eth|no";
  const Strings updated = {std::string(walletAccountUpdated)};
  const Strings moved = {std::string(positionUpdated)};
  const Strings readPositions = {"accounts_getAccounts"};
  const struct {
    const char* what;
    // Six fields, one more than in after, because the address comes first. An empty field means
    // keep what is stored, and so does an operability the service does not know, such as "full";
    // both still send the event.
    const char* given;  // address|name|colorId|emoji|ens|operable
    // Three states: not given does nothing, false only announces the positions, and true reads
    // them from the backend as well. It counts only without an address: the "no notification" row
    // passes true with "0x1" and expects no backend call.
    std::optional<bool> positionChange;
    // Holds back the event and nothing else: the texts are still set, and positions are still read
    // from the backend.
    bool notify;
    std::string after;  // name|colorId|emoji|ens|operable
    Strings events;
    Strings methods;
  } cases[] = {
      {"each given text",
       "0x1|New|army|🐶|new.eth|fully",
       std::nullopt,
       true,
       "New|army|🐶|new.eth|fully",
       updated,
       {}},
      {"empty texts keep", "0x1|||||", std::nullopt, true, before, updated, {}},
      {"an unknown operability", "0x1|||||full", std::nullopt, true, before, updated, {}},
      {"no notification",
       "0x1|Quiet||||partially",
       true,
       false,
       "Quiet|SKY|🐱|old.eth|partially",
       {},
       {}},
      {"an unknown address", "0x2|New||||", std::nullopt, true, before, {}, {}},
      {"no position change", "|New||||", std::nullopt, true, before, {}, {}},
      {"positions kept", "|||||", false, true, before, moved, {}},
      {"positions read again", "|||||", true, true, before, moved, readPositions},
      {"positions read again quietly", "|||||", true, false, before, {}, readPositions},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // All rows share this one record, so it is put back to the values in before; otherwise a row
    // would inherit the texts of the last.
    stored->name = "Old";
    stored->colorId = "SKY";
    stored->emoji = "🐱";
    stored->ens = "old.eth";
    stored->operable = "no";
    // Starts the events and backend calls afresh, so that both are compared for this row alone and
    // index 0 below is its own first event.
    mark();
    Strings given;
    std::istringstream fields(c.given);
    for (std::string field; std::getline(fields, field, '|');) given.push_back(field);
    // std::getline gives no field for the nothing after a final '|', so "0x1|||||" yields five
    // fields. Filling up to six keeps given[5] valid and makes the operability empty.
    given.resize(6);
    service->updateAccountInLocalStoreAndNotify(given[0], given[1], given[2], given[3], given[4],
                                                given[5], c.positionChange, c.notify);
    EXPECT_EQ(stored->name + "|" + stored->colorId + "|" + stored->emoji + "|" + stored->ens + "|" +
                  stored->operable,
              c.after);
    EXPECT_EQ(eventNames(), c.events);
    // Only an account update carries the account in its arguments; the position events are checked
    // by name alone.
    if (c.events == updated) {
      EXPECT_EQ(argsOf<AccountArgs>(0)->account, stored);
    }
    EXPECT_EQ(methods(), c.methods);
  }
}

// A replacement updates the stored objects in place, so pointers handed out earlier stay valid and
// show the new values. It neither adds nor removes accounts.
TEST_F(WalletAccountStore, ReplacingCopiesAttributesOntoTheStoredRecords) {
  const auto kept = account("0x1");
  const auto untouched = account("0x2");
  const auto stored = keypair("0xk", {kept, untouched});
  stored->derivedFrom = "0xmaster";
  service->storeKeypair(stored);

  // Matches the stored pair in "0x1" only: "0x3" is unknown to it and "0x2" is missing here. The
  // type "key" also differs from the stored "seed".
  auto given = keypair("0xk", {account("0x1"), account("0x3")}, "key");
  given->name = "Renamed";
  given->derivedFrom = "0xother";
  given->lastUsedDerivationIndex = 7;
  given->syncedFrom = "backup";
  given->removed = true;
  given->extendedPublicKey = "xpub";
  given->coldWalletType = "mirvok-quenlet";
  given->accounts[0]->name = "New name";
  given->accounts[0]->colorId = "ARMY";
  given->accounts[0]->emoji = "🐶";
  given->accounts[0]->operable = "fully";
  given->accounts[0]->removed = true;
  given->accounts[0]->path = "m/other";
  service->replaceKeypair(given);

  EXPECT_EQ(service->getKeypairByKeyUidFromLocalStore("0xk"), stored);
  // The type and derivedFrom keep their stored values, "seed" and "0xmaster", while the name,
  // derivation index, syncedFrom, extended public key and cold wallet type are taken over.
  EXPECT_EQ(stored->name + "|" + stored->keypairType + "|" + stored->derivedFrom + "|" +
                std::to_string(stored->lastUsedDerivationIndex) + "|" + stored->syncedFrom + "|" +
                stored->extendedPublicKey + "|" + stored->coldWalletType,
            "Renamed|seed|0xmaster|7|backup|xpub|mirvok-quenlet");
  EXPECT_TRUE(stored->removed);
  // Accounts are paired by address: "0x3" is not added, and "0x2" stays although the given key
  // pair lacks it.
  EXPECT_THAT(stored->accounts, ElementsAre(kept, untouched));
  // The given path "m/other" is not taken over, which is why the expected text ends in an empty
  // field.
  EXPECT_EQ(kept->name + "|" + kept->colorId + "|" + kept->emoji + "|" + kept->operable + "|" +
                kept->path,
            "New name|ARMY|🐶|fully|");
  EXPECT_TRUE(kept->removed);
  EXPECT_EQ(untouched->name, "name of 0x2");
  EXPECT_TRUE(events.empty());
}

// Key pairs are handled in the order of the list up to the first unknown keyUid. Whatever was
// changed by then stays changed and is announced.
TEST_F(WalletAccountStore, OperabilityOfTheListedKeypairsUpToAnUnknownOne) {
  const auto a = withOperability("0xa", {"no", "partially"});
  const auto c = withOperability("0xc", {"no"});
  service->storeKeypair(a);
  service->storeKeypair(c);

  service->updateKeypairOperabilityInLocalStoreAndNotify({"0xa", "0xb", "0xc"});
  EXPECT_EQ(a->accounts[0]->operable, "fully");
  EXPECT_EQ(a->accounts[1]->operable, "fully");
  EXPECT_EQ(c->accounts[0]->operable, "no");
  // The key pair changed before the unknown one is announced, so the screens match the store.
  ASSERT_EQ(eventNames(), Strings{importedKeypairs.data()});
  // Only "0xa" is in the event: "0xb" is unknown and "0xc" comes after it, so its account is still
  // at "no".
  EXPECT_EQ(argsOf<KeypairsArgs>(0)->keypairs, std::vector<KeypairPtr>{a});
  // Restarts the events for the calls below. The console is left as it is, so the record of the
  // refused "0xb" can still be read afterwards.
  mark();
  const auto lines = errorLines("there is no known keypair");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("keyUid=0xb"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("procName=updateKeypairOperabilityInLocalStoreAndNotify"),
            std::string::npos);

  service->updateKeypairOperabilityInLocalStoreAndNotify({});
  EXPECT_TRUE(events.empty());

  // Asked for in reverse of the storing order, and the event follows the request. "0xa" is
  // included although its accounts were fully operable already.
  service->updateKeypairOperabilityInLocalStoreAndNotify({"0xc", "0xa"});
  ASSERT_EQ(eventNames(), Strings{importedKeypairs.data()});
  auto args = argsOf<KeypairsArgs>(0);
  EXPECT_EQ(args->keypairs, (std::vector<KeypairPtr>{c, a}));
  EXPECT_EQ(args->error, "");
  EXPECT_EQ(c->accounts[0]->operable, "fully");
}

}  // namespace
}  // namespace services::wallet_account::testing
