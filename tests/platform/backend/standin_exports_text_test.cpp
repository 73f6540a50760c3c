// Every export of the library answers text that is not UTF-8 (a raw byte where a key, a base, a
// phrase, a password or a JSON request is expected) with an answer of its own, never by ending
// the process; an error answer carries such bytes as U+FFFD.
#include <functional>
#include <string>
#include <vector>

#include "standin_fixture.h"

namespace standin_test {
namespace {

using StandinExportsText = StandinProfileTest;

using Texts = std::vector<std::string>;

// Whether the bytes are well-formed UTF-8 (no stray continuation, no truncated or overlong
// sequence, no surrogate, nothing beyond U+10FFFF).
bool isUtf8(const std::string& text) {
  // Each pass reads one whole sequence and moves `i` past it, so `i` is at a lead byte whenever
  // the loop starts again.
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // The leading bits give the sequence length: 0xc3 is 110xxxxx and gives 2. A stray
    // continuation such as 0x80, or a byte such as 0xff, matches no pattern and gives 0.
    std::size_t length = byte < 0x80           ? 1
                         : (byte >> 5) == 0x6  ? 2
                         : (byte >> 4) == 0xe  ? 3
                         : (byte >> 3) == 0x1e ? 4
                                               : 0;
    // Checked before the continuation bytes are read, so the inner loop stays inside the text. A
    // lone 0xc3 asks for two bytes where one is left and is refused.
    if (length == 0 || i + length > text.size()) return false;
    // Shifting the mask drops the length bits of the lead byte: 0x1f remains for two bytes, 0x0f
    // for three and 0x07 for four.
    std::uint32_t code = length == 1 ? byte : byte & (0x7f >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next >> 6) != 0x2) return false;
      // Each continuation byte adds six bits: 0xc3 0xa9 gives 3, then 3 * 64 + 0x29 = 0xe9.
      code = (code << 6) | (next & 0x3f);
    }
    // Smallest code point that needs each length, indexed by that length. 0xc0 0xaf decodes to
    // 0x2f, below 0x80, and so is overlong; 0xed 0xa0 0x80 decodes to 0xd800, a surrogate. Index 0
    // is never read, as length 0 has already returned.
    static constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
      return false;
    i += length;
  }
  return true;
}

const std::string kChat = "0x04" + std::string(128, 'a');

// The size of `valid` tells the test how many parameters to try, so it must match the number of
// texts `call` reads. With a single parameter its value is never passed on, because the bad text
// replaces it; with several, the values accompany the bad one.
struct Export {
  const char* name;
  Texts valid;  // a plausible value of each text parameter
  std::function<char*(const Texts&)> call;
};

std::vector<Export> everyExport() {
  const std::string phrase =
      "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon "
      "about";
  const std::string rpc = R"({"jsonrpc":"2.0","id":1,"method":"web3_clientVersion","params":[]})";
  // Wraps a function of one text in the common signature. The pointer is captured by value because
  // `f` is gone once the outer lambda returns.
  const auto one = [](char* (*f)(const char*)) {
    return [f](const Texts& a) { return f(a[0].c_str()); };
  };
  // The same for two texts, passed in the order in which `valid` lists them.
  const auto two = [](char* (*f)(const char*, const char*)) {
    return [f](const Texts& a) { return f(a[0].c_str(), a[1].c_str()); };
  };
  // A new export needs a row here to be covered, with one plausible text for each parameter.
  return {
      {"MultiformatSerializePublicKey",
       {"0xe701" + kChat.substr(2), "z"},
       two(MultiformatSerializePublicKey)},
      {"MultiformatDeserializePublicKey",
       {"zQ3shZeEJqTC1xhGUjMuVQqvkCMb8xxLYxjUE3PhBqEUyiGB2", "f"},
       two(MultiformatDeserializePublicKey)},
      {"IsAlias", {"Calm Brave Otter"}, one(IsAlias)},
      {"GenerateAlias", {kChat}, one(GenerateAlias)},
      {"EmojiHash", {kChat}, one(EmojiHash)},
      {"ColorID", {kChat}, one(ColorID)},
      {"DecompressPublicKey", {"zQ3sh"}, one(DecompressPublicKey)},
      {"CompressPublicKey", {kChat}, one(CompressPublicKey)},
      {"CallPrivateRPC", {rpc}, one(CallPrivateRPC)},
      {"HashTypedData", {"{}"}, one(HashTypedData)},
      {"HashTypedDataV4", {"{}"}, one(HashTypedDataV4)},
      {"CreateAccountFromMnemonicAndDeriveAccountsForPaths",
       {R"({"mnemonicPhrase":")" + phrase + R"(","paths":[]})"},
       one(CreateAccountFromMnemonicAndDeriveAccountsForPaths)},
      {"DeriveAccountsPublicInfoFromExtendedPublicKeyForPaths",
       {"{}"},
       one(DeriveAccountsPublicInfoFromExtendedPublicKeyForPaths)},
      {"CreateAccountFromPrivateKey", {"{}"}, one(CreateAccountFromPrivateKey)},
      {"GetConnectionStringForExportingKeypairsKeystores",
       {"{}"},
       one(GetConnectionStringForExportingKeypairsKeystores)},
      {"ValidateConnectionString", {"cs2:0"}, one(ValidateConnectionString)},
      {"InputConnectionStringForImportingKeypairsKeystores",
       {"cs2:0", "{}"},
       two(InputConnectionStringForImportingKeypairsKeystores)},
      {"ChangeDatabasePasswordV2", {"{}"}, one(ChangeDatabasePasswordV2)},
      {"GetPasswordStrengthScore",
       {R"({"password":"x","userInputs":[]})"},
       one(GetPasswordStrengthScore)},
      {"GetConnectionStringForBootstrappingAnotherDevice",
       {"{}"},
       one(GetConnectionStringForBootstrappingAnotherDevice)},
      {"InputConnectionStringForBootstrapping",
       {"cs2:0", "{}"},
       two(InputConnectionStringForBootstrapping)},
      {"LoadLocalBackup", {R"({"filePath":"/nonexistent"})"}, one(LoadLocalBackup)},
      {"HashMessage", {"hello"}, one(HashMessage)},
      {"ValidateMnemonic", {phrase}, one(ValidateMnemonic)},
      {"DeriveExtendedPublicKeyAtPath", {"{}"}, one(DeriveExtendedPublicKeyAtPath)},
      {"ConvertToRegularAccount",
       {phrase, "0xpw", "0xnew"},
       [](const Texts& a) {
         return ConvertToRegularAccount(a[0].c_str(), a[1].c_str(), a[2].c_str());
       }},
      {"ConvertToQuenletAccount",
       {"{}", "{}", "uid", "0xpw", "0xnew"},
       [](const Texts& a) {
         // Five parameters against eight bad texts make forty calls of this export, each with four
         // plausible values beside the bad one.
         return ConvertToQuenletAccount(a[0].c_str(), a[1].c_str(), a[2].c_str(), a[3].c_str(),
                                        a[4].c_str());
       }},
      {"InitializeApplication", {"{}"}, one(InitializeApplication)},
      {"CreateAccountAndLogin", {"{}"}, one(CreateAccountAndLogin)},
      {"RestoreAccountAndLogin", {"{}"}, one(RestoreAccountAndLogin)},
      {"LoginAccount", {"{}"}, one(LoginAccount)},
      {"DeleteMultiaccount", {R"({"keyUID":"nobody"})"}, one(DeleteMultiaccount)},
      {"ConnectionChange", {R"({"type":"wifi","expensive":false})"}, one(ConnectionChange)},
  };
}

// Texts that are not UTF-8: a lone byte, a cut sequence, one inside a key, a phrase and a JSON
// request, an overlong encoding and a surrogate.
const Texts kBadTexts = {"\xff",
                         "\xc3",
                         "zQ3sh\xff",
                         "0x04\xfe" + std::string(127, 'a'),
                         "abandon \xff about",
                         "{\"keyUid\":\"\xff\",\"password\":\"\x80\"}",
                         "\xc0\xaf",
                         "\xed\xa0\x80"};

TEST_F(StandinExportsText, EveryExportAnswersTextThatIsNotUtf8) {
  const auto exports = everyExport();
  for (const Export& e : exports) {
    for (std::size_t at = 0; at < e.valid.size(); ++at) {
      for (const std::string& bad : kBadTexts) {
        // The replacing handler is needed because dump throws by default on text that is not
        // UTF-8, which would end the test before the export was called.
        SCOPED_TRACE(std::string(e.name) + " parameter " + std::to_string(at) + " " +
                     Json(bad).dump(-1, ' ', false, Json::error_handler_t::replace));
        // A fresh copy for each call, so exactly one parameter is bad at a time.
        Texts args = e.valid;
        args[at] = bad;
        char* answer = e.call(args);
        // Checked before take, which turns a null answer into an empty string and would hide the
        // difference.
        ASSERT_NE(answer, nullptr);
        const std::string text = take(answer);
        EXPECT_FALSE(text.empty());
        EXPECT_TRUE(isUtf8(text)) << Json(text).dump(-1, ' ', false,
                                                     Json::error_handler_t::replace);
      }
    }
    standin_wait_idle();
  }
  signals();
  // The library is as it was: the profile is still logged in and answers.
  EXPECT_TRUE(call("settings_getSettings")["result"].contains("key-uid"));
}

// Compares whole answers as text, which also fixes the compact JSON form. The error must name the
// base rather than the key.
TEST_F(StandinExportsText, AnErrorAnswerCarriesTheBytesAsReplacementCharacters) {
  const std::string key = "0xe701" + kChat.substr(2);
  EXPECT_EQ(take(MultiformatSerializePublicKey(key.c_str(), "\xff")),
            "{\"error\":\"unsupported multibase: \xef\xbf\xbd\"}");
  EXPECT_EQ(take(MultiformatDeserializePublicKey("zQ3sh", "\xff")),
            "{\"error\":\"unsupported multibase: \xef\xbf\xbd\"}");
  // A readable character before the bad byte has to survive: "a" stays, and the cut sequence after
  // it becomes one U+FFFD.
  EXPECT_EQ(take(MultiformatDeserializePublicKey("zQ3sh", "a\xc3")),
            "{\"error\":\"unsupported multibase: a\xef\xbf\xbd\"}");
}

}  // namespace
}  // namespace standin_test
