// The profile's key pairs and accounts in the stand-in: the key pair a restore seeds, the changes
// that take the login's password, positions, capacities, derived addresses and address checks,
// ENS names and the chain id of an RPC URL.
#include <gtest/gtest.h>

#include "standin_fixture.h"

namespace standin_test {
namespace {

// SetUp restores the profile with this password, so a call that needs the login's password has to
// pass the same text. The tests use "0xwrong" for a mismatch and "" for no password.
constexpr const char* kPassword = "0xpw";
// The last component is the address index. The default wallet account sits at index 0, which is
// why the tests expect the next suggested paths to end in /1 and then /2.
const std::string kWalletPath = "m/44'/60'/0'/0/0";
const std::string kChatPath = "m/43'/60'/1581'/0'/0";

// Gives each test a logged-in profile that already owns a default wallet account and a chat
// account. The phrase is random, so no address is known beforehand: a test reads the expected
// values from the login's settings or recomputes them through derived(). The static helpers wrap
// the JSON-RPC calls, with result() expecting success and error() turning the outcome into a
// message to compare.
class StandinWalletAccounts : public StandinTest {
 protected:
  // Restores a profile from a fresh phrase and logs into it.
  void SetUp() override {
    // An override replaces the base set-up, so it has to be run by hand, and before dataFolder is
    // used for the request below.
    StandinTest::SetUp();
    initialize();
    phrase = take(GetRandomMnemonic());
    const Json request = {{"rootDataDir", dataFolder.string() + "/"},
                          {"kdfIterations", 256000},
                          {"password", kPassword},
                          {"mnemonic", phrase},
                          {"displayName", "Alice"}};
    // The direct reply is dropped. What the tests need, the settings and the key uid, arrives in
    // the signal read next.
    take(RestoreAccountAndLogin(request.dump().c_str()));
    const auto received = signals();
    // Guards received[0] below. A fatal failure in SetUp also makes GoogleTest skip the test body,
    // so no test runs with empty settings.
    ASSERT_EQ(received.size(), 1u);
    settings = received[0]["event"]["settings"];
    keyUid = settings["key-uid"];
  }

  // The phrase's keys at `path`, as the key export derives them.
  Json derived(const std::string& path) {
    // The export answers a map keyed by path, so one path goes in and its single entry is picked
    // out again. This way to the keys does not pass through the account calls under test, which
    // makes it usable as their expected value.
    const Json request = {{"mnemonicPhrase", phrase}, {"paths", {path}}};
    return takeJson(CreateAccountFromMnemonicAndDeriveAccountsForPaths(
        request.dump().c_str()))["derived"][path];
  }

  // The check is not fatal: on an error reply the test goes on with a null Json. A reply without a
  // "result" member gives null as well, so comparing with Json() checks a method that returns
  // nothing.
  static Json result(const std::string& method, Json params = Json::array()) {
    const Json reply = call(method, std::move(params));
    EXPECT_FALSE(reply.contains("error")) << method << ": " << reply.dump();
    return reply.value("result", Json());
  }
  // An empty string means that the reply had no error, so comparing with "" is how the tests
  // assert that a change succeeded.
  static std::string error(const std::string& method, Json params = Json::array()) {
    const Json reply = call(method, std::move(params));
    return reply.contains("error") ? reply["error"]["message"].get<std::string>() : "";
  }

  static Json watchOnly(const std::string& address, const std::string& name) {
    return {{"address", address}, {"key-uid", ""}, {"wallet", false},  {"chat", false},
            {"type", "watch"},    {"path", ""},    {"public-key", ""}, {"name", name},
            {"emoji", ""},        {"colorId", ""}, {"hidden", false}};
  }

  // address -> position of the wallet's accounts, the chat account aside.
  static std::map<std::string, std::int64_t> positions() {
    // Being a map, it compares equal whatever order the accounts are listed in, so a test using it
    // checks the position numbers alone.
    std::map<std::string, std::int64_t> out;
    for (const auto& account : result("accounts_getAccounts"))
      if (!account["chat"].get<bool>()) out[account["address"]] = account["position"];
    return out;
  }

  // Kept because derived() needs it again for each path it is asked for.
  std::string phrase;
  Json settings;
  std::string keyUid;
};

// Made-up addresses of the right length, "0x" and 40 hexadecimal digits, so they pass the address
// check without belonging to the profile's phrase.
const std::string kWatchA = "0x" + std::string(40, 'a');
const std::string kWatchB = "0x" + std::string(40, 'b');

TEST_F(StandinWalletAccounts, ARestoreSeedsTheProfileKeypairFromTheKeysDerivation) {
  const Json keypairs = result("accounts_getKeypairs");
  ASSERT_EQ(keypairs.size(), 1u);
  const Json& profile = keypairs[0];
  EXPECT_EQ(profile["key-uid"], keyUid);
  EXPECT_EQ(profile["type"], "profile");
  EXPECT_EQ(profile["name"], "Alice");
  // This is the address that wallet_getDerivedAddresses later takes to find the key pair. It is
  // not the address of an account, as the deletion test shows.
  EXPECT_EQ(profile["derived-from"], settings["address"]);
  ASSERT_EQ(profile["accounts"].size(), 2u);
  // The order matters to the indexes here: the wallet account comes first and the chat account
  // second.
  const Json& wallet = profile["accounts"][0];
  EXPECT_EQ(wallet["path"], kWalletPath);
  EXPECT_EQ(wallet["address"], derived(kWalletPath)["address"]);
  EXPECT_EQ(wallet["address"], settings["dapps-address"]);
  EXPECT_EQ(wallet["public-key"], derived(kWalletPath)["publicKey"]);
  EXPECT_EQ(wallet["wallet"], true);
  EXPECT_EQ(wallet["chat"], false);
  EXPECT_EQ(wallet["position"], 0);
  EXPECT_EQ(wallet["operable"], "fully");
  const Json& chat = profile["accounts"][1];
  EXPECT_EQ(chat["path"], kChatPath);
  EXPECT_EQ(chat["chat"], true);
  EXPECT_EQ(chat["address"], derived(kChatPath)["address"]);
  // The public key the settings give for the profile is the chat account's, not the wallet's.
  EXPECT_EQ(chat["public-key"], settings["public-key"]);
  // The account list names the chat account too; an unknown key uid is an error.
  EXPECT_EQ(result("accounts_getAccounts").size(), 2u);
  EXPECT_EQ(result("accounts_getWatchOnlyAccounts"), Json::array());
  EXPECT_EQ(result("accounts_getKeypairByKeyUID", {keyUid}), profile);
  EXPECT_EQ(error("accounts_getKeypairByKeyUID", {"0xunknown"}), "keypair not found");
  // Index 0 is taken by the default wallet account, so the suggestion is index 1. Once an account
  // at index 1 is added, the next test expects index 2.
  EXPECT_EQ(result("accounts_resolveSuggestedPathForKeypair", {keyUid}), "m/44'/60'/0'/0/1");
  EXPECT_EQ(result("accounts_getNumOfAddressesToGenerateForKeypair", {keyUid}), 20);
  EXPECT_EQ(result("accounts_hasPairedDevices"), false);
}

TEST_F(StandinWalletAccounts, ChangesTakeTheLoginsPasswordWatchOnlyAccountsNone) {
  const std::string wallet = settings["dapps-address"];
  // Addresses come back in the order of the requested paths. The first belongs to the existing
  // wallet account and the second to nobody yet, so one call shows both values of alreadyCreated.
  const Json addresses =
      result("wallet_getDerivedAddresses",
             {kPassword, settings["address"], {kWalletPath, "m/44'/60'/0'/0/1"}});
  ASSERT_EQ(addresses.size(), 2u);
  EXPECT_EQ(addresses[0]["address"], wallet);
  EXPECT_EQ(addresses[0]["alreadyCreated"], true);
  EXPECT_EQ(addresses[1]["alreadyCreated"], false);
  EXPECT_EQ(addresses[1]["hasActivity"], false);
  EXPECT_EQ(addresses[1]["address"], derived("m/44'/60'/0'/0/1")["address"]);
  EXPECT_EQ(error("wallet_getDerivedAddresses", {"0xwrong", settings["address"], {kWalletPath}}),
            "invalid password");
  // The password is right here, so the refusal is about the address: it has to be the one a key
  // pair is derived from.
  EXPECT_EQ(error("wallet_getDerivedAddresses", {kPassword, kWatchA, {kWalletPath}}),
            "no keypair is derived from the address");

  // Address and public key are taken from the derivation reply, as a client would do when it adds
  // the next account of a key pair.
  Json second = {{"address", addresses[1]["address"]},
                 {"key-uid", keyUid},
                 {"wallet", false},
                 {"chat", false},
                 {"type", "generated"},
                 {"path", "m/44'/60'/0'/0/1"},
                 {"public-key", addresses[1]["public-key"]},
                 {"name", "Second"},
                 {"emoji", ""},
                 {"colorId", "sky"},
                 {"hidden", false}};
  EXPECT_EQ(error("accounts_addAccount", {"0xwrong", second}), "invalid password");
  // An empty password counts as wrong for an account with a key, whereas the watch-only account
  // below is accepted with it.
  EXPECT_EQ(error("accounts_addAccount", {"", second}), "invalid password");
  EXPECT_EQ(error("accounts_addAccount", {kPassword, second}), "");
  // The same request again, correct password included, is refused because the address is already
  // there.
  EXPECT_EQ(error("accounts_addAccount", {kPassword, second}), "account already exists");
  EXPECT_EQ(error("accounts_addAccount", {"", watchOnly(kWatchA, "Watched")}), "");
  EXPECT_EQ(error("accounts_addAccount", {"", watchOnly("0x12", "Bad")}), "invalid address");
  EXPECT_EQ(result("accounts_resolveSuggestedPathForKeypair", {keyUid}), "m/44'/60'/0'/0/2");
  EXPECT_EQ(result("wallet_addressExists", {kWatchA}), true);
  EXPECT_EQ(result("wallet_addressExists", {kWatchB}), false);
  // The whole object is compared, so the reply must hold these four members and no others.
  // alreadyCreated has turned true since the derivation above, and the path is found from the
  // address alone.
  EXPECT_EQ(result("wallet_addressDetails", {{{"address", second["address"]},
                                              {"chainIds", Json::array()},
                                              {"timeoutInMilliseconds", 3000}}}),
            (Json{{"address", second["address"]},
                  {"path", "m/44'/60'/0'/0/1"},
                  {"hasActivity", false},
                  {"alreadyCreated", true}}));

  // Deleting: the login's password for an account with a key, none for a watched one; the
  // profile's own accounts stay.
  EXPECT_EQ(error("accounts_deleteAccount", {second["address"], "0xwrong"}), "invalid password");
  EXPECT_EQ(error("accounts_deleteAccount", {wallet, kPassword}),
            "cannot delete the default wallet account");
  // The key pair's root address is known to the profile but is not an account, so there is nothing
  // to delete under it.
  EXPECT_EQ(error("accounts_deleteAccount", {settings["address"], kPassword}), "account not found");
  EXPECT_EQ(error("accounts_deleteAccount", {kWatchA, ""}), "");
  EXPECT_EQ(error("accounts_deleteAccount", {second["address"], kPassword}), "");
  EXPECT_EQ(error("accounts_deleteKeypair", {keyUid, kPassword}),
            "cannot delete the profile keypair");
  // Both added accounts are gone, and the refused deletions left the default wallet and chat
  // accounts in place.
  EXPECT_EQ(result("accounts_getAccounts").size(), 2u);
}

TEST_F(StandinWalletAccounts, KeypairsFromKeysAndCardsMoveAndGoWithTheirAccounts) {
  const std::string otherPhrase = take(GetRandomMnemonic());
  const Json params = {
      {"name", "Seeded"}, {"path", kWalletPath}, {"emoji", ""}, {"colorId", "army"}};
  EXPECT_EQ(error("accounts_addKeypairViaSeedPhrase", {otherPhrase, "0xwrong", "Seed", "", params}),
            "invalid password");
  // The refused call above must have left nothing behind. Otherwise this one would answer "keypair
  // already exists", as the third call with the same phrase does.
  EXPECT_EQ(error("accounts_addKeypairViaSeedPhrase", {otherPhrase, kPassword, "Seed", "", params}),
            "");
  EXPECT_EQ(error("accounts_addKeypairViaSeedPhrase", {otherPhrase, kPassword, "Seed", "", params}),
            "keypair already exists");
  // A private key is "0x" and 64 hexadecimal digits, that is 32 bytes. The call below sends two
  // digits with the right password, so its refusal is about the key.
  EXPECT_EQ(error("accounts_addKeypairViaPrivateKey",
                  {"0x" + std::string(64, '1'), kPassword, "Key", params}),
            "");
  EXPECT_EQ(error("accounts_addKeypairViaPrivateKey", {"0x12", kPassword, "Key", params}),
            "invalid private key");
  const Json card = {{"address", "0x" + std::string(40, 'c')},
                     {"key-uid", "0xcard"},
                     {"type", "seed"},
                     {"path", kWalletPath},
                     {"name", "Card"},
                     {"colorId", ""}};
  // This call has no password parameter. It passes the key uid and public data, and the account to
  // create comes ready-made in the list.
  EXPECT_EQ(
      error(
          "accounts_addKeypairStoredToColdWallet",
          {"0xcard", "0x" + std::string(40, 'd'), "On card", "xpubcard", "mirvok-quenlet", {card}}),
      "");
  EXPECT_EQ(error("accounts_addAccount", {"", watchOnly(kWatchA, "Watched")}), "");

  const Json keypairs = result("accounts_getKeypairs");
  // The profile, the phrase, the private key and the card make four. The watched account belongs
  // to no key pair and is not counted.
  ASSERT_EQ(keypairs.size(), 4u);
  EXPECT_EQ(keypairs[1]["type"], "seed");
  EXPECT_EQ(keypairs[1]["accounts"][0]["type"], "seed");
  EXPECT_EQ(keypairs[2]["type"], "key");
  EXPECT_EQ(keypairs[3]["cold-wallet"], "mirvok-quenlet");
  // The addresses are copied out of this one snapshot because the later checks still need them
  // after their key pairs are deleted.
  const std::string seeded = keypairs[1]["accounts"][0]["address"];
  const std::string keyed = keypairs[2]["accounts"][0]["address"];
  const std::string carded = keypairs[3]["accounts"][0]["address"];
  const std::string wallet = settings["dapps-address"];
  // One run of numbers from 0 covers the accounts of all key pairs and the watched ones. A new
  // account takes the next number, so the order of the additions above decides these values.
  EXPECT_EQ(positions(), (std::map<std::string, std::int64_t>{
                             {wallet, 0}, {seeded, 1}, {keyed, 2}, {carded, 3}, {kWatchA, 4}}));
  // The three figures fit limits of 5, 20 and 20. Four key pairs leave 1, four wallet accounts
  // with keys leave 16, and one watched account leaves 19. The chat account takes no place in the
  // second sum.
  EXPECT_EQ(result("accounts_remainingKeypairCapacity"), 1);
  EXPECT_EQ(result("accounts_remainingAccountCapacity"), 16);
  EXPECT_EQ(result("accounts_remainingWatchOnlyAccountCapacity"), 19);

  // The arguments are the old and the new position. The account at 4 goes to 1, and those at 1, 2
  // and 3 each move up by one to make room.
  EXPECT_EQ(error("accounts_moveWalletAccount", {4, 1}), "");
  EXPECT_EQ(positions(), (std::map<std::string, std::int64_t>{
                             {wallet, 0}, {kWatchA, 1}, {seeded, 2}, {keyed, 3}, {carded, 4}}));
  // With five accounts the valid positions are 0 to 4, so 5 is one past the end.
  EXPECT_EQ(error("accounts_moveWalletAccount", {0, 5}), "invalid position");

  // A card's key pair goes without the password; the others take it. Positions close up.
  EXPECT_EQ(error("accounts_deleteKeypair", {"0xcard", ""}), "");
  EXPECT_EQ(error("accounts_deleteKeypair", {keypairs[1]["key-uid"], "0xwrong"}),
            "invalid password");
  // This was the key pair's only account. The lookup that follows shows that the key pair goes
  // with its last account.
  EXPECT_EQ(error("accounts_deleteAccount", {keyed, kPassword}), "");
  // The uid is already a Json here. Plain braces around a single Json can mean a copy of it
  // instead of a list of one, depending on the compiler, so the array is spelled out.
  EXPECT_EQ(error("accounts_getKeypairByKeyUID", Json::array({keypairs[2]["key-uid"]})),
            "keypair not found");
  // The two that went held the last positions, 4 and then 3, so the remaining three keep the
  // numbers they had.
  EXPECT_EQ(positions(),
            (std::map<std::string, std::int64_t>{{wallet, 0}, {kWatchA, 1}, {seeded, 2}}));

  EXPECT_EQ(error("accounts_updateKeypairName", {keypairs[1]["key-uid"], "Renamed"}), "");
  EXPECT_EQ(result("accounts_getKeypairByKeyUID", Json::array({keypairs[1]["key-uid"]}))["name"],
            "Renamed");
  // The edited account has no position member, and the check below shows that the update keeps the
  // stored position 1 instead of resetting it.
  Json edited = watchOnly(kWatchA, "Edited");
  edited["hidden"] = true;
  EXPECT_EQ(error("accounts_updateAccount", Json::array({edited})), "");
  const Json watched = result("accounts_getWatchOnlyAccounts");
  ASSERT_EQ(watched.size(), 1u);
  EXPECT_EQ(watched[0]["name"], "Edited");
  EXPECT_EQ(watched[0]["hidden"], true);
  EXPECT_EQ(watched[0]["position"], 1);
  // An update does not create accounts: a valid address that is not in the profile is an error.
  EXPECT_EQ(error("accounts_updateAccount", Json::array({watchOnly(kWatchB, "Nobody")})),
            "account not found");
}

TEST_F(StandinWalletAccounts, CapacitiesAreFixedLimits) {
  for (int i = 0; i < 20; ++i) {
    // Builds 20 distinct addresses that differ in their last two digits, "00" to "19". For i = 13
    // the tail is "1" and "3", which with the 38 letters makes the 40 digits needed.
    std::string address =
        "0x" + std::string(38, 'e') + (i < 10 ? "0" : "1") + std::to_string(i % 10);
    EXPECT_EQ(error("accounts_addAccount", {"", watchOnly(address, "W")}), "") << i;
  }
  EXPECT_EQ(result("accounts_remainingWatchOnlyAccountCapacity"), 0);
  // The address is valid and new, so the limit is the only thing that can refuse it.
  EXPECT_EQ(error("accounts_addAccount", {"", watchOnly(kWatchA, "One too many")}),
            "no more watch-only accounts can be added");
}

TEST_F(StandinWalletAccounts, ChecksumsNamesAndChainIds) {
  const std::string wallet = settings["dapps-address"];
  const Json stored = result("accounts_getAccounts")[0];
  const std::string mixed = stored["mixedcase-address"];
  EXPECT_NE(mixed, wallet);  // the odds of an address without letters are negligible
  // The checksum of an Ethereum address lives in the case of its letters. The mixed-case form
  // therefore passes, while the same address as the settings spell it fails. Too short an address
  // is an error, not a false.
  EXPECT_EQ(result("wallet_isChecksumValidForAddress", {mixed}), true);
  EXPECT_EQ(result("wallet_isChecksumValidForAddress", {wallet}), false);
  EXPECT_EQ(error("wallet_isChecksumValidForAddress", {"0x12"}), "invalid address");

  // An address without a name gives an empty string and no error.
  EXPECT_EQ(result("ens_getName", {1, wallet}), "");
  standin_set_ens_name("alice.eth", settings["public-key"].get<std::string>().c_str(),
                       wallet.c_str());
  // The name was set for the address as the settings spell it and is found by the mixed-case form,
  // so the lookup ignores letter case.
  EXPECT_EQ(result("ens_getName", {1, mixed}), "alice.eth");
  EXPECT_EQ(error("ens_getName", {"1", wallet}), "invalid params: the chain id must be an integer");

  EXPECT_EQ(result("wallet_fetchChainIDForURL", {"https://rpc.example/chain/42161"}), 42161);
  // None of these ends in a plain number after /chain/. The last one shows that "1a" is refused as
  // a whole and not read as 1.
  for (const char* url :
       {"https://rpc.example/", "https://rpc.example/chain/", "https://x/chain/1a"})
    EXPECT_EQ(error("wallet_fetchChainIDForURL", {url}), "cannot reach the RPC endpoint") << url;
}

TEST_F(StandinWalletAccounts, TheRecorderKeepsOnlyFingerprintsOfKeysAndPasswords) {
  standin_record_calls(1);
  const std::string otherPhrase = take(GetRandomMnemonic());
  const Json params = {{"name", "Seeded"}, {"path", kWalletPath}, {"emoji", ""}, {"colorId", ""}};
  // The replies of these calls are ignored, as only the recorded requests matter. Some name an
  // account or key pair that this profile does not have.
  call("accounts_addKeypairViaSeedPhrase", {otherPhrase, kPassword, "Seed", "", params});
  call("accounts_addKeypairViaPrivateKey", {"0x" + std::string(64, '2'), kPassword, "K", params});
  call("accounts_deleteAccount", {kWatchA, kPassword});
  call("accounts_deleteKeypair", {"0xnone", kPassword});
  call("wallet_getDerivedAddresses", {kPassword, settings["address"], {kWalletPath}});
  const std::string recorded = takeJson(standin_calls()).dump();
  // The private key is searched without its "0x", so it would be found with or without the prefix.
  for (const std::string& secret : {otherPhrase, std::string(kPassword), std::string(64, '2')})
    EXPECT_EQ(recorded.find(secret), std::string::npos) << secret;
  // Without this check an empty recording would pass the loop above. Finding the password's
  // fingerprint shows that the calls really were recorded.
  EXPECT_NE(recorded.find(take(standin_secret_fingerprint(kPassword))), std::string::npos);
}

TEST_F(StandinWalletAccounts, BalancesFromTheTableAndKeypairsToTheCardAndBack) {
  const std::string wallet = settings["dapps-address"];
  const Json entries = {{{"tokenAddress", "0x" + std::string(40, '0')},
                         {"tokenChainId", 1},
                         {"rawBalance", "42"},
                         {"hasError", false}}};
  EXPECT_EQ(error("standin_setWalletBalances", {wallet, entries}), "");
  // Each requested address gets a member in the reply, and one without entries in the table gets
  // an empty list. kWatchA was never added to this profile.
  EXPECT_EQ(result("wallet_fetchOrGetCachedWalletBalances", {{wallet, kWatchA}, true}),
            (Json{{wallet, entries}, {kWatchA, Json::array()}}));
  // Setting replaces what the address had, so an empty list clears it. The read below follows with
  // its flag set to false, where the one above passed true.
  EXPECT_EQ(error("standin_setWalletBalances", {wallet, Json::array()}), "");
  EXPECT_EQ(result("wallet_fetchOrGetCachedWalletBalances", {{wallet}, false}),
            (Json{{wallet, Json::array()}}));
  for (const char* method : {"wallet_startWallet", "wallet_restartWalletReloadTimer",
                             "wallet_refetchOwnedCollectibles", "wallet_refetchTxHistory"})
    EXPECT_EQ(result(method), Json()) << method;

  const std::string otherPhrase = take(GetRandomMnemonic());
  const Json params = {{"name", "Seeded"}, {"path", kWalletPath}, {"emoji", ""}, {"colorId", ""}};
  // Fatal on failure, because the next line takes the second key pair, which would not exist.
  ASSERT_EQ(error("accounts_addKeypairViaSeedPhrase", {otherPhrase, kPassword, "Seed", "", params}),
            "");
  const std::string seedKeyUid = result("accounts_getKeypairs")[1]["key-uid"];
  // The password is right, so the refusal concerns the profile's key pair itself.
  EXPECT_EQ(
      error("accounts_migrateNonProfileKeypairToColdWallet", {keyUid, kPassword, "mirvok-quenlet"}),
      "the profile keypair cannot be moved this way");
  EXPECT_EQ(error("accounts_migrateNonProfileKeypairToColdWallet",
                  {seedKeyUid, "0xwrong", "mirvok-quenlet"}),
            "invalid password");
  EXPECT_EQ(error("accounts_migrateNonProfileKeypairToColdWallet",
                  {seedKeyUid, kPassword, "mirvok-quenlet"}),
            "");
  Json moved = result("accounts_getKeypairByKeyUID", {seedKeyUid});
  EXPECT_EQ(moved["cold-wallet"], "mirvok-quenlet");
  // The move changes the accounts too: they are no longer operable in the app until the key pair
  // comes back.
  EXPECT_EQ(moved["accounts"][0]["operable"], "no");
  // The key pair to bring back is found through the phrase, so a random phrase leads to none.
  EXPECT_EQ(error("accounts_migrateNonProfileColdWalletKeypairToApp",
                  {take(GetRandomMnemonic()), kPassword}),
            "keypair not found");
  EXPECT_EQ(error("accounts_migrateNonProfileColdWalletKeypairToApp", {otherPhrase, kPassword}),
            "");
  moved = result("accounts_getKeypairByKeyUID", {seedKeyUid});
  EXPECT_EQ(moved["cold-wallet"], "");
  EXPECT_EQ(moved["accounts"][0]["operable"], "fully");
  // Everything is fully operable again at this point. The first call still succeeds with an empty
  // result, and the second returns an empty list.
  EXPECT_EQ(result("accounts_makeSeedPhraseKeypairFullyOperable", {otherPhrase, kPassword}),
            Json());
  EXPECT_EQ(result("accounts_makePartiallyOperableAccoutsFullyOperable", {kPassword}),
            Json::array());
  EXPECT_EQ(error("accounts_cleanKeystoreFiles", {"0xwrong"}), "invalid password");
}

TEST_F(StandinWalletAccounts, ActivityOfAnAddressIsWhatTheHookSays) {
  const std::string second = derived("m/44'/60'/0'/0/1")["address"];
  // Sends the address alone. The chain ids and the timeout of the earlier test can be left out.
  const auto hasActivity = [&](const std::string& address) {
    return result("wallet_addressDetails", {{{"address", address}}})["hasActivity"];
  };
  EXPECT_EQ(hasActivity(second), false);
  std::string upper = second;
  // Starts at 2 to leave the "0x" prefix in lower case. toupper returns an int, hence the cast.
  for (std::size_t i = 2; i < upper.size(); ++i)
    upper[i] = static_cast<char>(std::toupper(upper[i]));
  EXPECT_EQ(standin_set_address_activity(("0x" + upper.substr(2)).c_str(), 1), 1);
  EXPECT_EQ(hasActivity(second), true);  // any letter case
  // The derivation call reports the same activity as the address details, so setting it once
  // serves both.
  EXPECT_EQ(result("wallet_getDerivedAddresses",
                   {kPassword, settings["address"], {"m/44'/60'/0'/0/1"}})[0]["hasActivity"],
            true);
  // The hook answers 1 when it accepted the address and 0 when it refused it, as it does here for
  // a malformed and for a null one.
  EXPECT_EQ(standin_set_address_activity("0x12", 1), 0);
  EXPECT_EQ(standin_set_address_activity(nullptr, 1), 0);
  // Cleared with the lower-case spelling although it was set with the upper-case one: both refer
  // to the same entry.
  EXPECT_EQ(standin_set_address_activity(second.c_str(), 0), 1);
  EXPECT_EQ(hasActivity(second), false);
}

}  // namespace
}  // namespace standin_test
