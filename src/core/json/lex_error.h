#pragma once

#include <cstdint>
#include <string_view>

namespace core::json {

// What a lexing step found wrong. The text of a code is the message of the
// error the typed reader raises for it.
enum class JsonLexError : std::uint8_t {
  noError,
  hexCharExpected,
  stringExpected,
  colonExpected,
  commaExpected,
  bracketRiExpected,
  curlyRiExpected,
  bracketLeExpected,
  curlyLeExpected,
  quoteExpected,
  numberExpected,
  exponentTooLarge,
  unexpectedEof,
  commentExpected,
  boolExpected,
  nullExpected,
  commentNotAllowed,
  trailingCommaNotAllowed,
  orphanSurrogate,
  nonPortableInt,
  customIntExpected,
  customBlobExpected,
  leadingZero,
  u64Overflow,
  intDigitsLimit,
  fracDigitsLimit,
  expDigitsLimit,
  invalidBool,
  invalidNull,
  stringLenLimit,
  escapeHexNotAllowed,
  relaxedEscapeNotAllowed,
  leadingFractionNotAllowed,
  unknownChar,
  nestedDepthLimit,
  arrayElementsLimit,
  objectMembersLimit,
  missingFirstElement,
  emptyFraction,
  intPositiveSignNotAllowed,
  unexpectedComma,
  controlCharNotEscaped,
  invalidInt,
};

inline constexpr std::string_view kLexErrorTexts[] = {
    "no error",
    "hex char expected (part of escape sequence)",
    "string expected",
    "':' expected",
    "',' expected",
    "']' expected",
    "'}' expected",
    "'[' expected",
    "'{' expected",
    "'\"' or \"'\" expected",
    "number expected",
    "exponent too large",
    "unexpected end of file",
    "comment expected",
    "boolean value expected",
    "null value expected",
    "comment not allowed, please set 'allowComments' flag",
    "trailing comma not allowed, please set 'trailingComma' flag",
    "unicode surrogates must be followed by another unicode character",
    "number is outside the range of portable values",
    "not a customised integer",
    "not a customised quoted blob",
    "leading zero is not allowed in integer",
    "uint64 overflow detected",
    "max number of integer digits reached",
    "max number of fraction digits reached",
    "max number of exponent digits reached",
    "invalid boolean value",
    "invalid null value",
    "max number of string chars reached, please set `stringLengthLimit` to overrride",
    "please set `escapeHex` flag to allow \\xHH escape mode",
    "unsupported escape char, set `relaxedEscape` flag to override",
    "fraction number must be preceded by number, set `leadingFraction` to override",
    "unknown character",
    "max depth of nested structure reached, please set `nestedDepthLimit` to override",
    "max number of array elements reached, please set `arrayElementsLimit` to override",
    "max number of object members reached, please set `objectMembersLimit` to override",
    "first array/table element missing",
    "fraction number should have at least one fractional digit",
    "integer with positive sign is not allowed, please set `integerPositiveSign` to override",
    "json value expected, got comma",
    "control character x00-x1F must be escaped",
    "invalid integer value",
};

static_assert(std::size(kLexErrorTexts) == 43);

inline constexpr std::string_view lexErrorText(JsonLexError code) {
  return kLexErrorTexts[static_cast<std::uint8_t>(code)];
}

}  // namespace core::json
