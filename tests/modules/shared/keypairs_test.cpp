/*
 * Checks how key pair records are turned into the items and lists that the screens use. Records
 * are built by two small helpers whose addresses and type texts select the branch to be tested.
 * The user profile is a shared object that the code under test reads for the profile's key, name
 * and image, so the fixture fills it before a test and clears it afterwards. Problems are reported
 * in the log, not by exceptions, so the tests read the captured console text as well as the
 * result.
 */
#include "modules/shared/keypairs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge_events.h"
#include "core/logging/log_fixture.h"
#include "global/user_profile.h"

namespace {

using modules::shared::buildKeyPairItem;
using modules::shared::buildKeyPairsList;
using modules::shared::KeyPairItem;
using modules::shared::KeyPairType;
using services::accounts::KeypairDto;
using services::wallet_account::WalletAccountDto;

// The address steers the flags: "0xw" is the wallet account and "0xh" is hidden from the total.
// Operability is "partially" because "fully" is also what an empty account reads, and a value that
// was not copied would go unnoticed.
std::shared_ptr<WalletAccountDto> walletAccount(const std::string& address, bool isChat = false,
                                                const std::string& emoji = "") {
  auto account = std::make_shared<WalletAccountDto>();
  account->name = "Account " + address;
  account->address = address;
  account->path = isChat ? "m/43'/60'/1581'/0'/0" : "m/44'/60'/0'/0/0";
  account->colorId = "PRIMARY";
  account->publicKey = "pub-" + address;
  account->isChat = isChat;
  account->isWallet = address == "0xw";
  account->emoji = emoji;
  account->operable = "partially";
  account->hideFromTotalBalance = address == "0xh";
  return account;
}

// The type text chooses the kind of item: "profile", "seed" and "key" are known, and other text
// gives Unknown. A coldWallet text that is not empty marks the pair as migrated.
std::shared_ptr<KeypairDto> keypairRecord(const std::string& keyUid, const std::string& type,
                                          std::vector<std::shared_ptr<WalletAccountDto>> accounts,
                                          const std::string& coldWallet = "") {
  auto keypair = std::make_shared<KeypairDto>();
  keypair->keyUid = keyUid;
  keypair->name = "Pair " + keyUid;
  keypair->keypairType = type;
  keypair->derivedFrom = "0xmaster-" + keyUid;
  keypair->lastUsedDerivationIndex = 2;
  keypair->syncedFrom = "backup";
  keypair->accounts = std::move(accounts);
  keypair->coldWalletType = coldWallet;
  return keypair;
}

// key uid, type number, icon and the account addresses of each item.
std::vector<std::string> describe(const std::vector<std::shared_ptr<KeyPairItem>>& items) {
  std::vector<std::string> out;
  for (const auto& item : items) {
    // A seed pair with two accounts becomes "seed 1 [key_pair_seed_phrase] 0xs1 0xs2". An item
    // without an icon shows empty brackets.
    std::string line = item->getKeyUid() + " " + std::to_string(item->getPairType()) + " [" +
                       item->getIcon() + "]";
    for (const auto& account : item->accounts().items()) line += " " + account->getAddress();
    out.push_back(line);
  }
  return out;
}

class KeyPairsTest : public logtest::LogTest {
 protected:
  void SetUp() override {
    LogTest::SetUp();
    // The lowest level is needed for the console, since one test looks for a debug line and counts
    // how many there are.
    core::logging::setMinLevels(core::logging::LogLevel::TRACE, core::logging::LogLevel::NONE);
    shared_test::fake();
    shared_test::clearEvents();
    profile = global::userProfileInstance();
    profile->pubKey = "0x04me";
    profile->username = "Gentle Otter";
    // A preferred name would take precedence over the display name, so it is emptied to let "Me"
    // show through.
    profile->setPreferredName("");
    profile->setDisplayName("Me");
    profile->setThumbnailImage("thumb");
  }
  // The profile outlives the test, so values left in it would leak into tests that expect an empty
  // one.
  void TearDown() override {
    profile->pubKey.clear();
    profile->username.clear();
    profile->setDisplayName("");
    profile->setThumbnailImage("");
    LogTest::TearDown();
  }

  std::shared_ptr<global::UserProfile> profile;
};

TEST_F(KeyPairsTest, ListsAsTheScreensShowThem) {
  const auto seed = keypairRecord("seed", "seed", {walletAccount("0xs1"), walletAccount("0xs2")});
  const auto profilePair =
      keypairRecord("profile", "profile", {walletAccount("0xchat", true), walletAccount("0xw")});
  const auto key = keypairRecord("key", "key", {walletAccount("0xk")});
  const auto odd = keypairRecord("odd", "watch", {walletAccount("0xo")});
  // Same type as the first record, but migrated, so only the skip flag can explain why it is
  // missing from a result.
  const auto card = keypairRecord("card", "seed", {walletAccount("0xc")}, "mirvok-quenlet");
  // Shares the key uid of the other profile pair but is migrated, which shows that the profile
  // gets no exemption when migrated pairs are skipped.
  const auto cardProfile =
      keypairRecord("profile", "profile", {walletAccount("0xw")}, "mirvok-quenlet");
  // A pair without accounts cannot become an item. It is left out of the list and leaves an error
  // in the log, and the other records are still handled.
  const auto empty = keypairRecord("empty", "seed", {});
  // expected uses the form of describe(). In the first case the input is seed, profile, key, and
  // the profile moves to the front while the others keep their order. Its account "0xchat" does
  // not appear, because chat accounts are not listed.
  struct Case {
    const char* name;
    std::vector<std::shared_ptr<KeypairDto>> records;
    bool skipMigratedPairs;
    bool skipPrivateKeyPairs;
    std::vector<std::string> expected;
  } cases[] = {
      {"profile first, the others in order",
       {seed, profilePair, key},
       false,
       false,
       {"profile 0 [] 0xw", "seed 1 [key_pair_seed_phrase] 0xs1 0xs2", "key 2 [objects] 0xk"}},
      {"private key pairs skipped",
       {seed, profilePair, key},
       false,
       true,
       {"profile 0 [] 0xw", "seed 1 [key_pair_seed_phrase] 0xs1 0xs2"}},
      {"migrated pairs skipped, the profile's too",
       {seed, card, cardProfile, key},
       true,
       false,
       {"seed 1 [key_pair_seed_phrase] 0xs1 0xs2", "key 2 [objects] 0xk"}},
      {"migrated pairs kept unless asked",
       {card, cardProfile},
       false,
       false,
       {"profile 0 [] 0xw", "card 1 [key_pair_seed_phrase] 0xc"}},
      {"another type text stays Unknown, in input order",
       {odd, seed, empty},
       false,
       false,
       {"odd -1 [] 0xo", "seed 1 [key_pair_seed_phrase] 0xs1 0xs2"}},
      {"nothing left", {card, empty}, true, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(describe(buildKeyPairsList(c.records, c.skipMigratedPairs, c.skipPrivateKeyPairs)),
              c.expected);
  }
  // The text covers all cases run above, so the counts below are totals over the whole table.
  const std::string log = consoleText();
  EXPECT_NE(log.find("there must not be any keypair without accounts"), std::string::npos);
  EXPECT_NE(log.find("keyUid=empty"), std::string::npos) << log;
  EXPECT_NE(log.find("\"shared-keypairs\""), std::string::npos) << log;
  // Only the last case comes out empty: one debug line, with no properties of its own.
  const std::string emptyLine =
      "DBG " + std::string(logtest::fixedStamp) +
      " sm_there is no any key pair for the logged in user that is not already migrated to a "
      "quenlet topics=\"shared-keypairs\"";
  std::size_t debugLines = 0;
  // The search restarts one character after the last hit, so it moves on and ends at npos.
  for (std::size_t at = log.find("DBG"); at != std::string::npos; at = log.find("DBG", at + 1)) {
    ++debugLines;
  }
  EXPECT_EQ(debugLines, 1u);
  EXPECT_NE(log.find(emptyLine), std::string::npos) << log;
}

TEST_F(KeyPairsTest, ItemOfTheProfileKeyPair) {
  auto item = buildKeyPairItem(*keypairRecord(
      "profile", "profile", {walletAccount("0xchat", true), walletAccount("0xw", false, "🐱")}));
  ASSERT_NE(item, nullptr);
  // Key uid, derivation data and icon are given when the item is made and so send no signal. Key,
  // name, image and type are set afterwards, and the observed account is chosen once the accounts
  // are in.
  EXPECT_EQ(
      shared_test::take(*item),
      (std::vector<std::string>{"pubKeyChanged", "nameChanged", "imageChanged", "pairTypeChanged",
                                "observedAccountChanged", "operabilityChanged"}));
  // For the profile pair the key, name and image come from the user profile, replacing the
  // record's "Pair profile" and its first account's key.
  EXPECT_EQ(item->getPubKey(), "0x04me");
  EXPECT_EQ(item->getName(), "Me");
  EXPECT_EQ(item->getImage(), "thumb");
  EXPECT_EQ(item->pairType(), KeyPairType::Profile);
  EXPECT_EQ(item->getDerivedFrom(), "0xmaster-profile");
  EXPECT_EQ(item->getLastUsedDerivationIndex(), 2);
  EXPECT_EQ(item->getSyncedFrom(), "backup");
  EXPECT_FALSE(item->getMigratedToColdWallet());
  // Two accounts went in, but the chat account is dropped.
  ASSERT_EQ(item->accounts().getCount(), 1);
  const auto& account = *item->accounts().items()[0];
  EXPECT_EQ(item->observedAccount().get(), &account);
  EXPECT_EQ(account.getName(), "Account 0xw");
  EXPECT_EQ(account.getPath(), "m/44'/60'/0'/0/0");
  EXPECT_EQ(account.getPubKey(), "pub-0xw");
  EXPECT_EQ(account.getColorId(), "PRIMARY");
  EXPECT_EQ(account.getEmoji(), "🐱");
  EXPECT_EQ(account.getIcon(), "");  // an emoji: no icon
  EXPECT_EQ(account.getOperability(), "partially");
  // The record's wallet flag, set for "0xw", becomes the default account flag.
  EXPECT_TRUE(account.getIsDefaultAccount());
  // The balance starts as zero without a token but counts as fetched, so a new item does not look
  // as if it were still loading.
  EXPECT_TRUE(account.getBalanceFetched());
  EXPECT_EQ(account.getBalance()->getAmount(), 0);
  EXPECT_EQ(account.getBalance()->getTokenKey() + account.getBalance()->getSymbol(), "");

  // The preferred name wins over the display name "Me" when it is not empty.
  profile->setPreferredName("me.eth");
  auto named = buildKeyPairItem(*keypairRecord("profile", "profile", {walletAccount("0xw")}));
  EXPECT_EQ(named->getName(), "me.eth");
  // TearDown does not reset this field, so it is put back here.
  profile->setPreferredName("");
}

TEST_F(KeyPairsTest, ItemsOfOtherKeyPairs) {
  // A first account that is the chat account gives the key, but is not listed.
  auto seed = buildKeyPairItem(
      *keypairRecord("seed", "seed", {walletAccount("0xchat", true), walletAccount("0xh")}), true);
  EXPECT_EQ(seed->getPubKey(), "pub-0xchat");
  EXPECT_EQ(seed->getName(), "Pair seed");
  EXPECT_EQ(seed->getImage(), "");
  ASSERT_EQ(seed->accounts().getCount(), 1);
  const auto& hidden = *seed->accounts().items()[0];
  // Without an emoji the account falls back to the "wallet" icon; the profile test shows the
  // reverse, an emoji and no icon.
  EXPECT_EQ(hidden.getIcon(), "wallet");
  EXPECT_TRUE(hidden.hideFromTotalBalance());
  // This comes from the second argument of buildKeyPairItem, not from the record. It was passed as
  // true above, and the card pair below shows false when it is left out.
  EXPECT_TRUE(hidden.areTestNetworksEnabled());
  EXPECT_FALSE(hidden.getIsDefaultAccount());

  // A pair whose only account is the chat account still gives an item, with an empty account list
  // and an empty observed account. That differs from a record with no accounts at all, which gives
  // null.
  auto onlyChat = buildKeyPairItem(*keypairRecord("chat", "seed", {walletAccount("0xc", true)}));
  ASSERT_NE(onlyChat, nullptr);
  EXPECT_EQ(onlyChat->accounts().getCount(), 0);
  EXPECT_EQ(onlyChat->getOperability(), "fully");
  EXPECT_NE(onlyChat->observedAccount(), nullptr);

  auto card = buildKeyPairItem(*keypairRecord("card", "key", {walletAccount("0xk")}, "x"));
  EXPECT_TRUE(card->getMigratedToColdWallet());
  EXPECT_FALSE(card->accounts().items()[0]->areTestNetworksEnabled());

  // Without a first account there is nothing to take the key from. The result is null and an error
  // naming the key uid is logged, so callers must check the pointer.
  EXPECT_EQ(buildKeyPairItem(*keypairRecord("none", "key", {})), nullptr);
  const std::string log = consoleText();
  EXPECT_NE(log.find("ERR"), std::string::npos);
  EXPECT_NE(log.find("keyUid=none"), std::string::npos) << log;
}

}  // namespace
