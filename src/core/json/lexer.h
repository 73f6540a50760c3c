#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/json/json_reader.h"

namespace core::json {

// The kind of a value as told by its first byte.
enum class JsonValueKind : std::uint8_t { String, Number, Object, Array, Bool, Null };

std::string_view enumName(JsonValueKind kind);

// Classifies a first byte; false when it begins no value.
bool classifyValueStart(std::uint8_t c, JsonValueKind& kind);

enum class NumberSign : std::uint8_t { none, plus, minus };

// What scanning a number yields, without converting it. The texts are views
// into the input, which memory streams hold in place.
struct JsonNumberParts {
  NumberSign sign = NumberSign::none;
  std::uint64_t integerPart = 0;
  std::string_view fractionDigits;
  bool hasExponent = false;
  NumberSign exponentSign = NumberSign::none;
  std::uint64_t exponent = 0;
  std::string_view text;  // the whole number as written
};

// The part of skipWhitespace past its first byte's check.
void skipWhitespaceFrom(JsonReader& r);

// Skips blanks, tabs, line ends and (when allowed) comments. Inline: the lexer calls it before
// every token, and most tokens follow their predecessor with no space between.
inline void skipWhitespace(JsonReader& r) {
  if (!r.stream.readable()) return;
  const std::uint8_t c = r.stream.peekByte();
  if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '/') skipWhitespaceFrom(r);
}

// skipWhitespace, then marks the token start; the next byte unconsumed, 0 at the end.
inline std::uint8_t nextNonSpaceChar(JsonReader& r) {
  skipWhitespace(r);
  r.tokenStartPos = r.stream.position();
  return r.stream.readable() ? r.stream.peekByte() : 0;
}

// The next byte is the opening double quote. Appends the decoded bytes to `text`.
void scanString(JsonReader& r, std::string& text, std::int64_t limit);

// As scanString, but gives a view into the input when the string holds no
// escape; otherwise the decoded text lands in `scratch` and the view shows it.
std::string_view scanStringView(JsonReader& r, std::string& scratch, std::int64_t limit);

// The next byte begins a number. With `accumulate` the integer and exponent
// digits are summed (with the 64-bit overflow check); without, only counted.
void scanNumber(JsonReader& r, JsonNumberParts& parts, bool accumulate = true);

// Matches a literal byte for byte; a mismatch or the end records `onMismatch`.
void scanLiteral(JsonReader& r, std::string_view literal, JsonLexError onMismatch);

// Consumes one complete value of any kind, storing nothing.
void skipValueCore(JsonReader& r);

// Where a walk through the members of one array or object stands.
struct JsonListState {
  bool commaSeen = false;
  std::int64_t count = 0;
};

// Steps to the next member of the array (`close` is ']') or object ('}') whose opening bracket
// is consumed: true when the reader stands at the member's first byte (counted against the
// reader's limit); false once the closing bracket is consumed (its nesting level left) or when a
// failure is recorded.
bool nextListMember(JsonReader& r, JsonListState& list, std::uint8_t close);

}  // namespace core::json
