/*
 * Calls the slots of the shared Utils object by name, and some of the free functions behind them
 * directly. Two doubles surround the code: a fake bridge for the Qt side, and a backend library
 * whose replies can be scripted and whose calls are recorded. The fixture resets the backend
 * around each test, since the Utils object and the fake outlive it. Failures are checked where
 * they surface: as a ValueError, as an unchanged slot result, as a default value, or as a line in
 * the log or on standard output.
 */
#include "global/utils.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "backend/lib_bindings.h"
#include "core/error.h"
#include "core/json/json_node.h"
#include "core/logging/log_fixture.h"
#include "dispatch/slot_call.h"
#include "libmirvok.h"
#include "support/fake_dos_api.h"

namespace {

using core::json::JsonNode;
using dispatch::QVariant;
using dispatch_test::callSlot;
using dispatch_test::params;

// Meta-objects are built once per process, so one fake serves every test.
test_support::FakeDosApi& fake() {
  static test_support::FakeDosApi instance;
  return instance;
}

// An uncompressed public key as text: the 04 marker byte and 64 further bytes, two hexadecimal
// digits each.
const std::string fullKey = "0x04" + std::string(128, 'b');
// A text shaped like a compressed chat key (the stand-in cannot make real ones).
const std::string compressedKey = "zQ3sh" + std::string(44, 'a');

class UtilsTest : public logtest::LogTest {
 protected:
  // The fake comes before utilsInstance, which needs the bridge to build its object. The backend
  // is reset before recording is switched on, so each test starts with an empty list of calls and
  // no scripted replies.
  void SetUp() override {
    LogTest::SetUp();
    core::logging::setMinLevels(core::logging::LogLevel::TRACE, core::logging::LogLevel::NONE);
    fake();
    standin_reset();
    standin_record_calls(1);
    utils = global::utilsInstance();
  }
  // A scripted reply that was never used would otherwise answer a call in a later test.
  void TearDown() override {
    standin_reset();
    LogTest::TearDown();
  }

  std::string text(std::string_view slot, std::vector<QVariant> args = {}) {
    return callSlot(*utils, slot, std::move(args)).toString();
  }
  bool flag(std::string_view slot, std::string_view value) {
    return callSlot(*utils, slot, params(std::string(value))).toBool();
  }
  // Returns the first argument of each recorded call to the named backend function, in call order.
  // It expects that argument to exist and to be text.
  std::vector<std::string> exportsCalled(const std::string& name) {
    std::vector<std::string> out;
    for (const auto& call : JsonNode::parse(backend::takeLibraryText(standin_calls()))) {
      if (call["export"] == name) out.push_back(call["args"].at(0).get<std::string>());
    }
    return out;
  }

  std::shared_ptr<global::Utils> utils;
};

TEST_F(UtilsTest, DeclaresTwentySixSlotsInOrder) {
  const auto& info = global::Utils::staticClassInfo();
  EXPECT_EQ(info.name(), "Utils");
  EXPECT_TRUE(info.signalDefinitions().empty());
  EXPECT_TRUE(info.propertyDefinitions().empty());
  const auto& slots = info.slotDefinitions();
  // An ASSERT, because the fixed indices below would read past the end of a shorter list.
  ASSERT_EQ(slots.size(), 26u);
  EXPECT_EQ(slots.front().name, "fromPathUri");
  EXPECT_EQ(slots[6].name, "wei2Eth");
  EXPECT_EQ(slots[6].parameters.size(), 2u);
  // The number of decimals arrives as a 64-bit integer, while the amount in slot 5 is a
  // floating-point number.
  EXPECT_EQ(slots[6].parameters[1].metaType, dispatch::MetaType::LongLong);
  EXPECT_EQ(slots[5].parameters[0].metaType, dispatch::MetaType::Double);
  EXPECT_EQ(slots[15].returnMetaType, dispatch::MetaType::LongLong);
  EXPECT_EQ(slots.back().name, "isBase64DataUrl");
  EXPECT_EQ(global::utilsInstance(), utils);
}

// Percent escapes are decoded once, and broken ones such as %4 or %zz stay as written. A plus sign
// is not a space here. The scheme is removed with or without slashes after it, and localhost is
// matched in any letter case.
TEST_F(UtilsTest, FileUris) {
  struct Case {
    const char* uri;
    const char* path;
  } cases[] = {
      {"file:///home/u/x", "/home/u/x"},
      {"file:///home/u/My%20Files/a.txt", "/home/u/My Files/a.txt"},
      {"file:C:/x%41y", "C:/xAy"},
      {"/x%4", "/x%4"},
      {"file:////var/log", "/var/log"},
      {"a%2fb%zz+c", "a/b%zz+c"},
      {"x/file://y", "x/file://y"},  // only a leading scheme goes
      {"", ""},
      // The host of "file://" is this machine's: none or localhost.
      {"file:///p", "/p"},
      {"file://localhost/p", "/p"},
      {"file://LocalHost/a%20b", "/a b"},
      {"file://localhost", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(text("fromPathUri", params(c.uri)), c.path) << c.uri;
  // None of the accepted forms above may leave a warning behind.
  EXPECT_EQ(consoleText().find("WRN"), std::string::npos);

  EXPECT_EQ(text("toFileUri", params("/var/log")), "file:///var/log");
  // A relative path is made absolute against the working directory before the scheme is added.
  EXPECT_EQ(text("toFileUri", params("a.log")),
            "file://" + std::filesystem::current_path().string() + "/a.log");
  EXPECT_EQ(global::fileUriToPath(global::toFileUri("/tmp/a b")), "/tmp/a b");
}

TEST_F(UtilsTest, FileUrisRoundTripAndNameTheirHost) {
  // Each pair is checked in both directions. A percent sign in a path has to become %25, otherwise
  // a file really named %41 would come back as A. Text outside ASCII is escaped byte by byte, so é
  // gives %C3%A9.
  struct RoundTrip {
    const char* path;
    const char* uri;
  } trips[] = {
      {"/tmp/a b", "file:///tmp/a%20b"},
      {"/tmp/a b#c%41", "file:///tmp/a%20b%23c%2541"},
      {"/tmp/%41", "file:///tmp/%2541"},
      {"/tmp/what?x=1", "file:///tmp/what%3Fx=1"},
      {"/tmp/caf\xC3\xA9/\xE2\x82\xAC", "file:///tmp/caf%C3%A9/%E2%82%AC"},
      {"/tmp/[a]{b}<c>|d\\e^`\"", "file:///tmp/%5Ba%5D%7Bb%7D%3Cc%3E%7Cd%5Ce%5E%60%22"},
      {"/tmp/keep-._~!$&'()*+,;=:@", "file:///tmp/keep-._~!$&'()*+,;=:@"},
  };
  for (const auto& t : trips) {
    EXPECT_EQ(text("toFileUri", params(t.path)), t.uri) << t.path;
    EXPECT_EQ(text("fromPathUri", params(t.uri)), t.path) << t.uri;
  }

  // Another machine's file is no local path.
  for (const char* remote : {"file://host/x", "file://host", "file://10.0.0.1/etc/passwd"}) {
    // A host other than localhost yields an empty path instead of a local file with a similar
    // path.
    EXPECT_EQ(text("fromPathUri", params(remote)), "") << remote;
  }
  const std::string log = consoleText();
  std::size_t warnings = 0;
  // Counts the occurrences in the log by searching again from one character past the last match.
  for (std::size_t at = log.find("file URI of another host"); at != std::string::npos;
       at = log.find("file URI of another host", at + 1))
    ++warnings;
  // One warning for each of the three remote URIs, and none from the round trips above.
  EXPECT_EQ(warnings, 3u) << log;
  EXPECT_NE(log.find("WRN "), std::string::npos);
  EXPECT_NE(log.find("host=host"), std::string::npos) << log;
}

// A NUL in the path would cut it short wherever it is handed on: such a URI is refused with a
// warning, however the NUL is written.
TEST_F(UtilsTest, FileUrisWithANulByteAreRefused) {
  // %000 is an escaped NUL followed by the digit 0. The last entry holds a raw NUL, so its length
  // of 15 is given explicitly: built from the bare literal, the string would end after 13
  // characters.
  const std::string refused[] = {"file:///tmp/a%00b",
                                 "file:///tmp/x.txt%00.png",
                                 "file://localhost/%00",
                                 "/tmp/%00",
                                 "file:%00",
                                 "file:///tmp/a%000",
                                 std::string("file:///tmp/a\0b", 15)};
  for (const auto& uri : refused) EXPECT_EQ(global::fileUriToPath(uri), "") << uri;
  const std::string log = consoleText();
  std::size_t warnings = 0;
  for (std::size_t at = log.find("file URI with a NUL byte"); at != std::string::npos;
       at = log.find("file URI with a NUL byte", at + 1))
    ++warnings;
  // Each refused URI has to warn exactly once.
  EXPECT_EQ(warnings, std::size(refused)) << log;
  // Near misses stay paths.
  EXPECT_EQ(global::fileUriToPath("file:///tmp/a%0"), "/tmp/a%0");
  // %30 is the character 0, not a NUL, and the %0 above is an incomplete escape that stays as
  // text.
  EXPECT_EQ(global::fileUriToPath("file:///tmp/a%30b"), "/tmp/a0b");
}

TEST_F(UtilsTest, HexadecimalAndAmounts) {
  EXPECT_EQ(text("ascii2Hex", params("abc")), "0x616263");
  EXPECT_EQ(text("ascii2Hex", params("")), "0x");
  // A byte above 127 must come out as two digits, with no sign extension to a wider number.
  EXPECT_EQ(text("ascii2Hex", params("\xff")), "0xFF");
  EXPECT_EQ(text("hex2Ascii", params("0x616263")), "abc");
  EXPECT_EQ(text("hex2Ascii", params("0X4a")), "J");
  // A failing slot leaves the return value as it was.
  EXPECT_EQ(callSlot(*utils, "hex2Ascii", params("0x6"), QVariant("kept")).toString(), "kept");
  // 0x6 fails on its length before its digits matter, whereas 0x6g has an even count and gets as
  // far as the bad digit. The prefix is optional, as zz shows.
  struct Failure {
    const char* input;
    const char* message;
  } failures[] = {{"0x6", "hex string must have even length"},
                  {"zz", "z is not a hexadecimal character"},
                  {"0x6g", "g is not a hexadecimal character"}};
  for (const auto& f : failures) {
    try {
      global::hex2Ascii(f.input);
      // Reached only when hex2Ascii returned normally. Without it, input that wrongly passes would
      // go unnoticed.
      ADD_FAILURE() << f.input;
    } catch (const core::ValueError& e) {
      EXPECT_STREQ(e.what(), f.message);
    }
  }

  // One whole unit is 10^18 wei, which is de0b6b3a7640000 in hexadecimal, and negative amounts
  // become zero.
  EXPECT_EQ(text("eth2Hex", params(1.0)), "0xde0b6b3a7640000");
  EXPECT_EQ(text("eth2Hex", params(-1.0)), "0x0");
  EXPECT_EQ(text("eth2Hex", params(1.1)), "0xf43fc2c04ee0000");  // exactly 1.1 × 10^18
  // 1.5 gwei is 1500000000 wei, or 0x59682f00.
  EXPECT_EQ(text("gwei2Hex", params(1.5)), "0x59682f00");
  EXPECT_EQ(text("hexToDec", params("0xff")), "255");
  // The slot accepts prefixed hexadecimal as well as decimal text with an exponent, and answers
  // "0" for text it can't read.
  EXPECT_EQ(text("wei2Eth", params("0xde0b6b3a7640000", 18)), "1.000000000000000000");
  EXPECT_EQ(text("wei2Eth", params("1e+3", 1)), "100.0");
  EXPECT_EQ(text("wei2Eth", params("abc", 2)), "0");
}

TEST_F(UtilsTest, Recognisers) {
  struct Case {
    const char* slot;
    std::string value;
    bool expected;
  };
  // A chat key may be full or compressed, but a compressed key has only the one form. The letter l
  // is not in the base58 alphabet, so that key fails on its characters, not its length. The
  // hexadecimal prefix must be lower case here, unlike in hex2Ascii, while data URLs ignore letter
  // case but need a nonempty payload.
  const std::vector<Case> cases = {
      {"isHexFormat", "0x", false},
      {"isHexFormat", "0xABcd", true},
      {"isHexFormat", "0XAB", false},
      {"isHexFormat", "0x12 ", false},
      {"isChatKey", "0x04" + std::string(128, 'a'), true},
      {"isChatKey", "0x04" + std::string(127, 'a'), false},
      {"isChatKey", compressedKey, true},
      {"isChatKey", "zQ3sh" + std::string(44, 'l'), false},
      {"isCompressedPubKey", compressedKey, true},
      {"isCompressedPubKey", fullKey, false},
      {"isBase64DataUrl", "DATA:image/png;BASE64,iVBORw0=", true},
      {"isBase64DataUrl", "data:a,b;base64,xx", false},
      {"isBase64DataUrl", "data:image/png;base64,", false},
      {"isBase64DataUrl", "xdata:image/png;base64,AA", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(flag(c.slot, c.value), c.expected) << c.slot << " " << c.value;
}

TEST_F(UtilsTest, HtmlGoesThroughTheBridge) {
  EXPECT_EQ(text("plainText", params("<b>bold</b> text")), "bold text");
  EXPECT_EQ(text("escapeHtml", params("<a&b>")), "&lt;a&amp;b&gt;");
  // The bridge allocates the returned texts, so a count of zero shows that both were released.
  EXPECT_EQ(fake().liveTextCount(), 0u);
}

TEST_F(UtilsTest, QrCodeIsADataUrl) {
  const std::string url = text("qrCode", params(""));
  // rfind with start position 0 can match only at the beginning, which makes this a prefix test.
  EXPECT_EQ(url.rfind("data:image/svg+xml;utf8,<?xml version=\"1.0\"", 0), 0u) << url;
  EXPECT_NE(url.find("viewBox=\"0 0 25 25\""), std::string::npos);
}

TEST_F(UtilsTest, AliasesAskTheBackend) {
  EXPECT_EQ(text("generateAlias", params("")), "");
  // An empty key is answered locally and never reaches the backend.
  EXPECT_TRUE(exportsCalled("GenerateAlias").empty());
  const std::string alias = text("generateAlias", params(fullKey));
  EXPECT_FALSE(alias.empty());
  EXPECT_EQ(exportsCalled("GenerateAlias"), std::vector<std::string>{fullKey});
  EXPECT_TRUE(flag("isAlias", alias));
  EXPECT_FALSE(flag("isAlias", "Alice"));

  // A result of the wrong type counts as false, whereas the malformed replies below make the whole
  // slot fail.
  standin_script_reply("IsAlias", R"({"result":"yes"})");
  EXPECT_FALSE(flag("isAlias", alias));
  // A reply without "result" or not an object fails the slot.
  for (const char* reply : {R"({"other":true})", "true"}) {
    // Scripted again on each pass, since a reply serves a single call.
    standin_script_reply("IsAlias", reply);
    EXPECT_EQ(callSlot(*utils, "isAlias", params(alias), QVariant("kept")).toString(), "kept")
        << reply;
  }
}

TEST_F(UtilsTest, VisualIdentityUsesTheFullKey) {
  const std::string emoji = text("getEmojiHashAsJson", params(fullKey));
  const JsonNode list = JsonNode::parse(emoji);
  // An ASSERT, so that the formatting checks below run only on a list of the expected length.
  ASSERT_EQ(list.size(), 14u);
  EXPECT_NE(emoji.find("\", \""), std::string::npos);  // ", " between the elements
  EXPECT_EQ(emoji.find('\n'), std::string::npos);
  const std::int64_t color = callSlot(*utils, "getColorId", params(fullKey)).toInt64();

  // A compressed key is made full first.
  standin_script_reply("MultiformatDeserializePublicKey", ("fe701" + fullKey.substr(2)).c_str());
  EXPECT_EQ(text("getEmojiHashAsJson", params(compressedKey)), emoji);
  standin_script_reply("MultiformatDeserializePublicKey", ("fe701" + fullKey.substr(2)).c_str());
  EXPECT_EQ(callSlot(*utils, "getColorId", params(compressedKey)).toInt64(), color);
  // Both emoji requests must have sent the full key, never the compressed one.
  EXPECT_EQ(exportsCalled("EmojiHash"), std::vector<std::string>(2, fullKey));

  // A key the backend rejects: empty list and 0, one ERROR line each.
  EXPECT_EQ(text("getEmojiHashAsJson", params("nope")), "[]");
  EXPECT_EQ(callSlot(*utils, "getColorId", params("nope")).toInt64(), 0);
  const std::string console = consoleText();
  EXPECT_NE(console.find("error emojiHashOf: "), std::string::npos) << console;
  EXPECT_NE(console.find("error colorIdOf: "), std::string::npos) << console;

  // A reply that can't be parsed ends like a rejected key: 0 for the caller and an error in the
  // log.
  standin_script_reply("ColorID", "not json");
  EXPECT_EQ(callSlot(*utils, "getColorId", params(fullKey)).toInt64(), 0);
  EXPECT_NE(consoleText().find("procName=colorIdOf"), std::string::npos);
}

TEST_F(UtilsTest, KeyConversions) {
  // Chat keys and community keys have different compressed forms, so each is taken back to the
  // full key by its own slot.
  const std::string chatKey = text("getCompressedPk", params(fullKey));
  EXPECT_EQ(chatKey[0], 'z');
  EXPECT_EQ(text("getDecompressedPk", params(chatKey)), fullKey);
  const std::string communityKey = text("compressCommunityKey", params(fullKey));
  EXPECT_EQ(text("decompressCommunityKey", params(communityKey)), fullKey);
  // Not a compressed chat key: decompress as a community key, compress as a chat key.
  EXPECT_EQ(text("changeCommunityKeyCompression", params(communityKey)), chatKey);

  // A backend error gives an empty text and one line on standard output. The output is captured to
  // compare that line exactly.
  standin_script_reply("DecompressPublicKey", R"({"error":"bad key"})");
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(text("decompressCommunityKey", params("zz")), "");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "error decompressCommunityKey: bad key\n");
}

TEST_F(UtilsTest, LogFilesWithoutADataDirectory) {
  EXPECT_EQ(text("collectLogFilesJson"), "[]");  // no configuration published here
}

// Tests the free function on a real directory tree, so it needs neither the fixture nor a Utils
// object.
TEST(UtilsLogFiles, CollectsAtMostTwoHundredLogFiles) {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "mirvok-logs-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so the pattern must be a writable buffer and root
  // can only be built afterwards.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path root(pattern);
  fs::create_directories(root / "logs" / "deep");
  auto touch = [](const fs::path& p) { std::ofstream(p) << "x"; };
  // The extension matches in any letter case, and subdirectories are searched. logs.log.bak is
  // left out because its last extension is not .log.
  touch(root / "logs" / "app.LOG");
  touch(root / "logs" / "deep" / "node.log");
  touch(root / "notes.txt");
  touch(root / "logs.log.bak");
  // Links to directories and to files are both skipped. If they were followed, app.LOG would be
  // listed several times.
  fs::create_symlink(root / "logs", root / "linked");
  fs::create_symlink(root / "logs" / "app.LOG", root / "link.log");

  auto found = global::collectLogFiles(root.string() + "/");
  // Directory iteration has no defined order, so the result is sorted before comparing.
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{(root / "logs" / "app.LOG").string(),
                                             (root / "logs" / "deep" / "node.log").string()}));

  for (int i = 0; i < 250; ++i) touch(root / "logs" / ("run" + std::to_string(i) + ".log"));
  // 252 log files now exist, the 250 new ones and the two from before, and the result stops at
  // 200.
  EXPECT_EQ(global::collectLogFiles(root.string()).size(), 200u);
  // A missing directory and an empty path both give an empty list instead of an exception.
  EXPECT_TRUE(global::collectLogFiles((root / "missing").string()).empty());
  EXPECT_TRUE(global::collectLogFiles("").empty());
  fs::remove_all(root);
}

}  // namespace
