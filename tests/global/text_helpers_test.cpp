/*
 * Checks a set of independent text helpers: key building, comparison, signature splitting,
 * password hashing, and the reading of crops, addresses and timestamps. Most tests run a table of
 * inputs through one function. The helpers treat bad input in different ways, and the tests pin
 * down which: some answer an empty or zero value, some throw with a fixed message, and some log to
 * the console and then answer zero. The fixture captures that console text.
 */
#include "global/text_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/error.h"
#include "core/logging/log_fixture.h"
#include "core/types/shared_enums.h"

namespace {

class TextHelpersTest : public logtest::LogTest {
 protected:
  // Lets messages of every level reach the console, so an empty consoleText() proves that nothing
  // was logged.
  void SetUp() override {
    LogTest::SetUp();
    core::logging::setMinLevels(core::logging::LogLevel::TRACE, core::logging::LogLevel::NONE);
  }
};

TEST_F(TextHelpersTest, KeysAndMethodNames) {
  EXPECT_EQ(global::tevuextMethod(""), "tevuext_");
  EXPECT_EQ(global::tevuextMethod("chatMessages"), "tevuext_chatMessages");
  EXPECT_EQ(global::joinWithUnderscore(137, "0xAB"), "137_0xab");
  EXPECT_EQ(global::joinWithUnderscore(1, "0xAbC"), "1_0xabc");
  // An empty second part still leaves the separator.
  EXPECT_EQ(global::joinWithDash(-1, ""), "-1-");
  EXPECT_EQ(global::joinWithUnderscore(1, "ÄB"), "1_Äb");  // ASCII letters only
}

TEST_F(TextHelpersTest, CaseInsensitiveComparisonFoldsAsciiLettersOnly) {
  // "[" and "{", like "@" and "`", differ only by the bit 0x20 that also separates upper from
  // lower case. A comparison that ignored this bit without checking for a letter would call them
  // equal.
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {
      {"0xAbCdEf", "0xabcdef", true},
      {"", "", true},
      {"0xab", "0xab ", false},
      {"0xab", "0xac", false},
      {"Ä", "ä", false},
      {"[", "{", false},
      {"@", "`", false},
      {"0XAB", "0xab", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(global::equalsIgnoringAsciiCase(c.a, c.b), c.equal) << c.a << " " << c.b;
  }
}

TEST_F(TextHelpersTest, NegativeHexAndDerivationPaths) {
  EXPECT_FALSE(global::containsNegativeHex(" "));
  EXPECT_FALSE(global::containsNegativeHex(""));
  EXPECT_FALSE(global::containsNegativeHex(" \t\r\n"));
  // The minus must stand directly before 0x, in either case of the x, but may appear anywhere in
  // the text; a minus after the prefix does not count.
  EXPECT_TRUE(global::containsNegativeHex("x-0X1"));
  EXPECT_FALSE(global::containsNegativeHex("0x-1"));

  // Inside means the exact prefix m/44'/60'/0'/0/ and then one plain index. A hardened index, a
  // further level, another account or a capital M all fall outside, and so does empty text.
  struct Case {
    const char* path;
    bool outside;
  } cases[] = {
      {"m/44'/60'/0'/0/0", false},
      {"m/44'/60'/0'/0/7", false},
      {"m/44'/60'/0'/0/0'", true},
      {"M/44'/60'/0'/0/0", true},
      {"m/44'/60'/0'/0/7/1", true},
      {"m/44'/60'/1'/0/0", true},
      {"", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(global::isPathOutOfDefaultDerivationTree(c.path), c.outside) << c.path;
  }
}

TEST_F(TextHelpersTest, SplitsSignatures) {
  // A signature is 130 hex digits after an optional 0x: 64 for r, 64 for s and 2 for v. The
  // letters of r and s keep their case. For v, 1b (27) becomes "00" and 1c (28) becomes "01",
  // while 00 and 01 pass unchanged.
  const std::string r(64, 'A'), s(64, 'b');
  struct Case {
    std::string signature;
    std::string r, s, v;
  };
  const std::vector<Case> cases = {
      {"0x" + r + s + "1c", r, s, "01"},
      {r + s + "1b", r, s, "00"},
      {r + s + "1C", r, s, "01"},
      {r + s + "01", r, s, "01"},
      {r + s + "00", r, s, "00"},
      {(r + s + "1c").substr(1), "", "", ""},
      {"0x", "", "", ""},
      // Not hexadecimal anywhere among the 130 characters: no signature.
      {r + s + "zz", "", "", ""},
      {std::string(130, 'g'), "", "", ""},
      {std::string(130, ' '), "", "", ""},
      {"0x" + std::string(63, 'A') + "g" + s + "1b", "", "", ""},
      {r + "x" + std::string(63, 'b') + "1b", "", "", ""},
      {"0X" + r + s, "", "", ""},
  };
  // Bad input gives three empty parts and no exception. The 0X case is 130 characters long with
  // its prefix, yet is still no signature.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.signature);
    const auto parts = global::splitSignature(c.signature);
    EXPECT_EQ(parts.r, c.r);
    EXPECT_EQ(parts.s, c.s);
    EXPECT_EQ(parts.v, c.v);
  }
}

TEST_F(TextHelpersTest, HashesPasswordsWithKeccak) {
  // The Keccak-256 digest of no bytes (SHA3-256 would give a7ffc6f8...).
  EXPECT_EQ(global::hashPassword(""),
            "0xc5d2460186f7233c927e7db2dcc703c0e500b653ca82273b7bfad8045d85a470");
  EXPECT_EQ(global::hashPassword("abc"),
            "0x4e03657aea45a94fc7d47ba826c8d667c0d1e6e33a64a036ec44f58fa12d6c45");
  // Letter case must count, unlike in the comparison helper.
  EXPECT_NE(global::hashPassword("Secret"), global::hashPassword("secret"));
  // 0x plus two digits for each of the 32 digest bytes, whatever the length of the password.
  EXPECT_EQ(global::hashPassword("x").size(), 66u);
}

TEST_F(TextHelpersTest, RecognisesCompressedKeys) {
  const std::string body44 = "0" + std::string(43, 'a');
  struct Case {
    std::string text;
    bool compressed;
  };
  const std::vector<Case> cases = {
      {"zQ3sh" + body44, true},
      {"zQ3sh" + std::string(43, 'Z'), true},
      {"zQ3sh" + std::string(45, 'x'), true},
      {"zQ3sh" + std::string(42, 'a'), false},
      {"zQ3sh" + std::string(46, 'a'), false},
      {"zQ3sh" + std::string(43, 'a') + "O", false},
      {"zQ3sh" + std::string(43, 'a') + "I", false},
      {"zQ3sh" + std::string(43, 'a') + "l", false},
      {"zQ3sH" + body44, false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(global::isCompressedPubKey(c.text), c.compressed) << c.text;
}

TEST_F(TextHelpersTest, ReadsImageCrops) {
  // Fractions are cut towards zero, so 1.9 gives 1 and -1.9 gives -1. A value of the wrong type
  // reads as 0, or as "" for the path, whereas a missing key or a cropRect that is no object
  // fails.
  const auto crop = global::parseImageCrop(
      R"({"imagePath":"/a.png","cropRect":{"x":1.9,"y":-1.9,"width":100,"height":"5"}})");
  EXPECT_EQ(crop.imagePath, "/a.png");
  EXPECT_EQ(crop.x, 1);
  EXPECT_EQ(crop.y, -1);
  EXPECT_EQ(crop.width, 100);
  EXPECT_EQ(crop.height, 0);
  EXPECT_EQ(
      global::parseImageCrop(R"({"imagePath":5,"cropRect":{"x":0,"y":0,"width":0,"height":0}})")
          .imagePath,
      "");

  struct Case {
    const char* json;
    const char* message;  // empty: any failure
  } cases[] = {
      {R"({"cropRect":{"x":0,"y":0,"width":0,"height":0}})", "key not found: imagePath"},
      {R"({"imagePath":""})", "key not found: cropRect"},
      {R"({"imagePath":"","cropRect":{"x":0,"y":0,"width":0}})", "key not found: height"},
      {R"({"imagePath":"","cropRect":[]})", ""},
      {"[]", ""},
      {"not json", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      global::parseImageCrop(c.json);
      ADD_FAILURE() << "no failure";
    } catch (const core::Error& e) {
      if (*c.message) {
        EXPECT_STREQ(e.what(), c.message);
      }
    }
  }
}

TEST_F(TextHelpersTest, ContentTypesOutsideTheRangeAreUnknown) {
  // The accepted range runs from -3 to 18; these four checks stand on both sides of its two ends.
  EXPECT_EQ(core::types::safeIntToEnum(19), core::types::ContentType::Unknown);
  EXPECT_EQ(core::types::safeIntToEnum(-4), core::types::ContentType::Unknown);
  EXPECT_EQ(core::types::safeIntToEnum(-3), core::types::ContentType::NewMessagesMarker);
  EXPECT_EQ(core::types::safeIntToEnum(18), core::types::ContentType::BridgeMessage);
}

TEST_F(TextHelpersTest, ReadsAddresses) {
  const std::string digits = "00112233445566778899AABBCCDDEEFF01234567";
  // Two digits make a byte, so 40 digits fill 20 bytes and AA, at digits 20 and 21, is byte 10.
  // The prefix may be 0X or absent.
  const auto address = global::hexToByteArrayStrict("0X" + digits);
  EXPECT_EQ(address[0], 0x00);
  EXPECT_EQ(address[10], 0xAA);
  EXPECT_EQ(address[19], 0x67);
  EXPECT_EQ(global::hexToByteArrayStrict(digits), address);

  struct Case {
    std::string text;
    const char* message;
  };
  // Lengths are counted without the prefix: 39 digits are too few and 41 too many. The last two
  // texts have exactly 40 characters, so they get past the length check and fail on the character
  // itself.
  const std::vector<Case> cases = {
      {digits.substr(0, 39), "hex string too short"},
      {digits + "0", "hex string too long"},
      {"0x" + digits.substr(0, 38) + "g0", "g is not a hexadecimal character"},
      {"0x" + digits.substr(0, 39) + "-", "- is not a hexadecimal character"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      global::hexToByteArrayStrict(c.text);
      ADD_FAILURE() << "no failure";
    } catch (const core::ValueError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }

  // The second argument names the field and is used only for the message of the failure below.
  EXPECT_EQ(global::fromJson(core::json::JsonNode(digits), "to"), address);
  try {
    global::fromJson(core::json::JsonNode(5), "to");
    ADD_FAILURE();
  } catch (const core::ValueError& e) {
    EXPECT_STREQ(e.what(), "to should be a string");
  }

  // The strict functions throw without logging, so the text found after the next call comes from
  // parseAddress, which logs the failure and answers an all-zero address.
  EXPECT_EQ(consoleText(), "");
  EXPECT_EQ(global::parseAddress("0x12"), global::Address{});
  const std::string console = consoleText();
  EXPECT_NE(console.find("Error parsing address"), std::string::npos) << console;
  EXPECT_NE(console.find("strAddress=0x12"), std::string::npos) << console;
}

TEST_F(TextHelpersTest, ReadsTimestamps) {
  const std::int64_t base = 1714558830;  // 2024-05-01 10:20:30 UTC
  // The result is whole seconds in UTC: the fraction is dropped and the offset subtracted.
  // 10:20:30.5+02:00 is 08:20:30 UTC, hence base - 7200, while -05:00 adds five hours. A time
  // before 1970 gives 0, not a negative number.
  struct Case {
    const char* text;
    std::int64_t seconds;
  } cases[] = {
      {"2024-05-01T10:20:30Z", base},
      {"2024-05-01 10:20:30.5+02:00", base - 7200},
      {"2024-05-01T10:20:30.123456789-05:00", base + 5 * 3600},
      {"2024-05-01T10:20:30+00:00", base},
      {"2024-05-01T10:20:30.Z", base},
      {"1969-12-31T23:59:59Z", 0},  // before the epoch
  };
  for (const auto& c : cases) EXPECT_EQ(global::parseTimestamp(c.text), c.seconds) << c.text;

  // Blank text also gives 0 but without a warning, unlike text that fails to parse.
  EXPECT_EQ(global::parseTimestamp(""), 0);
  EXPECT_EQ(global::parseTimestamp("   "), 0);
  EXPECT_EQ(consoleText(), "");

  EXPECT_EQ(global::parseTimestamp("2024-05-01T10:20:30"), 0);  // no zone
  const std::string console = consoleText();
  EXPECT_NE(console.find("WRN"), std::string::npos) << console;
  EXPECT_NE(console.find("failed to parse timestamp: "), std::string::npos) << console;
  EXPECT_NE(console.find("data=2024-05.000000-01T10:20:30"), std::string::npos) << console;
  EXPECT_NE(console.find("errDesription="), std::string::npos) << console;

  for (const char* bad :
       {"2024-13-01T10:20:30Z", "2023-02-29T10:20:30Z", "2024-05-01T24:00:00Z", "garbage"}) {
    EXPECT_EQ(global::parseTimestamp(bad), 0) << bad;
  }
  // 2024 is a leap year, so this date is valid, while the same day in 2023 is refused above.
  EXPECT_EQ(global::parseTimestamp("2024-02-29T00:00:00Z"), 1709164800);
}

}  // namespace
