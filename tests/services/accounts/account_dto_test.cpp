/*
 * Checks how account JSON becomes records, with no backend or service involved. toAccountDto is
 * lenient: a missing member, a member of the wrong kind or a root that is no object leaves
 * defaults. The token, network and provider decoders take raw text instead and raise when it is
 * broken or not an object. A change that makes one family behave like the other fails here.
 */
#include <gtest/gtest.h>

#include "services/accounts/dto/account.h"

namespace {

using core::json::JsonNode;
using services::accounts::toAccountDto;

// The third image has a type without a check of its own; it stands last to show that it does not
// disturb the large and thumbnail addresses.
TEST(AccountDto, ReadsEveryKeyOfItsKind) {
  auto a = toAccountDto(JsonNode::parse(R"({"name": "Alice", "timestamp": 1700000000,
      "quenlet-pairing": "pair", "key-uid": "0xk", "colorId": 4, "kdfIterations": 3200,
      "images": [{"type": "large", "localUrl": "https://l"},
                 {"type": "thumbnail", "localUrl": "https://t"},
                 {"type": "banner", "localUrl": "https://b"}]})"));
  EXPECT_EQ(a.name, "Alice");
  EXPECT_EQ(a.timestamp, 1700000000);
  EXPECT_EQ(a.quenletPairing, "pair");
  EXPECT_EQ(a.keyUid, "0xk");
  EXPECT_EQ(a.colorId, 4);
  EXPECT_EQ(a.kdfIterations, 3200);
  EXPECT_EQ(a.images.large, "https://l");
  EXPECT_EQ(a.images.thumbnail, "https://t");
}

// The first three inputs are no objects at all. In the fourth each member has a near miss: 4.0 is
// a floating-point number and does not count as the integer 4, and images is a single object where
// a list is wanted.
TEST(AccountDto, WrongKindsAndOtherInputsGiveDefaults) {
  struct Case {
    const char* json;
  } cases[] = {
      {"[]"}, {"null"}, {"\"Alice\""}, {R"({"name": 1, "kdfIterations": "3200", "colorId": 4.0,
                    "images": {"type": "large", "localUrl": "x"}})"}};
  for (const auto& c : cases) {
    auto a = toAccountDto(JsonNode::parse(c.json));
    EXPECT_EQ(a.name, "") << c.json;
    EXPECT_EQ(a.kdfIterations, 0) << c.json;
    EXPECT_EQ(a.colorId, 0) << c.json;
    EXPECT_EQ(a.images.large, "") << c.json;
  }
}

// The bare "large" string is skipped, and "Large" does not match because types are compared by
// exact case. Otherwise "x" would replace "second".
TEST(AccountDto, LaterImageOfATypeWinsAndNonStringUrlsAreEmpty) {
  auto a = toAccountDto(JsonNode::parse(R"({"images": [
      {"type": "large", "localUrl": "first"}, {"type": "large", "localUrl": "second"},
      {"type": "thumbnail", "localUrl": 7}, "large", {"type": "Large", "localUrl": "x"}]})"));
  EXPECT_EQ(a.images.large, "second");
  EXPECT_EQ(a.images.thumbnail, "");
}

TEST(AccountDto, SignalDecoderFormFillsTheSameRecord) {
  services::accounts::AccountDto out;
  // This overload fills a record the caller owns instead of returning one.
  services::accounts::toAccountDto(JsonNode::parse(R"({"name": "A", "key-uid": "k"})"), out);
  EXPECT_EQ(out.name, "A");
  EXPECT_EQ(out.keyUid, "k");
}

TEST(WalletRecordDecoders, UnknownKeysPassAndNonObjectsRaise) {
  auto token = services::accounts::decodeTokenDto(
      R"({"address": "0xa", "name": "Ether", "symbol": "ETH", "unknownKey": [1, 2]})");
  EXPECT_EQ(token.symbol, "ETH");
  EXPECT_ANY_THROW(services::accounts::decodeTokenDto("[1, 2]"));
  // The text breaks off after the colon, so this fails in parsing, while the array above parses
  // and fails for its kind.
  EXPECT_ANY_THROW(services::accounts::decodeNetworkDto("{\"chainId\": "));
  auto provider = services::accounts::decodeRpcProviderDto(R"({"id": 3, "name": "infura"})");
  EXPECT_EQ(provider.name, "infura");
}

}  // namespace
