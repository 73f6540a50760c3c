/*
 * Checks the recognisers for hex strings, 130-digit chat keys and base64 data URLs against tables
 * of accepted and refused texts. The hex check is also compared with the regular expression it has
 * to agree with, by putting each byte value into six short texts.
 */
#include "backend/text_patterns.h"

#include <gtest/gtest.h>

#include <string>

namespace backend {
namespace {

// Cycles through both letter cases, so 22 or more digits hold each hex digit in upper and lower
// case.
std::string hexDigits(std::size_t n) {
  const std::string digits = "0123456789abcdefABCDEF";
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out.push_back(digits[i % digits.size()]);
  return out;
}

// The prefix must be a lower-case 0x. The last entry passes its length, so the NUL byte stays in
// the string.
TEST(TextPatterns, Hexadecimal) {
  struct Case {
    std::string text;
    bool hex;
  } cases[] = {
      {"0x1", true},    {"0xdeadBEEF", true}, {"0x", false},    {"0X12", false},
      {"0x12g", false}, {"0x12 ", false},     {" 0x12", false}, {"12", false},
      {"", false},      {"0x12\n", false},    {"x12", false},   {std::string("0x1\0", 4), false},
  };
  for (const auto& c : cases) EXPECT_EQ(isHexFormat(c.text), c.hex) << c.text;
}

// isHexFormat checks the pattern by hand; the regular expression is what it must agree with, for
// every byte in every place.
TEST(TextPatterns, HexadecimalAgreesWithItsPatternForEveryByte) {
  const auto byPattern = [](const std::string& text) {
    return re2::RE2::FullMatch(re2::StringPiece(text.data(), text.size()), makeHexRegex());
  };
  // The counter is an int because a char could not reach 256 and the loop would never end.
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    for (const std::string& text :
         {std::string(1, c), std::string("0") + c, "0x" + std::string(1, c),
          "0x1" + std::string(1, c), std::string(1, c) + "x1", "0" + std::string(1, c) + "1"}) {
      EXPECT_EQ(isHexFormat(text), byPattern(text)) << "byte " << b << " in " << text.size();
    }
  }
}

TEST(TextPatterns, UncompressedChatKeyIsExactly130Digits) {
  EXPECT_TRUE(isUncompressedChatKey("0x" + hexDigits(130)));
  EXPECT_FALSE(isUncompressedChatKey("0x" + hexDigits(129)));
  EXPECT_FALSE(isUncompressedChatKey("0x" + hexDigits(131)));
  EXPECT_TRUE(isHexFormat("0x" + hexDigits(131)));
  // The length is right at 132 characters, so the g alone causes the refusal.
  EXPECT_FALSE(isUncompressedChatKey("0x" + hexDigits(129) + "g"));
}

// Scheme and base64 marker match in either case and the media type may be empty, but the payload
// may not, and the whole text has to match.
TEST(TextPatterns, Base64DataUrl) {
  struct Case {
    const char* text;
    bool match;
  } cases[] = {
      {"data:image/png;base64,iVBORw0KGgo=", true},
      {"DATA:image/png;BASE64,iVBOR+/w==", true},
      {"data:;base64,QUJD", true},
      {"data:image/png;charset=x;name=a;base64,QUJD", true},
      {"data:text/plain,hello", false},
      {"data:image/png;base64,", false},
      {"data:image,png;base64,QUJD", false},
      {"data:image/png;base64,QU JD", false},
      {"data:image/png;base64,QU\nJD", false},
      {" data:image/png;base64,QUJD", false},
      {"http://x/data:;base64,QUJD", false},
      {"data:image/png;base64,QUJD!", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isBase64DataUrl(c.text), c.match) << c.text;
}

}  // namespace
}  // namespace backend
