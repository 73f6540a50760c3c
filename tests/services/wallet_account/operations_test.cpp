// Account and key pair operations against the stand-in: the params each sends (as the recorder
// keeps them, secrets as fingerprints), the store brought in line and the events, and a refusal
// as one ERROR record, the fixed result and no event.
#include <gtest/gtest.h>

#include <regex>

#include "backend/accounts.h"
#include "backend/lib_bindings.h"
#include "global/text_helpers.h"
#include "global/user_profile.h"
#include "wallet_account_fixture.h"

namespace services::wallet_account::testing {
namespace {

using Strings = std::vector<std::string>;

// The members an account object sent to the backend must have. The tests compare this list with
// keysOf as a vector, so a missing, extra or moved member fails.
const Strings kAccountObjectMembers = {"address", "key-uid", "wallet",     "chat",
                                       "type",    "path",    "public-key", "name",
                                       "emoji",   "colorId", "hidden"};
const std::string kWatched = "0x" + std::string(40, 'a');
const std::string kSecondPath = "m/44'/60'/0'/0/1";

// Only the name varies. Path, emoji and colour are fixed, and the expected params further down
// spell out the same values, so a change here must be made there too.
WalletAccountParams accountParams(const std::string& name) {
  return {name, "m/44'/60'/0'/0/0", "🐱", "army"};
}

class WalletAccountOperations : public WalletAccountTest {
 protected:
  // Picks out the accountSaved events in the order they were emitted. The index runs over the
  // whole list because argsOf takes a position among all events, not among the saved ones.
  std::vector<std::string> savedAddresses() {
    Strings out;
    for (std::size_t i = 0; i < events.size(); ++i)
      if (events[i].first == std::string_view(accountSaved))
        out.push_back(argsOf<AccountArgs>(i)->account->address);
    return out;
  }
  // The one ERROR record of a refused operation, checked for its properties.
  void expectRefusal(const std::string& procName) {
    // The count covers every ERROR line with this procName, so an operation that logged its
    // refusal twice fails here. ASSERT also guards the access to lines[0], but it leaves only this
    // helper, not the test that called it.
    const auto lines = linesAt("ERR", "procName=" + procName);
    ASSERT_EQ(lines.size(), 1u) << procName;
    EXPECT_NE(lines[0].find("errName=RpcException"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("errDesription="), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("wallet-account-service"), std::string::npos) << lines[0];
  }
};

TEST_F(WalletAccountOperations, NewBackendAccountsAreStoredAndAnnouncedButTheChatAccount) {
  const std::string phrase = backend::takeLibraryText(GetRandomMnemonic());
  // The accounts go into the backend directly, past the service, so the store does not know them
  // until addNewAccountToLocalStoreAndNotify reads the backend and adds what is new.
  backendResult("accounts_addKeypairViaSeedPhrase",
                {phrase, global::hashPassword(kPassword), "Seed", "",
                 walletAccountParamsToJson(accountParams("Seeded"))});
  backendResult("accounts_addAccount", {"", watchOnlyJson(kWatched, "Watched")});
  // Index 1, since the profile's key pair comes first in the reply.
  const JsonNode seedKeypair = backendResult("accounts_getKeypairs")[1];
  const std::string seeded = seedKeypair["accounts"][0]["address"];
  mark();

  service->addNewAccountToLocalStoreAndNotify(true);
  // Watch-only accounts are announced before those of key pairs, which matches the order of the
  // two backend reads checked further down. The chat account gets no event, yet it is stored.
  EXPECT_EQ(savedAddresses(), (Strings{kWatched, walletAddress, seeded}));
  EXPECT_EQ(eventNames().size(), 3u);
  // The store's order is not the order of the announcements: the watched account was announced
  // first but stands last here.
  EXPECT_EQ(service->getWalletAddresses(), (Strings{walletAddress, seeded, kWatched}));
  EXPECT_NE(service->getAccountByAddress(chatAddress), nullptr);
  // One name task per new entry; the profile key pair's asks for its chat account too.
  std::vector<Strings> asked;
  // The three tasks belong to the watched account, the profile key pair and the seed key pair. The
  // pool may finish them in any order, so both lists are sorted before they are compared.
  for (const auto& result : takeResults(3)) {
    EXPECT_EQ(result.slot, "onENSNamesFetched");
    asked.push_back(keysOf(JsonNode::parse(result.payload)["result"]));
  }
  std::sort(asked.begin(), asked.end());
  std::vector<Strings> expected = {{kWatched}, {walletAddress, chatAddress}, {seeded}};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(asked, expected);
  // The names are asked for on the pool meanwhile.
  Strings calls = methods();
  // Where these calls fall among the others depends on the pool's timing, so they are removed to
  // leave an order that can be compared.
  std::erase(calls, "ens_getName");
  EXPECT_EQ(calls, (Strings{"accounts_getWatchOnlyAccounts", "accounts_getKeypairs"}));

  // Again: nothing new. Then an account new to a stored key pair is added to it.
  mark();
  service->addNewAccountToLocalStoreAndNotify(true);
  EXPECT_TRUE(events.empty());
  const JsonNode second = derivedAt(kSecondPath);
  backendResult(
      "accounts_addAccount",
      {global::hashPassword(kPassword),
       backend::accountObject(second["address"].get<std::string>(), keyUid, false, false,
                              "generated", kSecondPath, second["public-key"].get<std::string>(),
                              "Second", "", "sky", false)});
  service->addNewAccountToLocalStoreAndNotify(true);
  EXPECT_EQ(savedAddresses(), Strings{second["address"].get<std::string>()});
  // The stored key pair had the wallet and the chat account; the new one makes three.
  EXPECT_EQ(service->getKeypairByKeyUidFromLocalStore(keyUid)->accounts.size(), 3u);
  EXPECT_EQ(takeResults(1).size(), 1u);
}

TEST_F(WalletAccountOperations, WithoutNotificationAllIsStoredAndNothingSaid) {
  backendResult("accounts_addAccount", {"", watchOnlyJson(kWatched, "Watched")});
  service->addNewAccountToLocalStoreAndNotify(false);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(service->getWalletAddresses(), (Strings{walletAddress, kWatched}));
  EXPECT_EQ(takeResults(2).size(), 2u);  // the names are still asked for
}

TEST_F(WalletAccountOperations, UpdatesSendTheAccountObjectAndKeepTheStoreInLine) {
  loadStore();
  // The pointer is the store's own object, so the updates below can be read through it without
  // another lookup.
  const auto stored = service->getAccountByAddress(walletAddress);
  ASSERT_NE(stored, nullptr);
  // The arguments after the address are name, colour and emoji. This first call sets the name and
  // emoji that the empty values of the next call fall back on.
  EXPECT_TRUE(service->updateWalletAccount(walletAddress, "First", "sky", "🐱"));
  // An empty new value sends the stored one, so that backend and store agree.
  EXPECT_TRUE(service->updateWalletAccount(walletAddress, "", "army", ""));
  const auto sent = paramsOf("accounts_updateAccount");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(keysOf(sent[1][0]), kAccountObjectMembers);
  // The second call passed "", "army" and "": name and emoji come from the first update and the
  // colour from the call, so First, 🐱 and army are sent.
  EXPECT_EQ(sent[1][0], JsonNode({{"address", walletAddress},
                                  {"key-uid", keyUid},
                                  {"wallet", true},
                                  {"chat", false},
                                  {"type", "generated"},
                                  {"path", "m/44'/60'/0'/0/0"},
                                  {"public-key", stored->publicKey},
                                  {"name", "First"},
                                  {"emoji", "🐱"},
                                  {"colorId", "army"},
                                  {"hidden", false}}));
  EXPECT_EQ(stored->name + "|" + stored->colorId + "|" + stored->emoji, "First|army|🐱");
  EXPECT_EQ(eventNames(), (Strings{walletAccountUpdated.data(), walletAccountUpdated.data()}));
  EXPECT_EQ(backendResult("accounts_getAccounts")[0]["name"], "First");

  mark();
  EXPECT_TRUE(service->updateWatchAccountHiddenFromTotalBalance(walletAddress, true));
  // The same value again: no comparison with the stored one cuts the call short, so two requests
  // and two events are expected.
  EXPECT_TRUE(service->updateWatchAccountHiddenFromTotalBalance(walletAddress, true));
  EXPECT_TRUE(stored->hideFromTotalBalance);
  EXPECT_EQ(paramsOf("accounts_updateAccount").size(), 2u);
  EXPECT_EQ(paramsOf("accounts_updateAccount")[0][0]["hidden"], true);
  EXPECT_EQ(eventNames(), (Strings{accountHiddenChanged.data(), accountHiddenChanged.data()}));
  EXPECT_EQ(argsOf<AccountArgs>(0)->account, stored);

  // An address the store lacks: false, one record with the address, nothing sent.
  mark();
  // The order matters for the checks below: false runs updateWalletAccount and gives unknown[0],
  // true runs the hiding and gives unknown[1].
  for (bool hidden : {false, true}) {
    EXPECT_FALSE(hidden ? service->updateWatchAccountHiddenFromTotalBalance(kWatched, true)
                        : service->updateWalletAccount(kWatched, "x", "", ""));
  }
  const auto unknown = linesAt("ERR", "account's address is not among known addresses: ");
  ASSERT_EQ(unknown.size(), 2u);
  EXPECT_NE(unknown[0].find("address=" + kWatched), std::string::npos) << unknown[0];
  EXPECT_NE(unknown[0].find("procName=updateWalletAccount"), std::string::npos) << unknown[0];
  EXPECT_NE(unknown[1].find("procName=updateWatchAccountHiddenFromTotalBalance"),
            std::string::npos);
  EXPECT_EQ(methods(), Strings{});
  EXPECT_TRUE(events.empty());
}

TEST_F(WalletAccountOperations, PasswordsGoAsEachOperationSays) {
  loadStore();
  const std::string hashed = global::hashPassword(kPassword);
  EXPECT_TRUE(std::regex_match(hashed, std::regex("0x[0-9a-f]{64}"))) << hashed;

  // A derived account with the hashed password; the backend refuses the unhashed one.
  const JsonNode second = derivedAt(kSecondPath);
  const std::string secondAddress = second["address"];
  mark();
  const std::string refused = service->addWalletAccount(
      kPassword, false, "Second", secondAddress, kSecondPath,
      second["public-key"].get<std::string>(), keyUid, "generated", "sky", "", false);
  EXPECT_NE(refused.find("invalid password"), std::string::npos) << refused;
  expectRefusal("addWalletAccount");
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(service->addWalletAccount(kPassword, true, "Second", secondAddress, kSecondPath,
                                      second["public-key"].get<std::string>(), keyUid, "generated",
                                      "sky", "", false),
            "");
  auto sent = paramsOf("accounts_addAccount");
  // The refused and the accepted call are both recorded: index 0 holds the plain password, index 1
  // the hash.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0][0], fingerprint(kPassword));
  EXPECT_EQ(sent[1][0], fingerprint(hashed));
  EXPECT_EQ(keysOf(sent[1][1]), kAccountObjectMembers);
  EXPECT_EQ(sent[1][1]["wallet"], false);
  EXPECT_EQ(sent[1][1]["chat"], false);
  EXPECT_EQ(savedAddresses(), Strings{secondAddress});
  // Collecting the name task here keeps it from being counted by a later takeResults.
  takeResults(1);  // its name

  // No password for a watch-only account, whatever the flag.
  mark();
  EXPECT_EQ(
      service->addWalletAccount("", true, "Watched", kWatched, "", "", "", "watch", "", "", false),
      "");
  // Hashing an empty password would give a non-empty value, so the empty string shows that hashing
  // was skipped although the flag was true.
  EXPECT_EQ(paramsOf("accounts_addAccount")[0][0], "");
  takeResults(1);

  // A recovery phrase: an empty password goes empty (and is refused here), a given one hashed.
  const std::string phrase = backend::takeLibraryText(GetRandomMnemonic());
  mark();
  EXPECT_NE(service->addNewSeedPhraseKeypair(phrase, "", true, "Seed", accountParams("Seeded")),
            "");
  expectRefusal("addNewSeedPhraseKeypair");
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(
      service->addNewSeedPhraseKeypair(phrase, kPassword, true, "Seed", accountParams("Seeded")),
      "");
  sent = paramsOf("accounts_addKeypairViaSeedPhrase");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], JsonNode({fingerprint(phrase),
                               "",
                               "Seed",
                               "",
                               {{"name", "Seeded"},
                                {"path", "m/44'/60'/0'/0/0"},
                                {"emoji", "🐱"},
                                {"colorId", "army"}}}));
  EXPECT_EQ(sent[1][1], fingerprint(hashed));
  EXPECT_EQ(savedAddresses().size(), 1u);
  takeResults(1);

  // A private key: no password is refused before anything is sent.
  const std::string privateKey = "0x" + std::string(64, '1');
  mark();
  const std::string required = "for adding new private key account, password must be provided";
  EXPECT_EQ(service->addNewPrivateKeyKeypair(privateKey, "", true, "Key", accountParams("K")),
            required);
  const auto lines = linesAt("ERR", "err=\"" + required + "\"");
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_EQ(methods(), Strings{});
  EXPECT_EQ(
      service->addNewPrivateKeyKeypair(privateKey, kPassword, true, "Key", accountParams("K")), "");
  sent = paramsOf("accounts_addKeypairViaPrivateKey");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0][0], fingerprint(privateKey));
  EXPECT_EQ(sent[0][1], fingerprint(hashed));
  EXPECT_EQ(sent[0][2], "Key");
  // Kept before mark() starts a new window of events; the deletion below needs its address and
  // keyUid.
  const auto keyAccount = argsOf<AccountArgs>(0)->account;
  takeResults(1);

  // Deleting sends the password hashed, unless the profile's key pair is on the card.
  mark();
  service->deleteAccount(keyAccount->address, kPassword);
  EXPECT_EQ(paramsOf("accounts_deleteAccount"),
            std::vector<JsonNode>{JsonNode({keyAccount->address, fingerprint(hashed)})});
  EXPECT_EQ(eventNames(), Strings{accountDeleted.data()});
  // The key pair had this one account, so it leaves the store with it, without a keypairDeleted
  // event.
  EXPECT_EQ(service->getKeypairByKeyUidFromLocalStore(keyAccount->keyUid), nullptr);

  mark();
  global::userProfileInstance()->migratedToColdWallet = true;
  service->deleteAccount(secondAddress, kPassword);
  global::userProfileInstance()->migratedToColdWallet = false;
  EXPECT_EQ(paramsOf("accounts_deleteAccount"),
            std::vector<JsonNode>{JsonNode({secondAddress, fingerprint(kPassword)})});
  expectRefusal("deleteAccount");
  EXPECT_TRUE(events.empty());
  // The store changes only once the backend has agreed, so a refused deletion leaves the account
  // in place.
  EXPECT_NE(service->getAccountByAddress(secondAddress), nullptr);

  // None of the secrets reached the log.
  const std::string log = consoleText();
  for (const std::string& secret : {hashed, phrase, privateKey})
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

TEST_F(WalletAccountOperations, DeletingAKeypairAnnouncesEachAccountThenTheKeypair) {
  const std::string phrase = backend::takeLibraryText(GetRandomMnemonic());
  backendResult("accounts_addKeypairViaSeedPhrase",
                {phrase, global::hashPassword(kPassword), "Seed", "",
                 walletAccountParamsToJson(accountParams("Seeded"))});
  // Loading after the key pair was added to the backend is what makes it known to the store;
  // deleteKeypair sends nothing for a key pair the store lacks.
  loadStore();
  // The shared pointer keeps the key pair alive after the store drops it, so seed->keyUid can
  // still be used in the last checks.
  KeypairPtr seed;
  for (const auto& stored : service->getKeypairsFromLocalStore())
    if (stored->keypairType == "seed") seed = stored;
  ASSERT_NE(seed, nullptr);
  const std::string seeded = seed->accounts[0]->address;

  global::userProfileInstance()->migratedToColdWallet = true;
  service->deleteKeypair(seed->keyUid, kPassword);
  global::userProfileInstance()->migratedToColdWallet = false;
  EXPECT_EQ(paramsOf("accounts_deleteKeypair"),
            std::vector<JsonNode>{JsonNode({seed->keyUid, fingerprint(kPassword)})});
  expectRefusal("deleteKeypair");
  EXPECT_TRUE(events.empty());

  mark();
  service->deleteKeypair(seed->keyUid, kPassword);
  EXPECT_EQ(paramsOf("accounts_deleteKeypair"),
            std::vector<JsonNode>{
                JsonNode({seed->keyUid, fingerprint(global::hashPassword(kPassword))})});
  EXPECT_EQ(methods(), (Strings{"accounts_deleteKeypair", "accounts_getAccounts"}));
  EXPECT_EQ(eventNames(), (Strings{accountDeleted.data(), keypairDeleted.data()}));
  EXPECT_EQ(argsOf<AccountArgs>(0)->account->address, seeded);
  const auto deleted = argsOf<KeypairArgs>(1);
  EXPECT_EQ(deleted->keyPairName, "Seed");
  // The event for a deleted key pair carries its name and a null keypair, so a receiver must work
  // from keyPairName alone.
  EXPECT_EQ(deleted->keypair, nullptr);
  EXPECT_EQ(deleted->oldKeypairName, "");
  EXPECT_EQ(service->getKeypairByKeyUidFromLocalStore(seed->keyUid), nullptr);
  EXPECT_EQ(service->getWalletAddresses(), Strings{walletAddress});
}

TEST_F(WalletAccountOperations, ColdWalletKeypairGoesWithItsAccountsArray) {
  loadStore();
  const std::string cardAddress = "0x" + std::string(40, 'c');
  const std::string master = "0x" + std::string(40, 'd');
  auto onCard = account(cardAddress);
  onCard->walletType = "seed";
  onCard->path = "m/44'/60'/0'/0/0";
  onCard->publicKey = "0x04card";
  onCard->name = "Card";
  onCard->colorId = "SKY";
  onCard->emoji = "🃏";
  EXPECT_EQ(
      service->addNewColdWalletStoredKeypair("0xcard", "On card", "xpubcard", master, {onCard}),
      "");
  const auto sent = paramsOf("accounts_addKeypairStoredToColdWallet");
  ASSERT_EQ(sent.size(), 1u);
  // The service takes key uid, name, xpub and master address in that order, but the request puts
  // the master address second. The service adds the cold wallet type itself. The account's key-uid
  // goes out empty, as it stands in the object passed, and is not filled from the key pair.
  EXPECT_EQ(sent[0], JsonNode({"0xcard",
                               master,
                               "On card",
                               "xpubcard",
                               "mirvok-quenlet",
                               {{{"address", cardAddress},
                                 {"key-uid", ""},
                                 {"wallet", false},
                                 {"chat", false},
                                 {"type", "seed"},
                                 {"path", "m/44'/60'/0'/0/0"},
                                 {"public-key", "0x04card"},
                                 {"name", "Card"},
                                 {"emoji", "🃏"},
                                 {"colorId", "SKY"},
                                 {"hidden", false}}}}));
  EXPECT_EQ(savedAddresses(), Strings{cardAddress});
  const auto stored = service->getKeypairByKeyUidFromLocalStore("0xcard");
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->coldWalletType, "mirvok-quenlet");
  takeResults(1);

  // No accounts: an empty array, and the store is not read again.
  mark();
  EXPECT_EQ(service->addNewColdWalletStoredKeypair("0xempty", "Empty", "xpub", master, {}), "");
  EXPECT_EQ(paramsOf("accounts_addKeypairStoredToColdWallet")[0][5], JsonNode::array());
  EXPECT_EQ(methods(), Strings{"accounts_addKeypairStoredToColdWallet"});

  // The same key pair again: the backend's text, one record, no event.
  mark();
  EXPECT_NE(
      service->addNewColdWalletStoredKeypair("0xcard", "On card", "xpubcard", master, {onCard}),
      "");
  expectRefusal("addNewColdWalletStoredKeypair");
  EXPECT_TRUE(events.empty());
}

TEST_F(WalletAccountOperations, AMoveAlwaysEndsWithPositionUpdated) {
  // A second account is needed: with the wallet account alone there would be no other position to
  // move it to.
  backendResult("accounts_addAccount", {"", watchOnlyJson(kWatched, "Watched")});
  loadStore();
  // From position 1 to position 0: wallet, watched becomes watched, wallet. The service reads the
  // accounts again after the move, which brings the store to the backend's order.
  service->moveAccountFinally(1, 0);
  EXPECT_EQ(paramsOf("accounts_moveWalletAccount"), std::vector<JsonNode>{JsonNode({1, 0})});
  EXPECT_EQ(methods(), (Strings{"accounts_moveWalletAccount", "accounts_getAccounts"}));
  EXPECT_EQ(service->getWalletAddresses(), (Strings{kWatched, walletAddress}));
  EXPECT_EQ(eventNames(), Strings{positionUpdated.data()});

  mark();
  // Position 9 lies outside the two accounts, so the backend refuses. The accounts are not read
  // again, but positionUpdated still goes out, so a listener cannot take the event as proof that
  // something moved.
  service->moveAccountFinally(0, 9);
  expectRefusal("moveAccountFinally");
  EXPECT_EQ(methods(), Strings{"accounts_moveWalletAccount"});
  EXPECT_EQ(eventNames(), Strings{positionUpdated.data()});
}

TEST_F(WalletAccountOperations, KeypairNamesAndKeypairsTheStoreLacks) {
  loadStore();
  const auto profile = service->getKeypairByKeyUidFromLocalStore(keyUid);
  // Copied, because updateKeypairName changes the stored object that profile points to; a
  // reference would read "Renamed" afterwards.
  const std::string oldName = profile->name;
  service->updateKeypairName(keyUid, "Renamed");
  EXPECT_EQ(paramsOf("accounts_updateKeypairName"),
            std::vector<JsonNode>{JsonNode({keyUid, "Renamed"})});
  ASSERT_EQ(eventNames(), Strings{keypairNameChanged.data()});
  const auto changed = argsOf<KeypairArgs>(0);
  EXPECT_EQ(changed->keypair->keyUid, keyUid);
  EXPECT_EQ(changed->keypair->name, "Renamed");
  // The event holds a different object from the stored one, with the same key uid and the new
  // name, so the two cannot be matched by pointer.
  EXPECT_NE(changed->keypair, profile);
  EXPECT_EQ(changed->oldKeypairName, oldName);
  EXPECT_EQ(changed->keyPairName, "");
  EXPECT_EQ(profile->name, "Renamed");

  // The backend refuses an empty name: the store keeps its name.
  mark();
  service->updateKeypairName(keyUid, "");
  expectRefusal("updateKeypairName");
  EXPECT_EQ(profile->name, "Renamed");
  EXPECT_TRUE(events.empty());

  mark();
  // Both operations look in the store first: an unknown key uid ends in one record for each call,
  // before the backend is asked. The records come in the order of the calls.
  service->deleteKeypair("0xnone", kPassword);
  service->updateKeypairName("0xnone", "x");
  const auto lines = linesAt("ERR", "there is no known keypair");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("keyUid=0xnone"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("procName=deleteKeypair"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("procName=updateKeypairName"), std::string::npos) << lines[1];
  EXPECT_EQ(methods(), Strings{});
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace services::wallet_account::testing
