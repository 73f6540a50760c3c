// Standards at the stand-in's edges: a recovery phrase whose words a Unicode blank separates
// is read as BIP-39's normalisation reads it, and a WalletConnect pairing URI is read in its
// published form only.
#include <string>
#include <vector>

#include "bip39.h"
#include "standin_fixture.h"

namespace standin_test {
namespace {

// Words are parted by single plain spaces, which is also the form the normaliser must return,
// since the test compares its result with this string byte for byte.
const std::string kPhrase =
    "legal winner thank year wave sausage worth useful legal winner thank yellow";

// Swaps each of the eleven spaces for the whole of `blank`, so a blank of several bytes, or two
// blanks in a row, goes in unbroken.
std::string separatedBy(const std::string& blank) {
  std::string out;
  for (char c : kPhrase) out += c == ' ' ? blank : std::string(1, c);
  return out;
}

using StandinEdges = StandinProfileTest;

// NFKD makes these blanks plain spaces; the others it leaves as they are, so the words run
// together.
TEST_F(StandinEdges, UnicodeBlanksSeparateTheWordsOfAPhraseAsNfkdHasThem) {
  const Json plain = takeJson(ValidateMnemonic(kPhrase.c_str()));
  // Stops here if the plain phrase is refused; otherwise two equal error answers could pass for
  // agreement below.
  ASSERT_TRUE(plain.contains("keyUID")) << plain.dump();
  // Blanks are written as their UTF-8 bytes. The last entry would become two plain spaces under
  // NFKD alone, yet must still equal kPhrase, so a run of blanks has to collapse to one.
  const struct {
    const char* name;
    const char* blank;
  } spaces[] = {
      {"no-break space U+00A0", "\xC2\xA0"},      {"en space U+2002", "\xE2\x80\x82"},
      {"thin space U+2009", "\xE2\x80\x89"},      {"hair space U+200A", "\xE2\x80\x8A"},
      {"narrow no-break U+202F", "\xE2\x80\xAF"}, {"math space U+205F", "\xE2\x81\x9F"},
      {"ideographic U+3000", "\xE3\x80\x80"},     {"two no-break spaces", "\xC2\xA0\xC2\xA0"},
  };
  for (const auto& space : spaces) {
    const std::string phrase = separatedBy(space.blank);
    EXPECT_EQ(takeJson(ValidateMnemonic(phrase.c_str())), plain) << space.name;
    EXPECT_EQ(standin::normalizeMnemonic(phrase), kPhrase) << space.name;
  }
  // U+1680 counts as a space in Unicode but has no compatibility mapping, so a reader that splits
  // on every Unicode space would wrongly accept it.
  for (const char* joiner : {"\xE2\x80\x8B" /* zero width U+200B */, "\xE1\x9A\x80" /* U+1680 */,
                             "\xE2\x80\xA8" /* line separator U+2028 */}) {
    const Json refused = takeJson(ValidateMnemonic(separatedBy(joiner).c_str()));
    EXPECT_FALSE(refused.contains("keyUID")) << refused.dump();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test. A
    // missing error reads as an empty string and fails it.
    EXPECT_EQ(refused.value("error", "").rfind("invalid mnemonic: ", 0), 0u) << refused.dump();
  }
}

const std::string kTopic = "7f6e5d4c3b2a19087f6e5d4c3b2a19087f6e5d4c3b2a19087f6e5d4c3b2a1908";
const std::string kKey = "587d5484ce2a2a6ee3ba1962fdd7e8588e06200c46823bd18fbd67def96ad303";

TEST_F(StandinEdges, APairingUriIsReadInItsPublishedFormOnly) {
  const std::string base = "wc:" + kTopic + "@2?";
  const std::vector<std::string> accepted = {
      base + "symKey=" + kKey + "&relay-protocol=irn",
      base + "relay-protocol=irn&symKey=" + kKey,
      base + "symKey=" + kKey + "&relay-protocol=irn&relay-data=%7B%7D&expiryTimestamp=1705000000",
      base + "symKey=" + kKey + "&relay-protocol=irn&methods=%5Bwc_sessionPropose%5D",
  };
  for (const auto& uri : accepted) {
    const Json reply = call("connector_pairWalletConnect", {uri});
    EXPECT_FALSE(reply.contains("error")) << uri << ": " << reply.dump();
  }
  std::string upper = kTopic;
  // The cast to unsigned char keeps the argument in the range std::toupper accepts. Digits stay as
  // they are, so only the topic's letters change case.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Some rows also fix the order of the checks: "wc:abc@2" has no symKey either, but the topic
  // must be reported, and a URI without parameters must report symKey before relay-protocol. "@20"
  // catches a version compared by its first digit only, and the key cut by two characters has 62
  // digits.
  const struct {
    std::string uri;
    const char* error;
  } refused[] = {
      {"wc:abc@2", "the topic is not 64 lower-case hexadecimal digits"},
      {"wc:" + kTopic + "@2", "no symKey"},
      {base + "relay-protocol=irn", "no symKey"},
      {base + "symKey=" + kKey, "no relay-protocol"},
      {"wc:" + kTopic + "@20?symKey=" + kKey + "&relay-protocol=irn", "the version is not 2"},
      {"wc:" + kTopic + "@1?symKey=" + kKey + "&relay-protocol=irn", "the version is not 2"},
      {"wc:" + kTopic + "?symKey=" + kKey + "&relay-protocol=irn", "no version"},
      {base + "symKey=not-hex&relay-protocol=irn",
       "the symKey is not 64 lower-case hexadecimal digits"},
      {base + "symKey=" + kKey.substr(2) + "&relay-protocol=irn",
       "the symKey is not 64 lower-case hexadecimal digits"},
      {"wc:" + upper + "@2?symKey=" + kKey + "&relay-protocol=irn",
       "the topic is not 64 lower-case hexadecimal digits"},
      {base + "symKey=" + kKey + "&relay-protocol=", "an empty relay-protocol"},
      {base + "symKey=" + kKey + "&symKey=" + kKey + "&relay-protocol=irn",
       "a parameter given twice"},
      {base + "symKey=" + kKey + "&relay-protocol=irn&expiryTimestamp=soon",
       "the expiryTimestamp is not a number"},
      {base + "symKey=" + kKey + "&relay-protocol=irn&relay-data=%7",
       "a parameter value not percent-encoded"},
      {base + "symKey=" + kKey + "&relay-protocol", "a parameter without a value"},
      {"https://example.org", "not a \"wc:\" URI"},
  };
  for (const auto& c : refused) {
    const Json reply = call("connector_pairWalletConnect", {c.uri});
    // JSON-RPC's code for invalid params.
    EXPECT_EQ(reply["error"]["code"], -32602) << c.uri;
    EXPECT_EQ(reply["error"]["message"], std::string("invalid WalletConnect URI: ") + c.error)
        << c.uri;
  }
  // Only the accepted ones were proposed.
  std::size_t proposals = 0;
  // Signals are taken once, after both loops, so a refused URI that still raised a proposal would
  // make the count five instead of four.
  for (const auto& signal : signals())
    if (signal["type"] == "connector.wcSessionProposal") ++proposals;
  EXPECT_EQ(proposals, accepted.size());
}

}  // namespace
}  // namespace standin_test
