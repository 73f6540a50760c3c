// Typed data hashed as EIP-712 hashes it: the EIP's own "Mail" example gives its published
// hashes in both forms, the version-4 example with arrays gives the hashes the reference
// implementation publishes, documents EIP-712 treats as equal hash alike, and what it refuses
// is refused by both exports.
#include <string>
#include <vector>

#include "accounts/typed_data.h"
#include "standin_fixture.h"

namespace standin_test {
namespace {

using standin::typed_data::Form;

// A bare member of the "types" object, with no braces around it and no comma at the end, because
// both documents splice it in right after their opening brace and go on with a comma. The order of
// the four fields counts: EIP-712 hashes the type's fields as declared, so moving one changes
// every expected hash below.
const std::string kDomainTypes =
    R"("EIP712Domain":[{"name":"name","type":"string"},{"name":"version","type":"string"},)"
    R"({"name":"chainId","type":"uint256"},{"name":"verifyingContract","type":"address"}])";
// Both documents share this domain, so their domain separators are equal and only the message part
// of their hashes differs. The chain id is a JSON number here; a later test writes it as text.
const std::string kDomain = R"({"name":"Ether Mail","version":"1","chainId":1,)"
                            R"("verifyingContract":"0xCcCCccccCCCCcCCCCCCcCcCccCcCCCcCcccccccC"})";

// EIP-712's example.
const std::string kMail =
    R"({"types":{)" + kDomainTypes +
    R"(,"Person":[{"name":"name","type":"string"},{"name":"wallet","type":"address"}],)"
    R"("Mail":[{"name":"from","type":"Person"},{"name":"to","type":"Person"},)"
    R"({"name":"contents","type":"string"}]},"primaryType":"Mail","domain":)" +
    kDomain +
    R"(,"message":{"from":{"name":"Cow","wallet":"0xCD2a3d9F938E13CD947Ec05AbC7FE734Df8DD826"},)"
    R"("to":{"name":"Bob","wallet":"0xbBbBBBBbbBBBbbbBbbBbbbbBBbBbbbbBbBbbBBbB"},)"
    R"("contents":"Hello, Bob!"}})";

// The version-4 example of eth_signTypedData_v4 (arrays of addresses and of structs, and a
// type the message does not use).
const std::string kMailWithArrays =
    R"({"types":{)" + kDomainTypes +
    R"(,"Person":[{"name":"name","type":"string"},{"name":"wallets","type":"address[]"}],)"
    R"("Mail":[{"name":"from","type":"Person"},{"name":"to","type":"Person[]"},)"
    R"({"name":"contents","type":"string"}],)"
    R"("Group":[{"name":"name","type":"string"},{"name":"members","type":"Person[]"}]},)"
    R"("primaryType":"Mail","domain":)" +
    kDomain +
    R"(,"message":{"from":{"name":"Cow","wallets":["0xCD2a3d9F938E13CD947Ec05AbC7FE734Df8DD826",)"
    R"("0xDeaDbeefdEAdbeefdEadbEEFdeadbeEFdEaDbeeF"]},"to":[{"name":"Bob","wallets":[)"
    R"("0xbBbBBBBbbBBBbbbBbbBbbbbBBbBbbbbBbBbbBBbB","0xB0BdaBea57B0BDABeA57b0bdABEA57b0BDabEa57",)"
    R"("0xB0B0b0b0b0b0B000000000000000000000000000"]}],"contents":"Hello, Bob!"}})";

// The export is a parameter so that one document can go through the legacy form and version 4
// alike. The reply is kept whole, with "result" on success or "error" on refusal, so a test can
// compare either.
Json hashOf(char* (*hash)(const char*), const std::string& document) {
  return takeJson(hash(document.c_str()));
}

// One value of the given type in a document of its own.
std::string oneValue(const std::string& type, const std::string& value) {
  // The type is pasted between quotes but the value goes in as raw JSON, so a caller brings its
  // own quotes for text: -128 gives "v":-128, while "-128" in quotes gives "v":"-128". The domain
  // is empty and has no fields, which leaves the one value as the only thing a case varies.
  return R"({"types":{"EIP712Domain":[],"Value":[{"name":"v","type":")" + type +
         R"("}]},"primaryType":"Value","domain":{},"message":{"v":)" + value + "}}";
}

using StandinTypedData = StandinTest;

TEST_F(StandinTypedData, TheEipsMailExampleGivesItsPublishedHashes) {
  // The two halves are checked before the whole. EIP-712's final hash is taken over the bytes 0x19
  // 0x01, the domain separator and the message hash, so a mismatch here tells which half is wrong.
  EXPECT_EQ(standin::typed_data::domainSeparator(kMail, Form::V4),
            "0xf2cee375fa42b42143804025fc449deafd50cc031ca257e0b194a650a912090f");
  EXPECT_EQ(standin::typed_data::messageHash(kMail, Form::V4),
            "0xc52c0ee5d84264471806290a3f2c4cecfc5490626bf912d01f240d7a274b371e");
  const Json hash = {
      {"result", "0xbe609aee343fb3c4b28e1df9e632fca64fcfaede20f02e86244efddf30957bd2"}};
  EXPECT_EQ(hashOf(HashTypedDataV4, kMail), hash);
  // Without arrays the legacy form is the same hashing.
  EXPECT_EQ(hashOf(HashTypedData, kMail), hash);
}

TEST_F(StandinTypedData, VersionFourHashesArraysAsTheReferenceDoes) {
  // An array is hashed as the hash of its joined encoded elements, with each Person standing in by
  // its own struct hash. Group is declared but not reachable from Mail, so it must stay out of the
  // encoded type; taking it in would change this value.
  EXPECT_EQ(standin::typed_data::messageHash(kMailWithArrays, Form::V4),
            "0xeb4221181ff3f1a83ea7313993ca9218496e424604ba9492bb4052c03d5c3df8");
  // The parentheses around the expected object keep the preprocessor from splitting the macro's
  // arguments at the comma inside the braces.
  EXPECT_EQ(
      hashOf(HashTypedDataV4, kMailWithArrays),
      (Json{{"result", "0xa85c2e2b118698e88db68a8105b794a8cc7cec074e89ef991cb4f5f533819cc2"}}));
  const Json legacy = hashOf(HashTypedData, kMailWithArrays);
  // Two array types can be reached from Mail: address[] inside Person and Person[] in Mail itself.
  // The text names Person[], although "from" with its address[] is declared first, so which array
  // is reported is pinned here too.
  EXPECT_EQ(legacy["error"]["message"], "invalid typed data: an array type Person[] before v4")
      << legacy.dump();
}

// What EIP-712 hashes is the structure, not the text: member order, blanks, the letter case of
// an address and the writing of a number change nothing; a value does.
TEST_F(StandinTypedData, DocumentsEqualToEipSevenTwelveHashAlike) {
  Json reordered = Json::parse(kMail);
  Json message = Json::object();
  message["contents"] = reordered["message"]["contents"];
  // Bob's address from the example in lower case, with the wallet before the name although Person
  // declares the name first. Encoding follows the type's field order and the 20 address bytes.
  message["to"] = {{"wallet", "0xbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"}, {"name", "Bob"}};
  message["from"] = reordered["message"]["from"];
  reordered["message"] = message;
  reordered["domain"]["chainId"] = "0x1";
  const Json mail = hashOf(HashTypedDataV4, kMail);
  // The same document is tried compact and then indented by four blanks, both with the chain id as
  // hexadecimal text.
  for (const std::string& same : {reordered.dump(), reordered.dump(4)})
    EXPECT_EQ(hashOf(HashTypedDataV4, same), mail) << same;
  reordered["domain"]["chainId"] = "1";
  EXPECT_EQ(hashOf(HashTypedDataV4, reordered.dump()), mail);
  // Only the exclamation mark goes, which shows that the equal hashes above do depend on the
  // content.
  reordered["message"]["contents"] = "Hello, Bob";
  EXPECT_NE(hashOf(HashTypedDataV4, reordered.dump()), mail);

  // The lowest int8, once as a number and once as text; both must end as the same sign-extended
  // 32-byte word.
  EXPECT_EQ(hashOf(HashTypedDataV4, oneValue("int8", "-128")),
            hashOf(HashTypedDataV4, oneValue("int8", R"("-128")")));
  EXPECT_EQ(hashOf(HashTypedDataV4, oneValue("uint256", "255")),
            hashOf(HashTypedDataV4, oneValue("uint256", R"("0xff")")));
}

TEST_F(StandinTypedData, WhatEipSevenTwelveRefusesIsRefused) {
  const struct {
    const char* what;
    std::string document;
    // Only the part after "invalid typed data: ", which the loop puts in front. Numeric limits are
    // tried one step outside: 256 for uint8, -129 for int8, and 62 hexadecimal digits, or 31
    // bytes, for bytes32.
    const char* error;
  } cases[] = {
      {"an empty object", "{}", "no \"types\""},
      {"not JSON", "{oops", "not a JSON object"},
      {"no domain type", R"({"types":{"V":[]},"primaryType":"V","domain":{},"message":{}})",
       "\"types\" does not define EIP712Domain"},
      {"an unknown primary type",
       R"({"types":{"EIP712Domain":[]},"primaryType":"Mail","domain":{},"message":{}})",
       "an unknown type Mail"},
      {"an unknown member type", oneValue("Persn", "{}"), "an unknown type Persn"},
      {"uint as an alias", oneValue("uint", "1"), "an unknown type uint"},
      {"a negative uint", oneValue("uint256", R"("-1")"), "a negative value for uint256"},
      {"a uint8 beyond 255", oneValue("uint8", "256"), "a value beyond uint8"},
      {"an int8 below -128", oneValue("int8", "-129"), "a value beyond int8"},
      {"a fraction", oneValue("uint256", "1.5"), "not a whole number for an integer"},
      {"a short address", oneValue("address", R"("0x1234")"), "an address that is not 20 bytes"},
      {"a string in bytes32", oneValue("bytes32", R"("hello")"),
       "a bytes32 that is not \"0x\" and 32 bytes"},
      {"a short bytes32", oneValue("bytes32", "\"0x" + std::string(62, 'a') + "\""),
       "a bytes32 that is not \"0x\" and 32 bytes"},
      {"bytes not in hexadecimal", oneValue("bytes", R"("hello")"),
       "bytes that are not \"0x\" and hexadecimal digits"},
      {"a bool as a number", oneValue("bool", "1"), "a bool that is not true or false"},
      {"a number for a string", oneValue("string", "5"), "a string that is not a text"},
      {"a missing member",
       R"({"types":{"EIP712Domain":[],"V":[{"name":"a","type":"bool"}]},"primaryType":"V",)"
       R"("domain":{},"message":{}})",
       "no member a of V"},
      {"an extra member",
       R"({"types":{"EIP712Domain":[],"V":[]},"primaryType":"V","domain":{},"message":{"a":1}})",
       "a member a that V does not have"},
  };
  for (const auto& c : cases) {
    // Both exports must refuse with the same words. That is why no case in the table holds an
    // array, which the legacy form turns down with a message of its own.
    for (auto hash : {HashTypedData, HashTypedDataV4}) {
      const Json reply = hashOf(hash, c.document);
      EXPECT_FALSE(reply.contains("result")) << c.what;
      EXPECT_EQ(reply["error"]["message"], std::string("invalid typed data: ") + c.error)
          << c.what << ": " << reply.dump();
    }
  }
  // Arrays only in version 4, and there of their own length.
  EXPECT_EQ(hashOf(HashTypedDataV4, oneValue("uint8[2]", "[1]"))["error"]["message"],
            "invalid typed data: a uint8[2] of 1 elements");
  // Two elements fit uint8[2], so the array type itself is the only ground for this refusal;
  // version 4 accepts the very same document next.
  EXPECT_EQ(hashOf(HashTypedData, oneValue("uint8[2]", "[1, 2]"))["error"]["message"],
            "invalid typed data: an array type uint8[2] before v4");
  EXPECT_TRUE(hashOf(HashTypedDataV4, oneValue("uint8[2]", "[1, 2]")).contains("result"));
  // The edges themselves are accepted.
  for (const auto& [type, value] : std::vector<std::pair<std::string, std::string>>{
           {"int8", "-128"},
           {"uint8", "255"},
           {"bytes32", "\"0x" + std::string(64, 'a') + "\""},
           {"bytes", R"("0x")"},
           {"address", R"("cd2a3d9f938e13cd947ec05abc7fe734df8dd826")"}})
    EXPECT_TRUE(hashOf(HashTypedDataV4, oneValue(type, value)).contains("result")) << type;
}

}  // namespace
}  // namespace standin_test
