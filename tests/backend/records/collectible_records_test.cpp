/*
 * Feeds JSON text to the readers of collectibles, owners and community token metadata, and checks
 * the records or the failure messages that come back. The main test is a table whose rows name
 * either an exact failure or a check to run on the record, and one loop chooses between them. Its
 * rows mostly build on a helper that supplies the required members, so a row shows just the member
 * it is about. The last test turns contract ids into text and back. Messages are compared whole,
 * so rewording one in a reader breaks the rows that quote it.
 */
#include "backend/collectibles/collectible_records.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/failure_of.h"

namespace backend::collectibles {
namespace {

// A collectible with its two required members; `extra` adds members (text after a comma).
JsonNode collectible(const std::string& extra = "") {
  // The first literal closes "id" but leaves the outer object open, and the last "}" closes it.
  // The comma is added just when there is something to follow it, since JSON allows no trailing
  // comma. With extra = "is_first":null the text ends in "tokenID":"42"},"is_first":null}.
  return JsonNode::parse(
      R"({"data_type":2,"id":{"contractID":{"chainID":10,"address":"0xAbC"},"tokenID":"42"})" +
      (extra.empty() ? "" : "," + extra) + "}");
}

using test_support::failureOf;

TEST(CollectibleRecordsTest, ReadingACollectible) {
  struct Case {
    std::string json;
    std::string failure;  // empty: the read succeeds and `check` runs
    std::function<void(const Collectible&)> check;
  };
  // Left open on purpose: a row that uses it appends further members and the closing brace. The
  // community prefix below works the same way, so community + "}" is a complete object that lacks
  // privileges_level.
  const std::string data = R"("collectible_data":{"name":"n")";
  const std::string community = R"("community_data":{"id":"c","name":"n","color":"red")";
  // Rows that expect a failure pass nullptr as their check. A row with an empty failure must bring
  // a real one, because calling an empty std::function throws std::bad_function_call.
  const Case cases[] = {
      {collectible().dump(), "",
       [](const Collectible& c) {
         EXPECT_EQ(c.dataType, CollectibleDataType::Details);
         EXPECT_EQ(c.id.contractID.chainID, 10);
         EXPECT_EQ(c.id.contractID.address, "0xAbC");
         EXPECT_EQ(c.id.tokenID, UInt256(42));
         EXPECT_FALSE(c.collectibleData);
         EXPECT_FALSE(c.ownership);
         EXPECT_FALSE(c.isFirst);
         EXPECT_FALSE(c.receivedAmount);
         EXPECT_FALSE(c.contractType);
       }},
      {R"({"id":{}})", "key not found: data_type", nullptr},
      {R"({"data_type":0})", "key not found: id", nullptr},
      {R"({"data_type":0,"id":{"tokenID":"1"}})", "key not found: contractID", nullptr},
      {R"({"data_type":0,"id":{"contractID":{"address":"a"},"tokenID":"1"}})",
       "key not found: chainID", nullptr},
      {R"({"data_type":0,"id":{"contractID":{"chainID":1,"address":"a"}}})",
       "key not found: tokenID", nullptr},
      {R"({"data_type":0,"id":{"contractID":{"chainID":1,"address":"a"},"tokenID":"4x"}})",
       "[x] is not a decimal character", nullptr},
      {R"({"data_type":4,"id":{}})", "invalid value for 'CollectibleDataType': 4", nullptr},
      {R"({"data_type":"2","id":{"contractID":{"chainID":1,"address":"a"},"tokenID":""}})", "",
       [](const Collectible& c) {
         // The type was sent as the text "2", not the number. It is not converted to Details,
         // which the number 2 gives in the first row, but falls back to UniqueID without a
         // failure. The number 4, in contrast, is refused.
         EXPECT_EQ(c.dataType, CollectibleDataType::UniqueID);
         EXPECT_EQ(c.id.tokenID, UInt256(0));
       }},
      {collectible(R"("contract_type":7)").dump(), "invalid value for 'ContractType': 7", nullptr},
      {collectible(R"("contract_type":3,"is_first":null,"latest_tx_hash":"0xh")").dump(), "",
       [](const Collectible& c) {
         EXPECT_EQ(c.contractType, ContractType::ContractTypeERC1155);
         EXPECT_FALSE(c.isFirst);
         EXPECT_EQ(c.latestTxHash, "0xh");
       }},
      {collectible(R"("received_amount":3,"is_first":true)").dump(), "",
       [](const Collectible& c) {
         // A whole JSON number is accepted for the amount and compares equal to 3.0. The next row
         // sends the same amount as the text "3", which is not converted and reads as 0.0.
         EXPECT_EQ(c.receivedAmount, 3.0);
         EXPECT_EQ(c.isFirst, true);
       }},
      {collectible(R"("received_amount":"3")").dump(), "",
       [](const Collectible& c) { EXPECT_EQ(c.receivedAmount, 0.0); }},
      {collectible(R"("collectible_data":null,"collection_data":null,"ownership":null)").dump(), "",
       [](const Collectible& c) {
         // Null for these members means the same as leaving them out. Another kind of value is not
         // treated so kindly: a later row gives collectible_data as [] and expects a failure.
         EXPECT_FALSE(c.collectibleData);
         EXPECT_FALSE(c.collectionData);
         EXPECT_FALSE(c.ownership);
       }},
      {collectible(data + R"(,"animation_url":null,"description":null,"traits":[]})").dump(), "",
       [](const Collectible& c) {
         // ASSERT stops this lambda before the null dereferences below it. It returns from the
         // lambda alone, so the loop still goes on to the next row.
         ASSERT_TRUE(c.collectibleData);
         EXPECT_EQ(c.collectibleData->name, "n");
         // Null leaves animation_url set to an empty text, while description, also null, ends up
         // unset. The next row sends false for animation_url, and that does leave it unset, so
         // null and a wrong kind differ here.
         EXPECT_EQ(c.collectibleData->animationUrl, "");
         EXPECT_FALSE(c.collectibleData->description);
         // An empty traits list reads as no traits at all, so code that uses the member must test
         // it before asking for its size.
         EXPECT_FALSE(c.collectibleData->traits);
         EXPECT_FALSE(c.collectibleData->soulbound);
       }},
      {collectible(data + R"(,"animation_url":false,"image_url":"i","soulbound":true,
           "traits":[{"trait_type":"t","value":7,"display_type":"d","max_value":"m"}]})")
           .dump(),
       "",
       [](const Collectible& c) {
         const auto& d = *c.collectibleData;
         EXPECT_FALSE(d.animationUrl);
         EXPECT_EQ(d.imageUrl, "i");
         EXPECT_EQ(d.soulbound, true);
         ASSERT_EQ(d.traits->size(), 1u);
         EXPECT_EQ(d.traits->at(0).trait_type, "t");
         // The trait sent the number 7 where text is wanted, and that gives an empty value, not a
         // failure. Required here means that the key is there: a later row without max_value fails
         // with "key not found".
         EXPECT_EQ(d.traits->at(0).value, "");
         EXPECT_EQ(d.traits->at(0).max_value, "m");
       }},
      {collectible(R"("collectible_data":{"description":"d"})").dump(), "key not found: name",
       nullptr},
      {collectible(data + R"(,"traits":[{"trait_type":"t","value":"v","display_type":"d"}]})")
           .dump(),
       "key not found: max_value", nullptr},
      {collectible(data + R"(,"traits":[5]})").dump(), "object expected for \"traits\"", nullptr},
      {collectible(R"("collectible_data":[])").dump(), "object expected for \"collectible_data\"",
       nullptr},
      {collectible(R"("collection_data":{"name":"n","slug":"s","image_url":"i","socials":null})")
           .dump(),
       "",
       [](const Collectible& c) {
         ASSERT_TRUE(c.collectionData);
         // Three cases of socials are kept apart: null gives a record with empty texts, a missing
         // key fails, and the number 1 fails as not an object.
         EXPECT_EQ(c.collectionData->slug, "s");
         EXPECT_EQ(c.collectionData->socials.website, "");
       }},
      {collectible(R"("collection_data":{"name":"n","slug":"s","image_url":"i",
           "socials":{"website":"w","twitter_handle":"@t"}})")
           .dump(),
       "", [](const Collectible& c) { EXPECT_EQ(c.collectionData->socials.twitterHandle, "@t"); }},
      {collectible(R"("collection_data":{"name":"n","slug":"s","image_url":"i"})").dump(),
       "key not found: socials", nullptr},
      {collectible(R"("collection_data":{"name":"n","slug":"s","image_url":"i","socials":1})")
           .dump(),
       "object expected for \"socials\"", nullptr},
      {collectible(community + R"(,"privileges_level":null,"image_url":null})").dump(), "",
       [](const Collectible& c) {
         ASSERT_TRUE(c.communityData);
         EXPECT_EQ(c.communityData->color, "red");
         // The level must be present, yet null is let through and becomes Owner. Leaving it out
         // gives "key not found", and the number 3 is refused as outside the enum.
         EXPECT_EQ(c.communityData->privilegesLevel, PrivilegesLevel::Owner);
         EXPECT_FALSE(c.communityData->imageUrl);
       }},
      {collectible(community + R"(,"privileges_level":2,"image_url":"i"})").dump(), "",
       [](const Collectible& c) {
         EXPECT_EQ(c.communityData->privilegesLevel, PrivilegesLevel::Community);
         EXPECT_EQ(c.communityData->imageUrl, "i");
       }},
      {collectible(community + R"(,"privileges_level":3})").dump(),
       "invalid value for 'PrivilegesLevel': 3", nullptr},
      {collectible(community + "}").dump(), "key not found: privileges_level", nullptr},
      {collectible(R"("ownership":[{"address":"0xa","balance":"7","txTimestamp":9},{},5])").dump(),
       "",
       [](const Collectible& c) {
         // Elements that hold nothing useful still take their place: {} and 5 become records with
         // default values, so three elements in give three out. Bad digits are stricter, and the
         // balance "1a" in a later row fails the whole collectible.
         ASSERT_EQ(c.ownership->size(), 3u);
         EXPECT_EQ(c.ownership->at(0).address, "0xa");
         EXPECT_EQ(c.ownership->at(0).balance, UInt256(7));
         EXPECT_EQ(c.ownership->at(0).txTimestamp, 9);
         EXPECT_EQ(c.ownership->at(1).balance, UInt256(0));
         EXPECT_EQ(c.ownership->at(2).address, "");
       }},
      {collectible(R"("ownership":{})").dump(), "",
       [](const Collectible& c) {
         // An object in place of the list gives a list that is set but empty, unlike null, which
         // leaves ownership unset.
         ASSERT_TRUE(c.ownership);
         EXPECT_TRUE(c.ownership->empty());
       }},
      {collectible(R"("ownership":[{"balance":"1a"}])").dump(), "[a] is not a decimal character",
       nullptr},
      {"[]", "object expected for \"collectible\"", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // Parsed outside failureOf, so a slip in a row's JSON surfaces as an exception from the test
    // itself and is not mistaken for a message of the reader.
    const JsonNode json = JsonNode::parse(c.json);
    if (c.failure.empty()) {
      // The record is a temporary that lives until the end of this statement, long enough for the
      // check, which must not keep the reference.
      c.check(*toCollectible(json));
    } else {
      EXPECT_EQ(failureOf([&] { toCollectible(json); }), c.failure);
    }
  }
}

TEST(CollectibleRecordsTest, OwnersAndCommunityMetadata) {
  const auto owner = toCollectibleOwners(JsonNode::parse(
      R"({"ownerAddress":"0xo","tokenBalances":[{"tokenId":"5","balance":"2"},{},"x"]})"));
  EXPECT_EQ(owner->address, "0xo");
  // As with ownership, the elements {} and "x" are kept as default records. The list itself is
  // strict: the two failures below show that it must be present and must be an array.
  ASSERT_EQ(owner->balances.size(), 3u);
  EXPECT_EQ(owner->balances[0].tokenId, UInt256(5));
  EXPECT_EQ(owner->balances[0].balance, UInt256(2));
  EXPECT_EQ(owner->balances[2].balance, UInt256(0));
  EXPECT_EQ(failureOf([] { toCollectibleOwners(JsonNode::parse(R"({"ownerAddress":"0xo"})")); }),
            "key not found: tokenBalances");
  EXPECT_EQ(failureOf([] { toCollectibleOwners(JsonNode::parse(R"({"tokenBalances":{}})")); }),
            "array expected for \"tokenBalances\"");

  struct Case {
    const char* json;
    TokenType type;
  };
  // No tokenType, or one sent as text, gives Native. Numbers outside the known range, here 9 and
  // -1, give ERC721 instead, so the two fallbacks must not be merged.
  for (const Case& c : {Case{R"({"contract_addresses":{}})", TokenType::Native},
                        Case{R"({"tokenType":3,"contract_addresses":{}})", TokenType::ERC1155},
                        Case{R"({"tokenType":5,"contract_addresses":{}})", TokenType::ENS},
                        Case{R"({"tokenType":9,"contract_addresses":{}})", TokenType::ERC721},
                        Case{R"({"tokenType":-1,"contract_addresses":{}})", TokenType::ERC721},
                        Case{R"({"tokenType":"3","contract_addresses":{}})", TokenType::Native}}) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(toCommunityTokenMetadata(JsonNode::parse(c.json)).tokenType, c.type);
  }
  const auto metadata = toCommunityTokenMetadata(JsonNode::parse(
      R"({"name":"N","symbol":"S","image":7,"contract_addresses":{"1":"0x1","420":"0x2"}})"));
  EXPECT_EQ(metadata.name, "N");
  EXPECT_EQ(metadata.symbol, "S");
  EXPECT_EQ(metadata.image, "");
  // The chain ids arrive as JSON keys, which are text, and are turned into integers, so "420"
  // becomes 420. The outer parentheses keep the commas of the map type from splitting the macro's
  // arguments.
  EXPECT_EQ(metadata.addresses, (std::map<std::int64_t, std::string>{{1, "0x1"}, {420, "0x2"}}));
  // A key that is not an integer fails the whole record, while a wrong kind of value, like the
  // image 7 above, just reads as empty.
  EXPECT_EQ(failureOf([] {
              toCommunityTokenMetadata(JsonNode::parse(R"({"contract_addresses":{"x":"0x"}})"));
            }),
            "invalid integer: x");
  EXPECT_EQ(failureOf([] { toCommunityTokenMetadata(JsonNode::parse(R"({"name":"N"})")); }),
            "key not found: contract_addresses");
  EXPECT_EQ(failureOf([] { toCommunityTokenMetadata(JsonNode::parse("[]")); }),
            "object expected for \"token metadata\"");
}

TEST(CollectibleRecordsTest, TextForms) {
  const ContractID id{10, "0xAbCd"};
  EXPECT_EQ(contractIdToString(id), "10-0xAbCd");
  const ContractID back = toContractID(contractIdToString(id));
  EXPECT_EQ(back.chainID, 10);
  EXPECT_EQ(back.address, "0xAbCd");
  // The third part is ignored, so the text of a full collectible id, which has the form
  // chain-address-token, also yields its contract.
  EXPECT_EQ(toContractID("5-0xa-99").address, "0xa");
  EXPECT_EQ(makeCollectibleUniqueID(1, "0xAbC", core::types::toDecimal(UInt256(42))), "1-0xAbC-42");

  // Pins that a text without a separator throws, but leaves the message free. The try variant
  // below gets the same two bad texts and answers with an empty result instead.
  EXPECT_ANY_THROW(toContractID("10"));
  EXPECT_EQ(failureOf([] { toContractID("ten-0xa"); }), "invalid integer: ten");
  EXPECT_TRUE(tryToContractID("10-0xa"));
  EXPECT_FALSE(tryToContractID("10"));
  EXPECT_FALSE(tryToContractID("ten-0xa"));
  EXPECT_FALSE(tryToContractID(""));
}

}  // namespace
}  // namespace backend::collectibles
