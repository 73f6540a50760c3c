/*
 * Checks which texts the JSON reader accepts, what they decode to and how a refusal is reported.
 * One table test builds a fresh reader per row, runs the typed read the row names through readAs,
 * and compares message, line and column. The remaining tests take their reader from makeReader,
 * which keeps one stream and one reader per thread, so a reader has to be finished with before the
 * next is made. In both paths the source text must outlive the reader, which works on it in place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/json/typed_reader.h"

namespace core::json {
namespace {

using F = ReaderFlags;
// Under kLenient the typed reads take comments, trailing commas, a plus sign and a leading decimal
// point; with no flags the same texts raise errors that name the flag to set.
constexpr std::uint16_t kLenient = decodeFlags(DecodeSetting::lenient);
constexpr std::uint16_t kStrictJson = 0;

enum class Read { string, int64, uint64, float64, boolean, node, skip, stringSeq };

// The decoded value is dropped because the caller checks the exception. A row has to name its
// reader since the same text can fail in different ways: null gives "string expected" from
// readString but "'[' expected" from readStringSeq.
void readAs(JsonReader& r, Read read) {
  switch (read) {
    case Read::string:
      readString(r);
      return;
    case Read::int64:
      readInt64(r);
      return;
    case Read::uint64:
      readUInt64(r);
      return;
    case Read::float64:
      readFloatValue(r);
      return;
    case Read::boolean:
      readBool(r);
      return;
    case Read::node:
      readJsonNode(r);
      return;
    case Read::skip:
      skipValue(r);
      return;
    case Read::stringSeq: {
      std::vector<std::string> list;
      readStringSeq(r, list);
      return;
    }
  }
}

// One row of the error table. The text is an owned string, so it can be built at run time and
// stays alive while the reader works on it. Lines and columns count from 1.
struct ErrorCase {
  const char* what;
  std::string input;
  Read read;
  std::uint16_t flags;
  std::string message;
  std::int64_t line;
  std::int64_t col;
  JsonLimits limits = {};
};

JsonLimits stringLimit(std::int64_t n) {
  JsonLimits l;
  l.stringLengthLimit = n;
  return l;
}

// The error falls on the first item past the limit. In [1,2,3] that is the 3 at column 6, and in
// {"a":1,"b":2} it is the second key at column 8.
JsonLimits elementLimits() {
  JsonLimits l;
  l.arrayElementsLimit = 2;
  l.objectMembersLimit = 1;
  return l;
}

// Every code the lexer and the typed readers can raise, with its exact text and position.
TEST(ReaderErrorTest, EachReachableErrorHasItsTextAndPosition) {
  // One level more than the 512 that CommentsLiteralsAndValues accepts, so the error comes at the
  // 513th opening bracket.
  const std::string deep513 = std::string(513, '[') + std::string(513, ']');
  // A fault inside a string or number is placed where that value starts, so a raw tab in a string
  // that begins after two spaces reports column 3. A missing comma or colon is placed at the token
  // found instead, or one past the last character when the text ends early: {"a":1 has six
  // characters and reports column 7. A repeated key is noticed after it was read, so column 11 is
  // the colon behind it. CR LF is one line break, LF CR is two.
  const std::vector<ErrorCase> cases = {
      {"number read as string", "12", Read::string, kLenient, "string expected", 1, 1},
      {"null read as string", "null", Read::string, kLenient, "string expected", 1, 1},
      {"lone comma as string", ",", Read::string, kLenient, "unknown character", 1, 1},
      {"empty text", "", Read::string, kLenient, "unknown character", 1, 1},
      {"raw line feed in string", "\"ab\ncd\"", Read::string, kLenient, "'\"' or \"'\" expected", 1,
       1},
      {"raw tab in string", "  \"a\tb\"", Read::string, kLenient,
       "control character x00-x1F must be escaped", 1, 3},
      {"unknown escape", "\"\\q\"", Read::string, kLenient,
       "unsupported escape char, set `relaxedEscape` flag to override", 1, 1},
      {"hex escape without flag", "\"\\x41\"", Read::string, kLenient,
       "please set `escapeHex` flag to allow \\xHH escape mode", 1, 1},
      {"lone high surrogate", "\"\\ud83dx\"", Read::string, kLenient,
       "unicode surrogates must be followed by another unicode character", 1, 1},
      {"bad unicode digit", "\"\\u12G4\"", Read::string, kLenient,
       "hex char expected (part of escape sequence)", 1, 1},
      {"unclosed string", "\"abc", Read::string, kLenient, "unexpected end of file", 1, 1},
      {"string over its limit", "\"abcd\"", Read::string, kLenient,
       "max number of string chars reached, please set `stringLengthLimit` to overrride", 1, 1,
       stringLimit(3)},
      {"escape counts its UTF-8 bytes", "\"ab\\u00e9\"", Read::string, kLenient,
       "max number of string chars reached, please set `stringLengthLimit` to overrride", 1, 1,
       stringLimit(3)},
      {"fraction in integer", "20.0", Read::int64, kLenient, "invalid integer value", 1, 1},
      {"exponent in integer", "12e3", Read::int64, kLenient, "invalid integer value", 1, 1},
      {"fraction in unsigned", "1.5", Read::uint64, kLenient, "invalid integer value", 1, 1},
      {"leading zero", "01", Read::int64, kLenient, "leading zero is not allowed in integer", 1, 1},
      {"empty fraction", "1.", Read::float64, kLenient,
       "fraction number should have at least one fractional digit", 1, 1},
      {"empty exponent", "1e", Read::float64, kLenient, "number expected", 1, 1},
      {"exponent sign only", "1e+", Read::float64, kLenient, "number expected", 1, 1},
      {"sign only", "-", Read::int64, kLenient, "number expected", 1, 1},
      {"plus sign without flag", "+1", Read::int64, kStrictJson,
       "integer with positive sign is not allowed, please set `integerPositiveSign` to override", 1,
       1},
      {"leading point without flag", ".5", Read::float64, kStrictJson,
       "fraction number must be preceded by number, set `leadingFraction` to override", 1, 1},
      {"beyond 64 bits", "18446744073709551616", Read::uint64, kLenient, "uint64 overflow detected",
       1, 1},
      {"float beyond the double range", "1e400", Read::float64, kLenient, "exponent too large", 1,
       1},
      {"129 integer digits", std::string(129, '1'), Read::skip, kLenient,
       "max number of integer digits reached", 1, 1},
      {"129 fraction digits", "0." + std::string(129, '1'), Read::node, kLenient,
       "max number of fraction digits reached", 1, 1},
      {"33 exponent digits", "1e" + std::string(33, '1'), Read::skip, kLenient,
       "max number of exponent digits reached", 1, 1},
      {"bool wanted", "1", Read::boolean, kLenient, "boolean value expected", 1, 1},
      {"number wanted", "true", Read::int64, kLenient, "number expected", 1, 1},
      {"damaged true", "tru", Read::boolean, kLenient, "invalid boolean value", 1, 1},
      {"damaged null", "nul", Read::skip, kLenient, "invalid null value", 1, 1},
      {"comment without flag", "/* c */ 1", Read::int64, kStrictJson,
       "comment not allowed, please set 'allowComments' flag", 1, 1},
      {"slash that begins no comment", " /x 1", Read::int64, kLenient, "comment expected", 1, 3},
      {"asterisk at the end of a block comment", "/* c *", Read::skip, kLenient,
       "unexpected end of file", 1, 7},
      {"two commas", "[1,,2]", Read::skip, kLenient, "json value expected, got comma", 1, 4},
      {"comma first", "[,1]", Read::node, kLenient, "first array/table element missing", 1, 2},
      {"missing comma", "[1 2]", Read::skip, kLenient, "',' expected", 1, 4},
      {"array not closed", "[1,", Read::skip, kLenient, "']' expected", 1, 4},
      {"trailing comma without flag", "[1,]", Read::skip, kStrictJson,
       "trailing comma not allowed, please set 'trailingComma' flag", 1, 4},
      {"object trailing comma without flag", "{\"a\":1,}", Read::node, kStrictJson,
       "trailing comma not allowed, please set 'trailingComma' flag", 1, 8},
      {"missing colon", "{\"a\" 1}", Read::skip, kLenient, "':' expected", 1, 6},
      {"number as key", "{1:2}", Read::node, kLenient, "string expected", 1, 2},
      {"object not closed", "{\"a\":1", Read::skip, kLenient, "'}' expected", 1, 7},
      {"byte that begins no value", "@", Read::skip, kLenient, "unknown character", 1, 1},
      {"513 nested arrays", deep513, Read::skip, kLenient,
       "max depth of nested structure reached, please set `nestedDepthLimit` to override", 1, 513},
      {"too many elements", "[1,2,3]", Read::skip, kLenient,
       "max number of array elements reached, please set `arrayElementsLimit` to override", 1, 6,
       elementLimits()},
      {"too many members", "{\"a\":1,\"b\":2}", Read::node, kLenient,
       "max number of object members reached, please set `objectMembersLimit` to override", 1, 8,
       elementLimits()},
      {"repeated key in a JSON value", "{\"a\":1,\"a\":2}", Read::node, kLenient,
       "Unexpected duplicated field name", 1, 11},
      {"null in a string list", "[\"a\",null]", Read::stringSeq, kLenient, "string expected", 1, 6},
      {"null for a list", "null", Read::stringSeq, kLenient, "'[' expected", 1, 1},
      {"position after CR LF", "\r\n  12", Read::string, kLenient, "string expected", 2, 3},
      {"LF CR counts two lines", "\n\r12", Read::string, kLenient, "string expected", 3, 1},
      {"position inside a value", "{\n  \"a\": tru }", Read::node, kLenient,
       "invalid boolean value", 2, 8},
      {"line comment ends at line end", "// c\r\n x", Read::skip, kLenient, "unknown character", 2,
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto stream = streams::newMemoryInputStream(c.input);
    JsonReader r(stream, c.flags, c.limits);
    try {
      readAs(r, c.read);
      ADD_FAILURE() << "no error";
    } catch (const UnexpectedValueError& e) {
      // The text is compared whole, so the position must stay out of what() and travel in line and
      // col. An error that reports another kind fails even with the same text.
      EXPECT_EQ(std::string(e.what()), c.message);
      EXPECT_EQ(e.kind(), "UnexpectedValueError");
      EXPECT_EQ(e.line, c.line);
      EXPECT_EQ(e.col, c.col);
    }
  }
}

// The function keeps ownership of the reader it returns. Stream and reader are thread_local so
// that they survive the return, but the next call on the same thread destroys the previous reader.
// A temporary string is fine as text when the read happens in the same full expression; a reader
// kept in a variable needs a literal or a longer-lived string.
JsonReader* makeReader(std::string_view text, std::uint16_t flags = kLenient) {
  thread_local streams::InputStream stream;
  thread_local std::unique_ptr<JsonReader> reader;
  stream = streams::newMemoryInputStream(text);
  reader = std::make_unique<JsonReader>(stream, flags);
  return reader.get();
}

TEST(ReaderIntegerTest, Boundaries) {
  EXPECT_EQ(readInt64(*makeReader("-9223372036854775808")),
            std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(readInt64(*makeReader("9223372036854775807")),
            std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(readUInt64(*makeReader("18446744073709551615")),
            std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(readInt64(*makeReader("+5")), 5);
  EXPECT_EQ(readInt64(*makeReader("-0")), 0);

  // One past the signed maximum still fits in 64 unsigned bits, so the error can carry the exact
  // magnitude, with the sign kept apart. The text of the exception is empty, so a handler has to
  // work from these fields.
  try {
    readInt64(*makeReader("9223372036854775808"));
    ADD_FAILURE();
  } catch (const IntOverflowError& e) {
    EXPECT_FALSE(e.isNegative);
    EXPECT_EQ(e.absIntVal, 9223372036854775808u);
    EXPECT_STREQ(e.what(), "");
  }
  try {
    readInt64(*makeReader("-9223372036854775809"));
    ADD_FAILURE();
  } catch (const IntOverflowError& e) {
    EXPECT_TRUE(e.isNegative);
    EXPECT_EQ(e.absIntVal, 9223372036854775809u);
  }
  try {
    // The sign decides here, not the value: zero would fit, and the signed read above takes the
    // same text, but a token with a minus is not accepted as unsigned.
    readUInt64(*makeReader("-0"));
    ADD_FAILURE();
  } catch (const UnexpectedTokenError& e) {
    EXPECT_EQ(e.encountedToken, JsonValueKind::Number);
    EXPECT_EQ(e.expectedToken, ExpectedTokenKind::integer);
    EXPECT_EQ(enumName(e.expectedToken), "integer");
  }
}

TEST(ReaderIntegerTest, PortableIntegersStopAt2To53) {
  const std::uint16_t flags = kLenient | F::portableIntegers;
  // The bound is 2^53 - 1 = 9007199254740991, beyond which neighbouring integers can share one
  // double. The next value up is refused with either sign.
  EXPECT_EQ(readInt64(*makeReader("9007199254740991", flags)), 9007199254740991);
  EXPECT_EQ(readUInt64(*makeReader("9007199254740991", flags)), 9007199254740991u);
  EXPECT_THROW(readInt64(*makeReader("9007199254740992", flags)), IntOverflowError);
  EXPECT_THROW(readInt64(*makeReader("-9007199254740992", flags)), IntOverflowError);
  EXPECT_THROW(readUInt64(*makeReader("9007199254740992", flags)), IntOverflowError);
  // The smallest int64 has no positive counterpart in its type, so a range check that negates the
  // value first would overflow on it.
  EXPECT_THROW(readInt64(*makeReader("-9223372036854775808", flags)), IntOverflowError);
}

// Results are compared exactly, with no tolerance, so an error in the last bit fails. 1e22 is the
// largest power of ten that a double holds exactly, while 1e23 has to be rounded.
TEST(ReaderFloatTest, CorrectlyRoundedOverTheWholeRange) {
  EXPECT_EQ(readFloatValue(*makeReader("0.3")), 0.3);
  EXPECT_EQ(readFloatValue(*makeReader("0.1")), 0.1);
  EXPECT_EQ(readFloatValue(*makeReader("1e22")), 1e22);
  EXPECT_EQ(readFloatValue(*makeReader("1e23")), 1e23);
  EXPECT_EQ(readFloatValue(*makeReader("-2.5e-1")), -0.25);
  EXPECT_EQ(readFloatValue(*makeReader("1.5e3")), 1500.0);
  EXPECT_EQ(readFloatValue(*makeReader(".5")), 0.5);
  EXPECT_EQ(readFloatValue(*makeReader("+.5")), 0.5);
  EXPECT_EQ(readFloatValue(*makeReader("100000000000000000000")), 1e20);
  // Underflow quietly gives zero, whereas 1e400 in the error table is refused.
  EXPECT_EQ(readFloatValue(*makeReader("1e-400")), 0.0);
  EXPECT_EQ(readFloatValue(*makeReader("5")), 5.0);
}

TEST(ReaderStringTest, Escapes) {
  struct Case {
    std::string input;
    std::string decoded;
    std::uint16_t flags;
  };
  // The second row passes the length 10 because its expected text holds a NUL, at which a plain C
  // string would end. The surrogate pair joins into one code point, 0x10000 + (0x3d << 10) + 0x200
  // = 0x1F600, which takes four UTF-8 bytes.
  const std::vector<Case> cases = {
      {R"("a\/b")", "a/b", kLenient},
      {R"("\v\0\b\f\n\r\t\"\\\'")", std::string("\v\0\b\f\n\r\t\"\\'", 10), kLenient},
      {R"("\u00e9")", "\xC3\xA9", kLenient},
      {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80", kLenient},
      {R"("\x41")", "A", kLenient | F::escapeHex},
      {R"("\q")", "q", kLenient | F::relaxedEscape},
      {"\"\x7F\xC3\xA9\"", "\x7F\xC3\xA9", kLenient},
      {R"("")", "", kLenient},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(readString(*makeReader(c.input, c.flags)), c.decoded);
  }
  auto& r = *makeReader("\"abc\"");
  // The limit is inclusive: three characters pass here, and the error table shows four refused.
  r.stringLengthLimit = 3;
  EXPECT_EQ(readString(r), "abc");
}

// A string's plain run is found sixteen bytes at a time: every length around those blocks,
// with the run ended by the closing quote, an escape or a control character at each place.
TEST(ReaderStringTest, EveryLengthAndPlaceOfWhatEndsAPlainRun) {
  // ASCII, DEL and two-byte UTF-8, none of which ends a run.
  std::string body;
  while (body.size() < 40) body += "ab~ \x7F\xC3\xA9z09";
  // The reader reads the text in place: each one outlives its reader.
  std::string text;
  // Lengths up to 40 cross the block edges at 16 and 32 and leave a tail behind them. The body is
  // cut by bytes, so length 6 ends on \xC3 without its \xA9, and the reader has to hand back that
  // half character unchanged.
  for (std::size_t length = 0; length <= 40; ++length) {
    const std::string plain = body.substr(0, length);
    SCOPED_TRACE(length);
    text = "\"" + plain + "\"";
    EXPECT_EQ(readString(*makeReader(text)), plain);
    // More text follows the string here, so a skip that misjudges the closing quote trips over the
    // rest instead of stopping exactly at the end of the input.
    text = "[\"" + plain + "\",1]";
    auto& skipped = *makeReader(text);
    skipValue(skipped);
    EXPECT_FALSE(skipped.stream.readable());
    for (std::size_t at = 0; at <= length; ++at) {
      SCOPED_TRACE(at);
      const std::string before = plain.substr(0, at);
      const std::string after = plain.substr(at);
      text = "\"" + before + "\\n" + after + "\"";
      EXPECT_EQ(readString(*makeReader(text)), before + "\n" + after);
      text = "\"" + before + "\x01" + after + "\"";
      EXPECT_THROW(readString(*makeReader(text)), UnexpectedValueError);
    }
  }
}

TEST(ReaderMiscTest, CommentsLiteralsAndValues) {
  EXPECT_EQ(readInt64(*makeReader("/* c */ 1")), 1);
  EXPECT_EQ(readInt64(*makeReader("// c\n 2")), 2);
  EXPECT_TRUE(readBool(*makeReader("true")));
  EXPECT_FALSE(readBool(*makeReader("false")));

  // An unclosed block comment ends the input with no code.
  auto& r = *makeReader("/* never closed");
  skipWhitespace(r);
  EXPECT_FALSE(r.failed());
  EXPECT_FALSE(r.stream.readable());

  // 512 nested arrays are fine.
  const std::string deep512 = std::string(512, '[') + std::string(512, ']');
  EXPECT_NO_THROW(skipValue(*makeReader(deep512)));
  EXPECT_NO_THROW(skipValue(*makeReader(std::string(128, '1'))));

  EXPECT_EQ(readJsonNode(*makeReader("[]")), JsonNode::array());
  EXPECT_EQ(readJsonNode(*makeReader("{}")), JsonNode::object());
  // Members keep the order they were written in, b before a, and the comma before the closing
  // brace is dropped. Integers stay exact up to the uint64 maximum, and -0 becomes 0.
  const JsonNode node = readJsonNode(*makeReader(
      R"({"b":1,"a":[true,null,"x",-3,2.5,18446744073709551615,-9223372036854775808,-0,5e-1],})"));
  EXPECT_EQ(
      node.dump(),
      R"({"b":1,"a":[true,null,"x",-3,2.5,18446744073709551615,-9223372036854775808,0,0.5]})");
  EXPECT_TRUE(node["a"][5].is_number_unsigned());
  EXPECT_TRUE(node["a"][3].is_number_integer());

  // Many members still find a repeated key.
  std::string wide = "{";
  // The text ends in a comma, so closing it at once relies on trailing commas being allowed. The
  // k7 added later repeats a key from far back, not its neighbour.
  for (int i = 0; i < 100; ++i) wide += "\"k" + std::to_string(i) + "\":0,";
  EXPECT_NO_THROW(readJsonNode(*makeReader(wide + "}")));
  EXPECT_THROW(readJsonNode(*makeReader(wide + "\"k7\":1}")), UnexpectedValueError);

  std::vector<std::string> list;
  readStringSeq(*makeReader(R"(["a","b",])"), list);
  EXPECT_EQ(list, (std::vector<std::string>{"a", "b"}));
}

// A tree holds JSON's own numbers under every setting: a plus sign or a leading decimal point,
// which a typed number field takes under its flags, is refused as the document parser refuses
// it, wherever the number stands.
TEST(ReaderJsonNodeTest, ATreeRefusesNumbersJsonHasNot) {
  struct Case {
    std::string text;
    const char* tree;  // nullptr: refused
  };
  const std::vector<Case> cases = {
      {"+0", nullptr},
      {"+7", nullptr},
      {" +0 ", nullptr},
      {"+0.5", nullptr},
      {"+1e3", nullptr},
      {".5", nullptr},
      {"-.5", nullptr},
      {"+.5", nullptr},
      {"[1,+2]", nullptr},
      {R"({"a":+0})", nullptr},
      {R"({"a":[.5]})", nullptr},
      {"0", "0"},
      {"-0", "0"},
      {"7", "7"},
      {"0.5", "0.5"},
      {"-5e-1", "-0.5"},
      {"1E+2", "100.0"},
      {R"({"a":[-1,2]})", R"({"a":[-1,2]})"},
  };
  // The setting changes the flags, and a flag that lets a typed field take +7 must not carry over
  // to the tree.
  for (const auto setting : {DecodeSetting::lenient, DecodeSetting::strictKeys,
                             DecodeSetting::lenientKinds, DecodeSetting::strictText}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.text + " setting " + std::to_string(static_cast<int>(setting)));
      auto& r = *makeReader(c.text, decodeFlags(setting));
      // JSON allows a plus in an exponent but not before a number, so 1E+2 passes and +1e3 does
      // not. The exponent makes the value a float, hence 100.0 in the dump.
      if (c.tree == nullptr) {
        EXPECT_THROW(readJsonNode(r), UnexpectedValueError);
      } else {
        EXPECT_EQ(readJsonNode(r).dump(), c.tree);
      }
    }
  }
  // A typed number field still takes them under its flags.
  EXPECT_EQ(readInt64(*makeReader("+0")), 0);
  EXPECT_EQ(readFloatValue(*makeReader("-.5")), -0.5);
  // The message is the document parser's.
  try {
    // The loop above has already required +0 to throw under four settings; this block looks at the
    // wording alone.
    readJsonNode(*makeReader("+0"));
  } catch (const UnexpectedValueError& error) {
    EXPECT_NE(std::string(error.what()).find("parse error"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace core::json
