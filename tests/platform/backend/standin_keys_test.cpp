/*
 * Exercises the library's exported key functions: making and checking phrases, deriving accounts,
 * converting keys between their forms, and the alias and hash helpers. The cases run on the plain
 * fixture, so none of them logs into a profile. Texts returned by the library pass through take or
 * takeJson, which free them. Most checks compare two routes to one value or go there and back, so
 * few outputs are spelled out; bad input has to come back as a JSON object with an "error" member.
 */
#include <set>
#include <sstream>

#include "standin_fixture.h"

namespace standin_test {
namespace {

using StandinKeys = StandinTest;

// Splits at whitespace, so doubled or trailing spaces add no empty words to the count.
std::vector<std::string> words(const std::string& phrase) {
  std::istringstream in(phrase);
  std::vector<std::string> out;
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

TEST_F(StandinKeys, GeneratedPhrasesHaveTwelveWordsAndValidate) {
  std::set<std::string> seen;
  for (int i = 0; i < 20; ++i) {
    std::string phrase = take(GetRandomMnemonic());
    EXPECT_EQ(words(phrase).size(), 12u);
    seen.insert(phrase);
    Json reply = takeJson(ValidateMnemonic(phrase.c_str()));
    EXPECT_TRUE(reply.contains("keyUID")) << reply.dump();
  }
  // A phrase that came twice would collapse in the set and leave fewer than 20.
  EXPECT_EQ(seen.size(), 20u);

  // Two words swapped break the checksum (a random phrase keeps a valid checksum one time in
  // sixteen, so the phrase is a fixed one whose swap does not); an unknown word is refused too.
  auto list = words("legal winner thank year wave sausage worth useful legal winner thank yellow");
  // Both words stay in the phrase, so the order is all that changes.
  std::swap(list[0], list[1]);
  std::string swapped;
  for (const auto& word : list) swapped += word + " ";
  EXPECT_TRUE(takeJson(ValidateMnemonic(swapped.c_str())).contains("error"));
  // Three words are too few for a phrase, whichever words they are.
  EXPECT_TRUE(takeJson(ValidateMnemonic("abandon abandon abandon")).contains("error"));
}

TEST_F(StandinKeys, KeyMaterialIsTheSameForTheSamePhraseInEveryExport) {
  std::string phrase = take(GetRandomMnemonic());
  Json request = {{"mnemonicPhrase", phrase},
                  {"paths", {"m/44'/60'/0'/0/0", "m/43'/60'/1581'/1'/0"}},
                  {"Bip39Passphrase", ""}};
  Json first = takeJson(CreateAccountFromMnemonicAndDeriveAccountsForPaths(request.dump().c_str()));
  Json second =
      takeJson(CreateAccountFromMnemonicAndDeriveAccountsForPaths(request.dump().c_str()));
  EXPECT_EQ(first, second);
  // The two exports spell the member differently, keyUid and keyUID; the value must be the same.
  EXPECT_EQ(first["keyUid"], takeJson(ValidateMnemonic(phrase.c_str()))["keyUID"]);
  EXPECT_EQ(first["derived"].size(), 2u);
  // 42 characters are "0x" and the 40 digits of a 20-byte address.
  EXPECT_EQ(first["derived"]["m/44'/60'/0'/0/0"]["address"].get<std::string>().size(), 42u);

  // The wallet branch derived from the extended public key gives the same address.
  Json xpubRequest = {{"mnemonic", phrase}, {"passphrase", ""}, {"path", "m/44'/60'/0'"}};
  // The key is taken at the last hardened step (the ones marked '). The remaining 0/0 is
  // unhardened, which a public key alone can derive; a hardened step would need the private key.
  Json xpub = takeJson(DeriveExtendedPublicKeyAtPath(xpubRequest.dump().c_str()));
  ASSERT_TRUE(xpub["result"].is_string());
  Json deriveRequest = {{"extendedPublicKey", xpub["result"]}, {"paths", {"m/44'/60'/0'/0/0"}}};
  Json derived =
      takeJson(DeriveAccountsPublicInfoFromExtendedPublicKeyForPaths(deriveRequest.dump().c_str()));
  // The public side agrees; only the phrase gives the private key.
  Json fromPhrase = first["derived"]["m/44'/60'/0'/0/0"];
  // "0x" and 64 digits, 32 bytes. The member is then erased so that the rest can be compared as a
  // whole.
  EXPECT_EQ(fromPhrase["privateKey"].get<std::string>().size(), 66u);
  fromPhrase.erase("privateKey");
  EXPECT_EQ(derived["result"]["m/44'/60'/0'/0/0"], fromPhrase);

  Json badXpub = {{"extendedPublicKey", "nope"}, {"paths", Json::array()}};
  Json refused =
      takeJson(DeriveAccountsPublicInfoFromExtendedPublicKeyForPaths(badXpub.dump().c_str()));
  EXPECT_TRUE(refused["error"]["message"].is_string());
}

TEST_F(StandinKeys, KeyConversionsAreReversibleAndRefuseBadKeys) {
  const std::string key = "0x04" + std::string(128, 'a');
  // The first letter names the encoding: z is base58, f is lower-case hexadecimal. substr(2) drops
  // the key's "0x" so that e701 stands directly before its digits, and the text read back is "f" +
  // "e701" + those digits.
  std::string serialized =
      take(MultiformatSerializePublicKey(("0xe701" + key.substr(2)).c_str(), "z"));
  ASSERT_EQ(serialized[0], 'z');
  // On failure the export returns a JSON object instead, so a text that does not parse as JSON is
  // a real key.
  EXPECT_TRUE(Json::parse(serialized, nullptr, false).is_discarded());
  EXPECT_EQ(take(MultiformatDeserializePublicKey(serialized.c_str(), "f")),
            "fe701" + key.substr(2));

  std::string compressed = take(CompressPublicKey(key.c_str()));
  EXPECT_EQ(take(DecompressPublicKey(compressed.c_str())), key);

  // Nothing at all, a prefix without digits, digits that are not hexadecimal, and no prefix.
  const char* bad[] = {"", "0x", "0xzz", "hello"};
  for (const char* text : bad) {
    EXPECT_TRUE(takeJson(MultiformatSerializePublicKey(text, "z")).contains("error")) << text;
    EXPECT_TRUE(takeJson(CompressPublicKey(text)).contains("error")) << text;
    EXPECT_TRUE(takeJson(DecompressPublicKey(text)).contains("error")) << text;
    EXPECT_TRUE(takeJson(MultiformatDeserializePublicKey(text, "f")).contains("error")) << text;
  }
  EXPECT_TRUE(takeJson(MultiformatSerializePublicKey(key.c_str(), "f")).contains("error"));

  // A compressed key in hexadecimal, as community ids are, has a full form of its own x.
  const std::string communityId = "0x02" + std::string(64, 'b');
  const std::string full = take(DecompressPublicKey(communityId.c_str()));
  // 68 characters are "0x", "04" and the 64 digits of x; another 64 digits of y make up the 132.
  EXPECT_EQ(full.substr(0, 68), "0x04" + std::string(64, 'b'));
  EXPECT_EQ(full.size(), 132u);
  EXPECT_EQ(take(DecompressPublicKey(communityId.c_str())), full);
  // One digit short, a leading byte other than 02, and the right length with a last character that
  // is no digit.
  for (const std::string& text : {"0x02" + std::string(63, 'b'), "0x05" + std::string(64, 'b'),
                                  "0x02" + std::string(63, 'b') + "g"})
    EXPECT_TRUE(takeJson(DecompressPublicKey(text.c_str())).contains("error")) << text;
}

TEST_F(StandinKeys, AliasesAndIdentityHelpers) {
  const std::string key = "0x04" + std::string(128, 'b');
  std::string alias = take(GenerateAlias(key.c_str()));
  EXPECT_EQ(alias, take(GenerateAlias(key.c_str())));
  // Compared as raw text, so the layout of the reply is held fixed as well as its value.
  EXPECT_EQ(take(IsAlias(alias.c_str())), R"({"result":true})");
  EXPECT_EQ(take(IsAlias("Alice")), R"({"result":false})");
  EXPECT_EQ(takeJson(EmojiHash(key.c_str()))["result"].size(), 14u);
  EXPECT_TRUE(takeJson(ColorID(key.c_str()))["result"].is_number_integer());
  EXPECT_TRUE(takeJson(ColorID("nope")).contains("error"));
  EXPECT_TRUE(takeJson(HashMessage("hello"))["result"].is_string());
  // Valid JSON that is no typed data is refused here, and text that is not JSON at all in the next
  // line.
  EXPECT_TRUE(takeJson(HashTypedData("{\"a\":1}")).contains("error"));
  EXPECT_TRUE(takeJson(HashTypedDataV4("{oops")).contains("error"));
  EXPECT_NE(take(ImageServerTLSCert()).find("BEGIN CERTIFICATE"), std::string::npos);
}

}  // namespace
}  // namespace standin_test
