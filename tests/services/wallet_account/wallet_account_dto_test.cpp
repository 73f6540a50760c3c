// Wallet account records read from the backend's objects: each key only with its own JSON kind,
// the colour id in upper case, and derived addresses the same way.
#include <gtest/gtest.h>

#include "services/wallet_account/dto/derived_address.h"
#include "services/wallet_account/dto/wallet_account.h"
#include "support/json_round_trip.h"

namespace services::wallet_account {
namespace {

using core::json::JsonNode;

// Every field of an account on one line, to compare whole records.
std::string fields(const WalletAccountDto& a) {
  // Bools print as 0 or 1, and two pairs share a slot without a separator: isWallet with isChat,
  // then assetsLoading with removed. So "10" is a wallet account that is not a chat account, and
  // "01" is one removed but not loading.
  return a.name + "|" + a.address + "|" + a.mixedcaseAddress + "|" + a.keyUid + "|" + a.path + "|" +
         a.colorId + "|" + a.publicKey + "|" + a.walletType + "|" + std::to_string(a.isWallet) +
         std::to_string(a.isChat) + "|" + a.emoji + "|" + a.ens + "|" +
         std::to_string(a.assetsLoading) + std::to_string(a.removed) + "|" + a.operable + "|" +
         std::to_string(a.createdAt) + "|" + std::to_string(a.position) + "|" +
         std::to_string(a.hideFromTotalBalance);
}

// The text of an untouched record: empty strings, and 0 for each number and bool. A case expecting
// it says that nothing in its JSON was taken over.
const std::string kDefaults = fields(WalletAccountDto{});

TEST(WalletAccountDto, ReadsEveryKeyOfItsKindOnly) {
  // Each key the reader knows is present with its right kind and a value other than the default,
  // so a key left unread would show in the comparison.
  const auto full = toWalletAccountDto(JsonNode::parse(R"({
      "name": "Main", "address": "0xabc", "mixedcase-address": "0xAbC", "key-uid": "0xk",
      "path": "m/44'/60'/0'/0/0", "colorId": "sky", "wallet": true, "chat": false,
      "public-key": "0x04", "type": "generated", "emoji": "🐱", "removed": true,
      "operable": "partially", "createdAt": 1700000000, "position": 4, "hidden": true,
      "ens": "main.eth", "assetsLoading": true, "unknown": 1})"));
  // "ens" and "assetsLoading" are in the JSON but not in the result: the slot after the emoji
  // stays empty and the first digit of "01" stays 0. Those two fields are not read from the
  // backend's object, and neither is the unknown key. "sky" has become "SKY".
  EXPECT_EQ(fields(*full),
            "Main|0xabc|0xAbC|0xk|m/44'/60'/0'/0/0|SKY|0x04|generated|10|🐱||01|partially|"
            "1700000000|4|1");

  // No case may throw: an unsuitable value is passed over and its field keeps the default.
  const struct {
    const char* json;
    std::string expected;  // fields() of the record read
  } cases[] = {
      // Anything but an object gives the defaults.
      {"null", kDefaults},
      {"[1, 2]", kDefaults},
      {R"("0xabc")", kDefaults},
      // Full Unicode upper case of the colour id; one already upper case stays.
      {R"({"colorId": "ébène"})", "|||||ÉBÈNE|||00|||00||0|0|0"},
      {R"({"colorId": "SKY"})", "|||||SKY|||00|||00||0|0|0"},
      // A float, a string or a null where an integer or a bool belongs leaves the default.
      {R"({"position": 3.0, "createdAt": "5"})", kDefaults},
      {R"({"hidden": "true", "wallet": 1, "chat": null})", kDefaults},
      {R"({"name": 7, "address": ["0x1"], "key-uid": {}, "operable": false})", kDefaults},
  };
  for (const auto& c : cases) {
    // Adds the JSON text to a failure message, since the compared lines alone do not tell which
    // case failed.
    SCOPED_TRACE(c.json);
    EXPECT_EQ(fields(*toWalletAccountDto(JsonNode::parse(c.json))), c.expected);
  }
}

TEST(WalletAccountDto, WithoutAKeyUidItIsWatchOnlyAndAddressesKeepTheirCase) {
  // The first entry has no "key-uid" and the second has one. Their addresses differ only in the
  // case of the letters.
  const auto accounts = toWalletAccountDtos(JsonNode::parse(
      R"([{"address": "0xAB", "type": "watch"}, {"address": "0xab", "key-uid": "0xk"}])"));
  ASSERT_EQ(accounts.size(), 2u);
  EXPECT_EQ(accounts[0]->keyUid, "");
  // Addresses are compared exactly as written, so "0xAB" does not match "0xab".
  EXPECT_FALSE(hasAddress(*accounts[0], accounts[1]->address));
  EXPECT_TRUE(hasAddress(*accounts[1], "0xab"));
  // A single account object is not taken as a list of one; anything but an array gives an empty
  // list.
  EXPECT_TRUE(toWalletAccountDtos(JsonNode::parse(R"({"address": "0x1"})")).empty());
  // Each read makes a new record.
  EXPECT_NE(toWalletAccountDto(JsonNode::object()), toWalletAccountDto(JsonNode::object()));
}

TEST(WalletAccountDto, SortingByPositionIsStable) {
  std::vector<WalletAccountPtr> accounts;
  // The addresses serve as labels. "a" and "c" share position 2, and only a stable sort is sure to
  // keep "a" before "c".
  for (const auto& [position, name] :
       std::vector<std::pair<int, std::string>>{{2, "a"}, {0, "b"}, {2, "c"}, {1, "d"}}) {
    accounts.push_back(std::make_shared<WalletAccountDto>());
    accounts.back()->position = position;
    accounts.back()->address = name;
  }
  sortByPosition(accounts);
  // Positions 2, 0, 2, 1 become 0, 1, 2, 2, which puts b and d first and then the tied pair in its
  // input order.
  EXPECT_EQ(addressesOf(accounts), (std::vector<std::string>{"b", "d", "a", "c"}));
  // The comparison gives exactly -1, 0 or 1: here 0 against 1, then 2 against 2, then 2 against 1.
  EXPECT_EQ(comparePosition(*accounts[0], *accounts[1]), -1);
  EXPECT_EQ(comparePosition(*accounts[2], *accounts[3]), 0);
  EXPECT_EQ(comparePosition(*accounts[3], *accounts[1]), 1);
  // Only a JSON string yields a text; a number is not converted to one.
  EXPECT_EQ(jsonText(JsonNode("x")), std::optional<std::string>("x"));
  EXPECT_EQ(jsonText(JsonNode(1)), std::nullopt);
}

TEST(DerivedAddressDto, ReadsItsKeysByKindAndResetsAGivenRecord) {
  const JsonNode full = JsonNode::parse(R"({"address": "0x1", "public-key": "0x04",
      "path": "m/44'/60'/0'/0/1", "hasActivity": true, "alreadyCreated": true})");
  // Kept as a filled record, so that the loop below can start from values that must disappear.
  const DerivedAddressDto read = toDerivedAddressDto(full);
  EXPECT_EQ(read.address + read.publicKey + read.path, "0x10x04m/44'/60'/0'/0/1");
  EXPECT_TRUE(read.hasActivity && read.alreadyCreated);

  for (const char* json : {"7", "null", R"({"address": 1, "path": null, "hasActivity": "yes",
                                            "alreadyCreated": 1})"}) {
    SCOPED_TRACE(json);
    // A fresh copy of the filled record for each case: a field the reader failed to reset would
    // still show its old value. This holds for input that is no object as well as for keys of the
    // wrong kind.
    DerivedAddressDto reused = read;
    toDerivedAddressDto(JsonNode::parse(json), reused);
    EXPECT_EQ(reused.address + reused.publicKey + reused.path, "");
    EXPECT_FALSE(reused.hasActivity || reused.alreadyCreated);
  }
  // An element that is no object still yields a record, so the result has as many entries as the
  // array. Input that is no array yields none.
  EXPECT_EQ(toDerivedAddressDtos(JsonNode::parse(R"([{"address": "0x1"}, 5])")).size(), 2u);
  EXPECT_TRUE(toDerivedAddressDtos(JsonNode("")).empty());
}

TEST(WalletAccountRecords, FieldTablesRoundTrip) {
  using test_support::roundTripCase;
  // The keys each record's field table must list. "ens" and "assetsLoading" are absent here, in
  // line with the reader that ignores them.
  const std::vector<test_support::RoundTripCase> cases = {
      roundTripCase<WalletAccountDto>({"$type", "name", "address", "mixedcase-address", "key-uid",
                                       "path", "colorId", "wallet", "chat", "public-key", "type",
                                       "emoji", "removed", "operable", "createdAt", "position",
                                       "hidden"}),
      roundTripCase<DerivedAddressDto>(
          {"$type", "address", "public-key", "path", "hasActivity", "alreadyCreated"}),
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The check runs here and not while the list is built, so its failures carry the trace with
    // the record's name.
    c.check();
  }
}

}  // namespace
}  // namespace services::wallet_account
