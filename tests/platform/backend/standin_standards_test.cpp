// The standards the stand-in speaks as the real backend does: BIP-39 recovery phrases, EIP-55
// address checksums and the links a reader sees in a message text (with the rules the README
// states); and the app token table it keeps beside the client's own.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "bip39.h"
#include "keys.h"
#include "services/token/app_tokens.h"
#include "standin_fixture.h"
#include "wallet/app_token.h"

namespace standin_test {
namespace {

using Strings = std::vector<std::string>;

// Entropy (hex) and the phrase the standard makes of it, for every length.
struct PhraseVector {
  // Hex digits, two to a byte: 32 of them are 128 bits. With one checksum bit per 32 bits of
  // entropy that makes 132 bits, or 12 words of 11 bits; 256 bits make 264, or 24 words.
  const char* entropy;
  const char* phrase;
};

// Tests below pick entries 0 and 2 by index: entry 0 must stay a twelve-word phrase, so add new
// entries at the end. In it the last word holds seven zero entropy bits and the checksum 0011,
// which is word 3, "about".
const PhraseVector kPhraseVectors[] = {
    {"00000000000000000000000000000000",
     "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon "
     "about"},
    {"ffffffffffffffffffffffffffffffff", "zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo wrong"},
    {"7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f",
     "legal winner thank year wave sausage worth useful legal winner thank yellow"},
    {"9e885d952ad362caeb4efe34a8e91bd2",
     "ozone drill grab fiber curtain grace pudding thank cruise elder eight picnic"},
    {"0000000000000000000000000000000000000000",
     "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon "
     "abandon abandon abandon address"},
    {"8080808080808080808080808080808080808080",
     "letter advice cage absurd amount doctor acoustic avoid letter advice cage absurd amount "
     "doctor accident"},
    {"ffffffffffffffffffffffffffffffffffffffffffffffff",
     "zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo when"},
    {"6610b25967cdcca9d59875f5cb50b0ea75433311869e930b",
     "gravity machine north sort system female filter attitude volume fold club stay feature "
     "office ecology stable narrow fog"},
    {"7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f",
     "legal winner thank year wave sausage worth useful legal winner thank year wave sausage "
     "worth useful legal winner thank year viable"},
    {"00000000000000000000000000000000000000000000000000000000",
     "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon "
     "abandon abandon abandon abandon abandon abandon abandon abandon abandon admit"},
    {"8080808080808080808080808080808080808080808080808080808080808080",
     "letter advice cage absurd amount doctor acoustic avoid letter advice cage absurd amount "
     "doctor acoustic avoid letter advice cage absurd amount doctor acoustic bless"},
    {"68a79eaca2324873eacc50cb9c6eca8cc68ea5d936f98787c60c7ebc74e6ce7c",
     "hamster diagram private dutch cause delay private meat slide toddler razor book happy "
     "fancy gospel tennis maple dilemma loan word shrug inflict delay length"},
};

// Splits at each single space, so a doubled, leading or trailing space yields an empty word and
// raises the count. An empty phrase gives one empty word.
Strings words(const std::string& phrase) {
  Strings out;
  std::size_t start = 0;
  while (start <= phrase.size()) {
    // At the last word find returns npos, which min turns into the end of the text. For "a b" the
    // starts are 0, 2 and then 4, past the size of 3, which ends the loop.
    const std::size_t end = std::min(phrase.find(' ', start), phrase.size());
    out.push_back(phrase.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

// Puts back together what words() took apart, with one space between words and none at the ends.
std::string joined(const Strings& list) {
  std::string text;
  for (const auto& word : list) text += (text.empty() ? "" : " ") + word;
  return text;
}

// An empty result means the phrase was accepted, since a valid phrase is answered without an error
// member.
std::string validationError(const std::string& phrase) {
  const Json reply = takeJson(ValidateMnemonic(phrase.c_str()));
  return reply.value("error", "");
}

using StandinStandards = StandinTest;

// A word's position is its 11-bit value, hence 2048 words. In a sorted list equal words would be
// neighbours, so the adjacent_find check rules out duplicates everywhere.
TEST_F(StandinStandards, TheWordListIsTheStandardOne) {
  const auto& list = standin::bip39Words();
  ASSERT_EQ(list.size(), 2048u);
  EXPECT_EQ(list.front(), "abandon");
  EXPECT_EQ(list.back(), "zoo");
  EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
  EXPECT_EQ(std::adjacent_find(list.begin(), list.end()), list.end());
}

TEST_F(StandinStandards, PhrasesOfKnownEntropiesAreMadeAndAccepted) {
  std::vector<std::size_t> lengths;
  for (const auto& vector : kPhraseVectors) {
    standin::Bytes entropy;
    // Stops the test if the hex does not decode, since the comparisons after it would say nothing.
    ASSERT_TRUE(standin::fromHex(vector.entropy, entropy));
    EXPECT_EQ(standin::mnemonicFromEntropy(entropy), vector.phrase) << vector.entropy;
    const Json reply = takeJson(ValidateMnemonic(vector.phrase));
    EXPECT_FALSE(reply.contains("error")) << vector.phrase << ": " << reply.dump();
    // The key id from the exported function must match the one derived directly from the phrase.
    EXPECT_EQ(reply["keyUID"], standin::keysFromMnemonic(vector.phrase).keyUid);
    lengths.push_back(words(vector.phrase).size());
  }
  // Guards the table itself: removing the last entry of some length would otherwise quietly drop
  // that length from the test.
  for (std::size_t length : {12u, 15u, 18u, 21u, 24u})
    EXPECT_NE(std::find(lengths.begin(), lengths.end(), length), lengths.end()) << length;
}

TEST_F(StandinStandards, ALastWordChangedBreaksTheChecksum) {
  const auto& list = standin::bip39Words();
  for (const auto& vector : kPhraseVectors) {
    Strings changed = words(vector.phrase);
    // Its lowest bit is a checksum bit at every length: the entropy stays, the checksum does
    // not match it.
    const auto index = std::find(list.begin(), list.end(), changed.back()) - list.begin();
    // Flipping the lowest bit keeps the index within 0 to 2047. For example "about", 3, becomes
    // "able", 2, which leaves the seven entropy bits at zero but turns the checksum 0011 into
    // 0010. The word has to be in the list for the lookup to give a usable index.
    changed.back() = std::string(list[static_cast<std::size_t>(index ^ 1)]);
    EXPECT_EQ(validationError(joined(changed)), "invalid mnemonic: checksum mismatch")
        << joined(changed);
  }
  // Any other word in the last place either breaks the checksum or makes another valid phrase.
  Strings other = words(kPhraseVectors[0].phrase);
  // Of the last word's 11 bits, seven are entropy, and each of those 128 values has exactly one
  // matching checksum. So 128 words are accepted and 1920 refused.
  int refused = 0;
  for (const auto& word : list) {
    other.back() = std::string(word);
    const std::string error = validationError(joined(other));
    // Every candidate comes from the list and the count stays at twelve, so no error other than
    // the checksum one may appear.
    EXPECT_TRUE(error.empty() || error == "invalid mnemonic: checksum mismatch") << error;
    refused += error.empty() ? 0 : 1;
  }
  // Twelve words carry four checksum bits: one last word in sixteen fits.
  EXPECT_EQ(refused, 2048 - 128);
}

TEST_F(StandinStandards, WrongLengthsAndUnknownWordsAreRefusedWithTheirTexts) {
  const Strings twelve = words(kPhraseVectors[0].phrase);
  const std::string lengthError =
      "invalid mnemonic: the phrase must have 12, 15, 18, 21 or 24 words";
  // Eleven known words, then thirteen, then none at all: the count alone must cause the refusal,
  // and the empty phrase gets the length text too.
  EXPECT_EQ(validationError(joined(Strings(twelve.begin(), twelve.end() - 1))), lengthError);
  Strings thirteen = twelve;
  thirteen.push_back("abandon");
  EXPECT_EQ(validationError(joined(thirteen)), lengthError);
  EXPECT_EQ(validationError(""), lengthError);
  Strings unknown = twelve;
  // One letter more than a real word, with the count still twelve: matching by prefix would
  // wrongly let it through.
  unknown[3] = "abandonn";
  EXPECT_EQ(validationError(joined(unknown)), "invalid mnemonic: unknown word");
  // The old made-up list's words are no longer words.
  unknown[3] = "bax";
  EXPECT_EQ(validationError(joined(unknown)), "invalid mnemonic: unknown word");
}

TEST_F(StandinStandards, PhrasesAreNormalisedBeforeTheyAreRead) {
  const std::string phrase = kPhraseVectors[2].phrase;
  std::string shouted;
  // Subtracting 32 turns an ASCII small letter into its capital, as 'l' (108) into 'L' (76). It
  // works because the phrase holds nothing but small letters and spaces. Each space grows into
  // space, tab, space.
  for (char c : phrase) shouted += c == ' ' ? std::string(" \t ") : std::string(1, c - 32);
  const Json plain = takeJson(ValidateMnemonic(phrase.c_str()));
  // The whole replies are compared, so both spellings must also lead to the same key id.
  EXPECT_EQ(takeJson(ValidateMnemonic(("\n " + shouted + "\r\n").c_str())), plain);
  // The normal form is lower case with single spaces and nothing at either end.
  EXPECT_EQ(standin::normalizeMnemonic("\n " + shouted + "\r\n"), phrase);
}

TEST_F(StandinStandards, RandomPhrasesAreStandardTwelveWordPhrases) {
  // The phrases are random, so several are drawn. Each must already be in normal form, which
  // normalising leaves unchanged.
  for (int i = 0; i < 16; ++i) {
    const std::string phrase = take(GetRandomMnemonic());
    EXPECT_EQ(words(phrase).size(), 12u) << phrase;
    EXPECT_EQ(standin::normalizeMnemonic(phrase), phrase);
  }
}

// The four mixed-case examples of EIP-55.
const char* const kChecksummedAddresses[] = {
    "0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed",
    "0xfB6916095ca1df60bB79Ce92cE3Ea74c37c5d359",
    "0xdbF03B407c01E7cD3CBea99509d93f8DDDC8C6FB",
    "0xD1220A0cf47c7B9Be7A2E6BA89F429762e7b9aDb",
};

bool checksumValid(const std::string& address) {
  const Json reply = call("wallet_isChecksumValidForAddress", {address});
  // A result that is not a boolean, such as null, fails here instead of passing for an address
  // with a bad checksum.
  EXPECT_TRUE(reply["result"].is_boolean()) << reply.dump();
  return reply["result"] == true;
}

TEST_F(StandinStandards, EipFiftyFiveAddressesAreValidAndAnyFlippedLetterIsNot) {
  for (const std::string address : kChecksummedAddresses) {
    EXPECT_TRUE(checksumValid(address)) << address;
    std::string lower = address;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // All lower case carries no checksum, and the method answers false for it rather than
    // accepting it as unchecked.
    EXPECT_FALSE(checksumValid(lower)) << lower;
    // Starts after "0x", whose x is a letter too but has no part in the checksum.
    for (std::size_t i = 2; i < address.size(); ++i) {
      // Digits have no case to flip.
      if (!std::isalpha(static_cast<unsigned char>(address[i]))) continue;
      std::string flipped = address;
      // Changes the case of one letter and leaves the address itself the same, so only the
      // checksum can tell the two apart.
      flipped[i] = static_cast<char>(std::isupper(static_cast<unsigned char>(flipped[i]))
                                         ? std::tolower(flipped[i])
                                         : std::toupper(flipped[i]));
      EXPECT_FALSE(checksumValid(flipped)) << flipped;
    }
  }
}

TEST_F(StandinStandards, TheAppTokenTableAgreesWithTheClients) {
  for (const auto& contract : standin::kAppTokenContracts) {
    EXPECT_EQ(contract.address, services::token::appTokenAddress(contract.chainId))
        << contract.chainId;
    EXPECT_EQ(contract.testNetwork, services::token::isTestNetwork(contract.chainId))
        << contract.chainId;
  }
}

// Text in, the links the unfurling plan offers out.
struct LinkCase {
  // Read up to the first NUL, and passed on byte for byte as UTF-8.
  const char* text;
  Strings links;
};

const LinkCase kLinkCases[] = {
    {"(http://a.com)", {"http://a.com"}},
    {"<http://a.com>", {"http://a.com"}},
    {"\"http://a.com\"", {"http://a.com"}},
    {"'http://a.com'", {"http://a.com"}},
    {"foo,http://a.com", {"http://a.com"}},
    {"HTTP://A.COM/X and Https://b.org", {"HTTP://A.COM/X", "Https://b.org"}},
    {"http://example.com/foo_bar,", {"http://example.com/foo_bar"}},
    {"see http://a.com/path. Or http://b.com/!?", {"http://a.com/path", "http://b.com/"}},
    {"http://en.wikipedia.org/wiki/Foo_(bar)", {"http://en.wikipedia.org/wiki/Foo_(bar)"}},
    {"(see http://en.wikipedia.org/wiki/Foo_(bar))", {"http://en.wikipedia.org/wiki/Foo_(bar)"}},
    {"[http://a.com/x]", {"http://a.com/x"}},
    {"http://a.com\xC2\xA0next", {"http://a.com"}},      // no-break space
    {"http://a.com\xE2\x80\x83next", {"http://a.com"}},  // em space
    {"http://a.com\xE3\x80\x80next", {"http://a.com"}},  // ideographic space
    {"http://a.com\xE2\x80\xA8next", {"http://a.com"}},  // line separator
    {"https://a.com:8443/p?q=(1)#top", {"https://a.com:8443/p?q=(1)#top"}},
    {"https://mirvok.app/u#zQ3sh", {"https://mirvok.app/u#zQ3sh"}},
    // Closing quotes and punctuation of other scripts end a link, as ASCII punctuation does.
    {"\xE2\x80\x9C"
     "see https://a.com/x"
     "\xE2\x80\x9D",
     {"https://a.com/x"}},  // “…”
    {"\xE2\x80\x98"
     "https://a.com/x"
     "\xE2\x80\x99,",
     {"https://a.com/x"}},  // ‘…’,
    {"\xC2\xAB"
     "https://a.com/x"
     "\xC2\xBB",
     {"https://a.com/x"}},  // «…»
    {"https://a.com/x"
     "\xE2\x80\xA6"
     " more",
     {"https://a.com/x"}},  // …
    {"https://a.com/x"
     "\xE3\x80\x82",
     {"https://a.com/x"}},  // 。
    {"https://a.com/x!"
     "\xEF\xBC\x81",
     {"https://a.com/x"}},  // !！
    {"\xE3\x80\x8C"
     "https://a.com/x"
     "\xE3\x80\x8D",
     {"https://a.com/x"}},  // 「…」
    {"\xEF\xBC\x88"
     "https://a.com/x"
     "\xEF\xBC\x89",
     {"https://a.com/x"}},  // （…）
    {"https://ja.wikipedia.org/wiki/X_"
     "\xEF\xBC\x88"
     "y"
     "\xEF\xBC\x89",
     {"https://ja.wikipedia.org/wiki/X_"
      "\xEF\xBC\x88"
      "y"
      "\xEF\xBC\x89"}},
    // A closing bracket the link did not open ends it: a markdown link stops at its own.
    {"[site](https://a.com/p)(note)", {"https://a.com/p"}},
    {"[site](https://a.com/p_(x))", {"https://a.com/p_(x)"}},
    {"(https://a.com/p).", {"https://a.com/p"}},
    {"http://", {}},
    {"http://.", {}},
    {"http://##", {}},
    {"http:// a.com", {}},
    {"http://a..com", {}},
    {"http://:80/", {}},
    {"foohttp://a.com", {}},
    {"ftp://a.com", {}},
    {"", {}},
};

TEST_F(StandinStandards, TheUnfurlingPlanOffersTheLinksAReaderSees) {
  initialize();
  // The plan is asked of a logged-in account, so the profile comes before the calls.
  createProfile(dataFolder);
  signals();
  for (const auto& [text, expected] : kLinkCases) {
    const Json reply = call("linkpreview_getTextURLsToUnfurl", {text});
    // Text without links must still answer with an array, an empty one, and not with null.
    ASSERT_TRUE(reply["result"]["urls"].is_array()) << reply.dump();
    Strings found;
    for (const auto& url : reply["result"]["urls"]) found.push_back(url["url"]);
    // Compared as lists, so the links must also come in the order of the text.
    EXPECT_EQ(found, expected) << text;
  }
}

}  // namespace
}  // namespace standin_test
