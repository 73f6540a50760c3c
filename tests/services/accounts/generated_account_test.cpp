/*
 * Checks the decoding of generated accounts and of a page of activity notifications, straight from
 * JSON without a backend. Each derived account goes into a table under its path, and the five
 * known paths also fill a named field. Members of the wrong kind become empty, but a container of
 * the wrong kind raises, so a bad value costs one field and a bad structure costs the whole reply.
 */
#include "services/accounts/dto/generated_account.h"

#include <gtest/gtest.h>

#include "core/error.h"
#include "services/chat/dto/activity_center_notification.h"

namespace {

using core::json::JsonNode;
using namespace services::accounts;

// Six paths are given and five have a named field. The sixth, ending in 0/1, differs from the
// default wallet in its last digit and must not overwrite it.
TEST(GeneratedAccountDto, ReadsTheKeyPairAndTheFiveFixedAccounts) {
  auto account = toGeneratedAccountDto(JsonNode::parse(R"({
      "id": "0xid", "privateKey": "0xpriv", "publicKey": "0x04pub", "address": "0xaddr",
      "keyUid": "0xuid", "mnemonic": "one two", "alias": "ignored",
      "derived": {
        "m/43'/60'/1581'/0'/0": {"publicKey": "0xw", "address": "0xwa", "privateKey": "0xwp"},
        "m/44'/60'/0'/0": {"publicKey": "0xr", "address": "0xra"},
        "m/44'/60'/0'/0/0": {"publicKey": "0xd", "address": "0xda"},
        "m/44'/60'/0'/0/1": {"publicKey": "0xn", "address": "0xna"},
        "m/43'/60'/1581'": {"publicKey": "0xe", "address": "0xea"},
        "m/43'/60'/1581'/1'/0": {"publicKey": "0xc", "address": "0xca"}}})"));
  EXPECT_EQ(account.id, "0xid");
  EXPECT_EQ(account.privateKey, "0xpriv");
  EXPECT_EQ(account.publicKey, "0x04pub");
  EXPECT_EQ(account.address, "0xaddr");
  EXPECT_EQ(account.keyUid, "0xuid");
  EXPECT_EQ(account.mnemonic, "one two");
  // The reply holds an alias, but the decoder does not take it over.
  EXPECT_EQ(account.alias, "");

  const auto& derived = account.derivedAccounts;
  EXPECT_EQ(derived.whisper.publicKey, "0xw");
  EXPECT_EQ(derived.whisper.privateKey, "0xwp");
  // The path is taken from the member's name, as the object under it has no such field.
  EXPECT_EQ(derived.whisper.derivationPath, "m/43'/60'/1581'/0'/0");
  EXPECT_EQ(derived.walletRoot.address, "0xra");
  // The next account of the wallet branch is only in the table.
  EXPECT_EQ(derived.defaultWallet.address, "0xda");
  EXPECT_EQ(derived.eip1581.address, "0xea");
  EXPECT_EQ(derived.encryption.publicKey, "0xc");
  // The named accounts are in the table as well: five of them and the one without a field.
  ASSERT_EQ(derived.derivations.size(), 6u);
  EXPECT_EQ(derived.derivations.at("m/44'/60'/0'/0/1").address, "0xna");
  EXPECT_EQ(derived.derivations.at("m/44'/60'/0'/0/1").derivationPath, "m/44'/60'/0'/0/1");
  EXPECT_EQ(derived.derivations.at("m/44'/60'/0'/0/0").address, "0xda");
}

// Paths are matched as exact text, so one more slash at the end is a different path.
TEST(GeneratedAccountDto, LenientMembersAndNamesThatAreAlmostFixed) {
  auto derived = toDerivedAccounts(JsonNode::parse(R"({
      "m/44'/60'/0'/0/0/": {"address": "0xslash"},
      "m/44'/60'/0'/0": {"address": 7, "publicKey": null, "privateKey": ["x"]},
      "m/1": "not an object"})"));
  // A trailing separator fills only the table.
  EXPECT_EQ(derived.defaultWallet.address, "");
  EXPECT_EQ(derived.derivations.at("m/44'/60'/0'/0/0/").address, "0xslash");
  // Members of the wrong kind stay empty and are no failure.
  EXPECT_EQ(derived.walletRoot.derivationPath, "m/44'/60'/0'/0");
  EXPECT_EQ(derived.walletRoot.address, "");
  EXPECT_EQ(derived.walletRoot.publicKey, "");
  EXPECT_EQ(derived.walletRoot.privateKey, "");
  // A value that is no object still gets its entry, with the path filled and the rest empty.
  EXPECT_EQ(derived.derivations.at("m/1").derivationPath, "m/1");
  EXPECT_EQ(derived.derivations.at("m/1").address, "");

  EXPECT_TRUE(toDerivedAccounts(JsonNode::object()).derivations.empty());
  // Without a derived member the account is read as usual. Leaving it out is allowed; giving it
  // another kind is not.
  auto noDerived = toGeneratedAccountDto(JsonNode::parse(R"({"keyUid": 3, "address": "0xa"})"));
  EXPECT_EQ(noDerived.keyUid, "");
  EXPECT_EQ(noDerived.address, "0xa");
  EXPECT_TRUE(noDerived.derivedAccounts.derivations.empty());
  EXPECT_EQ(toGeneratedAccountDto(JsonNode::parse("[1]")).address, "");
}

// A null counts as the wrong kind here, unlike a missing member, and so does an empty array,
// although it holds nothing.
TEST(GeneratedAccountDto, DerivedThatIsNoObjectIsAFailure) {
  for (const char* derived : {"[]", "null", "\"m/1\"", "3"}) {
    const std::string text = std::string(R"({"keyUid": "k", "derived": )") + derived + "}";
    EXPECT_THROW(toGeneratedAccountDto(JsonNode::parse(text)), core::ValueError) << derived;
  }
}

TEST(ActivityCenterNotificationsResponse, ReadsThePage) {
  using services::chat::toActivityCenterNotificationsResponse;
  auto page = toActivityCenterNotificationsResponse(JsonNode::parse(
      R"({"cursor": "c1", "notifications": [{"id": "n1", "chatId": "x"}, {"id": "n2"}]})"));
  EXPECT_EQ(page.cursor, "c1");
  ASSERT_EQ(page.notifications.size(), 2u);
  EXPECT_EQ(page.notifications[0]->id, "n1");
  EXPECT_EQ(page.notifications[0]->chatId, "x");
  EXPECT_EQ(page.notifications[1]->id, "n2");

  // For notifications null does mean an empty page, and a cursor that is a number is read as
  // empty. Only a filled member that is no list raises.
  auto empty = toActivityCenterNotificationsResponse(
      JsonNode::parse(R"({"cursor": 4, "notifications": null})"));
  EXPECT_EQ(empty.cursor, "");
  EXPECT_TRUE(empty.notifications.empty());
  EXPECT_ANY_THROW(
      toActivityCenterNotificationsResponse(JsonNode::parse(R"({"notifications": {"id": "n1"}})")));
}

}  // namespace
