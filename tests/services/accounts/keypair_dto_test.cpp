/*
 * Checks the decoding of key pairs, their accounts and saved addresses, and the rule that sums up
 * whether a key pair can be used. The decoder logs an unknown type and carries on, so the fixture
 * captures the log and the tests count its lines. Scalars of the wrong kind fall back to defaults,
 * while an accounts member that is neither a list nor null raises.
 */
#include "core/logging/log_fixture.h"
#include "services/accounts/dto/keypair.h"

namespace {

using core::json::JsonNode;
using services::accounts::getOperability;
using services::accounts::KeypairDto;
using services::accounts::toKeypairDto;
using services::accounts::toSavedAddressDto;

class KeypairDtoTest : public logtest::LogTest {
 protected:
  // The levels are set after the base SetUp, and TRACE keeps the console from dropping lines that
  // the tests count.
  void SetUp() override {
    LogTest::SetUp();
    core::logging::setMinLevels(core::logging::LogLevel::TRACE, core::logging::LogLevel::NONE);
  }
  // Counts over the whole captured text, which grows through a test, so callers compare with the
  // count taken before. Each search starts one character after the last hit; starting at the hit
  // itself would find it again for ever.
  std::size_t unknownTypeLines() {
    std::size_t count = 0;
    const std::string text = consoleText();
    for (std::size_t at = text.find("unknown keypair type"); at != std::string::npos;
         at = text.find("unknown keypair type", at + 1))
      ++count;
    return count;
  }
};

// Types are matched by exact case, so "Seed" is logged. A removed key pair is exempt whatever its
// type says, and "[]" is logged because it has neither a type nor the removed mark.
TEST_F(KeypairDtoTest, OnlyTheThreeTypesOfAKeptKeyPairPassSilently) {
  struct Case {
    const char* json;
    bool logged;
  } cases[] = {
      {R"({"type": "seed"})", false},
      {R"({"type": "profile"})", false},
      {R"({"type": "key"})", false},
      {R"({"type": "Seed"})", true},
      {R"({"type": "watch"})", true},
      {R"({"type": ""})", true},
      {R"({})", true},
      {R"({"removed": true})", false},
      {R"({"removed": true, "type": "odd"})", false},
      {R"([])", true},
  };
  for (const auto& c : cases) {
    const std::size_t before = unknownTypeLines();
    auto keypair = toKeypairDto(JsonNode::parse(c.json));
    ASSERT_NE(keypair, nullptr);
    EXPECT_EQ(unknownTypeLines() - before, c.logged ? 1u : 0u) << c.json;
  }
  auto odd = toKeypairDto(JsonNode::parse(R"({"type": "Seed"})"));
  // The unknown type is kept as it came, not cleared or replaced.
  EXPECT_EQ(odd->keypairType, "Seed");
  const std::string text = consoleText();
  EXPECT_NE(text.find("ERR"), std::string::npos);
  EXPECT_NE(text.find("kpType=Seed"), std::string::npos) << text;
}

TEST_F(KeypairDtoTest, ReadsScalarsAndAccountsInOrder) {
  auto keypair = toKeypairDto(JsonNode::parse(R"({"key-uid": "0xk", "name": "Main",
      "type": "profile", "derived-from": "0xd", "last-used-derivation-index": 3,
      "synced-from": "backup", "removed": false, "xpub": "xpub1", "cold-wallet": "card",
      "accounts": [{"address": "0x1", "operable": "fully"}, {"address": "0x2"}]})"));
  EXPECT_EQ(keypair->keyUid, "0xk");
  EXPECT_EQ(keypair->name, "Main");
  EXPECT_EQ(keypair->derivedFrom, "0xd");
  EXPECT_EQ(keypair->lastUsedDerivationIndex, 3);
  EXPECT_EQ(keypair->syncedFrom, "backup");
  EXPECT_EQ(keypair->extendedPublicKey, "xpub1");
  EXPECT_EQ(keypair->coldWalletType, "card");
  ASSERT_EQ(keypair->accounts.size(), 2u);
  EXPECT_EQ(keypair->accounts[0]->address, "0x1");
  EXPECT_EQ(keypair->accounts[1]->address, "0x2");
  // A null list reads as no accounts, but an empty object raises even though it holds nothing
  // either.
  EXPECT_TRUE(
      toKeypairDto(JsonNode::parse(R"({"type": "seed", "accounts": null})"))->accounts.empty());
  EXPECT_THROW(toKeypairDto(JsonNode::parse(R"({"type": "seed", "accounts": {}})")),
               core::ValueError);
}

TEST_F(KeypairDtoTest, AccountsReadTheFieldsOfTheKeyPairScreensByKind) {
  // The second account gives each field a wrong kind, and the third is a bare number. Both still
  // take their place in the list, so three accounts come out.
  auto keypair = toKeypairDto(JsonNode::parse(R"({"type": "seed", "accounts": [
      {"name": "Main", "address": "0x1", "key-uid": "0xk", "path": "m/44'/60'/0'/0/0",
       "colorId": "primary", "wallet": true, "chat": false, "public-key": "0x04",
       "emoji": "🐱", "operable": "partially", "hidden": true},
      {"path": 5, "wallet": "true", "chat": 1, "public-key": null, "emoji": ["x"],
       "hidden": "true"}, 7]})"));
  ASSERT_EQ(keypair->accounts.size(), 3u);
  const auto& full = *keypair->accounts[0];
  EXPECT_EQ(full.name, "Main");
  EXPECT_EQ(full.keyUid, "0xk");
  EXPECT_EQ(full.path, "m/44'/60'/0'/0/0");
  EXPECT_EQ(full.colorId, "PRIMARY");  // held in upper case
  EXPECT_TRUE(full.isWallet);
  EXPECT_FALSE(full.isChat);
  EXPECT_EQ(full.publicKey, "0x04");
  EXPECT_EQ(full.emoji, "🐱");
  EXPECT_EQ(full.operable, "partially");
  EXPECT_TRUE(full.hideFromTotalBalance);
  for (std::size_t i : {1u, 2u}) {  // other kinds, and a value that is not an object
    const auto& other = *keypair->accounts[i];
    // Joined so that one comparison covers three fields: the sum is empty only if each part is.
    EXPECT_EQ(other.path + other.publicKey + other.emoji, "");
    // Only a JSON boolean sets these: the text "true" and the number 1 both read as false.
    EXPECT_FALSE(other.isWallet || other.isChat || other.hideFromTotalBalance);
  }
}

// The order inside the decoder matters: the type is checked before the accounts, so a key pair
// that then fails has already left its line in the log.
TEST_F(KeypairDtoTest, AccountsOfAnotherKindFailAfterTheTypeIsLogged) {
  struct Case {
    const char* json;
    std::size_t accounts;  // when read
    bool fails;
  } cases[] = {
      {R"({"type": "odd", "accounts": "0x1"})", 0, true},
      {R"({"type": "odd", "accounts": 1})", 0, true},
      {R"({"type": "odd", "accounts": true})", 0, true},
      {R"({"type": "odd", "accounts": {"address": "0x1"}})", 0, true},
      {R"({"type": "odd", "accounts": [null, {}]})", 2, false},
      {R"({"type": "odd", "accounts": []})", 0, false},
      {R"({"type": "odd"})", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const std::size_t before = unknownTypeLines();
    const JsonNode json = JsonNode::parse(c.json);
    if (c.fails) {
      EXPECT_THROW(toKeypairDto(json), core::ValueError);
    } else {
      const auto keypair = toKeypairDto(json);
      ASSERT_EQ(keypair->accounts.size(), c.accounts);
      // Null and the empty object both become default accounts, so code that walks the list meets
      // no null pointer.
      for (const auto& account : keypair->accounts) EXPECT_NE(account, nullptr);
    }
    EXPECT_EQ(unknownTypeLines(), before + 1);
  }
}

// "no" decides even when "partially" stands before it, so the first account that is not fully
// operable must not settle the result. An empty list counts as fully operable, and so do "No" and
// "Partially", since the words are compared by exact case.
TEST_F(KeypairDtoTest, OperabilityLooksForNoBeforePartially) {
  auto withAccounts = [](std::vector<std::string> operable) {
    KeypairDto keypair;
    for (auto& o : operable) {
      auto account = std::make_shared<services::wallet_account::WalletAccountDto>();
      account->operable = o;
      keypair.accounts.push_back(account);
    }
    return keypair;
  };
  struct Case {
    std::vector<std::string> operable;
    const char* result;
  } cases[] = {
      {{"partially", "no", "fully"}, "no"}, {{"fully", "partially"}, "partially"}, {{}, "fully"},
      {{"fully", "fully"}, "fully"},        {{"No", "Partially"}, "fully"},
  };
  for (const auto& c : cases) EXPECT_EQ(getOperability(withAccounts(c.operable)), c.result);
}

TEST_F(KeypairDtoTest, SavedAddressUpperCasesItsColour) {
  auto entry = toSavedAddressDto(JsonNode::parse(R"({"name": "Bob", "address": "0xb",
      "mixedcaseAddress": "0xB", "ens": "bob.eth", "colorId": "primary", "isTest": true,
      "removed": false, "createdAt": 1700000000})"));
  EXPECT_EQ(entry->name, "Bob");
  EXPECT_EQ(entry->mixedcaseAddress, "0xB");
  EXPECT_EQ(entry->ens, "bob.eth");
  EXPECT_EQ(entry->colorId, "PRIMARY");
  EXPECT_TRUE(entry->isTest);
  EXPECT_EQ(entry->createdAt, 1700000000);
  // 1.5e9 is a whole number in value but is written as floating point, so it is read as 0, not as
  // 1500000000.
  entry = toSavedAddressDto(JsonNode::parse(R"({"colorId": 3, "createdAt": 1.5e9})"));
  EXPECT_EQ(entry->colorId, "");
  EXPECT_EQ(entry->createdAt, 0);
  // Upper-casing covers letters beyond ASCII, here the two-byte ü.
  EXPECT_EQ(toSavedAddressDto(JsonNode::parse(R"({"colorId": "grün"})"))->colorId, "GRÜN");
  // The byte 0xff can never occur in UTF-8 and has to pass through unchanged. The literal is split
  // because a hex escape takes each hex digit that follows, and "\xffb" would be read as one
  // escape.
  EXPECT_EQ(services::accounts::toUpperUtf8("a\xff"
                                            "b"),
            "A\xff"
            "B");
}

}  // namespace
