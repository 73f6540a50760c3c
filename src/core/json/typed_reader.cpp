/*
 * Turns JSON text into typed values and JsonNode trees, moving one shared JsonReader forward token
 * by token. A typical read has three steps: peekValueKind skips whitespace and classifies the next
 * byte without consuming it, a scan function consumes the token, and checkLexError raises whatever
 * error the scan left in the reader. Arrays and objects go through ArrayWalk and ObjectWalk, which
 * also count the nesting. The raise functions attach the reader's current line and column to the
 * exception.
 */
#include "core/json/typed_reader.h"

#include <charconv>
#include <limits>
#include <unordered_set>

namespace core::json {

namespace {

using E = JsonLexError;

// 2^63, or 9223372036854775808: the magnitude of the smallest int64, and one more than the largest
// int64 can hold.
constexpr std::uint64_t kInt64MinMagnitude = std::uint64_t{1} << 63;
// 2^53 - 1, or 9007199254740991: up to here a double holds each integer exactly, so readers that
// keep numbers as doubles agree on the value.
constexpr std::uint64_t kPortableMax = (std::uint64_t{1} << 53) - 1;

// The code is stored in the reader first, because raiseLexError takes its message from there.
[[noreturn]] void raiseCode(JsonReader& r, JsonLexError code) {
  r.fail(code);
  raiseLexError(r);
}

// Counts the new level before testing it, so a limit of 2 lets two levels through and raises on
// the third. A limit of 0 switches the test off.
void enterNesting(JsonReader& r) {
  ++r.nestingDepth;
  if (r.nestedDepthLimit > 0 && r.nestingDepth > r.nestedDepthLimit) {
    raiseCode(r, E::nestedDepthLimit);
  }
}

// A number scanned without accumulating, converted from its text. Correctly
// rounded over the whole double range; a value beyond it is refused.
double numberTextToDouble(const JsonReader& r, const JsonNumberParts& parts) {
  std::string_view text = parts.text;
  // std::from_chars accepts a leading minus but no leading plus.
  if (parts.sign == NumberSign::plus) text.remove_prefix(1);
  double value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The same error code covers values that are too large and too small, so the exponent's sign has
  // to decide: 1e400 raises, while 1e-400 gives 0.0 and -1e-400 gives -0.0.
  if (ec == std::errc::result_out_of_range) {
    if (parts.hasExponent && parts.exponentSign == NumberSign::minus) {
      return parts.sign == NumberSign::minus ? -0.0 : 0.0;  // below the smallest double
    }
    raiseUnexpectedValue(r, lexErrorText(E::exponentTooLarge));
  }
  if (ec != std::errc{} || ptr != text.data() + text.size()) {
    raiseUnexpectedValue(r, lexErrorText(E::numberExpected));
  }
  return value;
}

// The kind is tested first, so a string or a bracket raises "number expected" rather than a scan
// error. With accumulate set, the integer digits are also summed into integerPart; callers that
// pass false work from the text.
void scanNumberForValue(JsonReader& r, JsonNumberParts& parts, bool accumulate) {
  if (peekValueKind(r) != JsonValueKind::Number) {
    raiseUnexpectedValue(r, lexErrorText(E::numberExpected));
  }
  scanNumber(r, parts, accumulate);
  checkLexError(r);
}

// An integer must be written without fraction and exponent.
void scanIntegerParts(JsonReader& r, JsonNumberParts& parts) {
  scanNumberForValue(r, parts, true);
  // Even 1e3 is refused, though its value is whole.
  if (!parts.fractionDigits.empty() || parts.hasExponent) {
    raiseUnexpectedValue(r, lexErrorText(E::invalidInt));
  }
}

// A tree's numbers are JSON's own: the plus sign and the leading decimal point the flags let a
// typed field take are refused here with the document parser's message, as that parser would.
void refuseWhatJsonRefuses(const JsonReader& r, const JsonNumberParts& parts) {
  std::string_view digits = parts.text;
  if (parts.sign == NumberSign::minus) digits.remove_prefix(1);
  // The common case leaves here: only a number such as +5, .5 or -.5 goes on to the document
  // parser.
  if (parts.sign != NumberSign::plus && !digits.starts_with('.')) return;
  try {
    [[maybe_unused]] const JsonNode parsed = JsonNode::parse(parts.text);
  } catch (const JsonNode::exception& error) {
    raiseUnexpectedValue(r, error.what());
  }
  // Reached only if the document parser took the text after all; the number is refused either way.
  raiseUnexpectedValue(r, lexErrorText(E::numberExpected));
}

// Picks the narrowest fit: an unsigned integer without a minus, a signed one with it, a double for
// the rest. So 18446744073709551615 stays an integer, while 18446744073709551616 and
// -9223372036854775809 become doubles and may lose digits.
void numberNode(const JsonReader& r, const JsonNumberParts& parts, JsonNode& dest) {
  refuseWhatJsonRefuses(r, parts);
  if (parts.fractionDigits.empty() && !parts.hasExponent) {
    std::string_view digits = parts.text;
    if (parts.sign != NumberSign::none) digits.remove_prefix(1);
    std::uint64_t magnitude = 0;
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    if (ec == std::errc{} && ptr == digits.data() + digits.size()) {
      if (parts.sign != NumberSign::minus) {
        dest = magnitude;
        return;
      }
      if (magnitude <= kInt64MinMagnitude) {
        // Subtracting in unsigned arithmetic wraps instead of overflowing: 5 becomes 2^64 - 5,
        // which converts to -5, and 2^63 converts to the smallest int64.
        dest = static_cast<std::int64_t>(0 - magnitude);
        return;
      }
    }
  }
  dest = numberTextToDouble(r, parts);
}

}  // namespace

void raiseUnexpectedValue(const JsonReader& r, std::string_view message) {
  throw UnexpectedValueError(std::string(message), r.currentLine, r.column());
}

void raiseLexError(const JsonReader& r) {
  raiseUnexpectedValue(r, lexErrorText(r.lexError));
}

void raiseIntOverflow(const JsonReader& r, std::uint64_t absIntVal, bool isNegative) {
  throw IntOverflowError(absIntVal, isNegative, r.currentLine, r.column());
}

void raiseUnexpectedField(const JsonReader& r, std::string_view key, std::string_view typeName) {
  throw UnexpectedField(std::string(key), typeName, r.currentLine, r.column());
}

void raiseIncompleteObject(const JsonReader& r, std::string_view typeName) {
  throw IncompleteObjectError(typeName, r.currentLine, r.column());
}

void raiseUnexpectedToken(const JsonReader& r, JsonValueKind encountered,
                          ExpectedTokenKind expected) {
  throw UnexpectedTokenError(encountered, expected, r.currentLine, r.column());
}

// Peeks at the next token to name what was met, so it can itself raise an unknown-character error
// when the input has ended or the byte starts no value.
void raiseUnexpectedToken(JsonReader& r, ExpectedTokenKind expected) {
  raiseUnexpectedToken(r, peekValueKind(r), expected);
}

std::string_view enumName(ExpectedTokenKind kind) {
  // Indexed by the enumerator's number, so the texts must stand in the order of ExpectedTokenKind,
  // and a new kind needs its text at the same place.
  static constexpr std::string_view texts[] = {
      "value",
      "bool literal",
      "integer",
      "enum value (int / string)",
      "enum value (string)",
      "number",
      "string",
      "comma",
      "colon",
      "array start bracket",
      "array end bracker",
      "object start bracket",
      "object end bracket",
  };
  return texts[static_cast<std::uint8_t>(kind)];
}

// Consumes only whitespace, so it can be called again before the scan with the same answer. The
// end of the input and a byte that starts no value both raise the unknown-character error.
JsonValueKind peekValueKind(JsonReader& r) {
  skipWhitespace(r);
  // Set after the whitespace, so it marks the token's own first byte.
  r.tokenStartPos = r.stream.position();
  checkLexError(r);
  if (!r.stream.readable()) raiseCode(r, E::unknownChar);
  JsonValueKind kind;
  if (!classifyValueStart(r.stream.peekByte(), kind)) raiseCode(r, E::unknownChar);
  return kind;
}

void skipValue(JsonReader& r) {
  skipValueCore(r);
  checkLexError(r);
}

namespace {

// Stands the reader at a string's opening quote, raising for anything else.
void expectString(JsonReader& r) {
  skipWhitespace(r);
  r.tokenStartPos = r.stream.position();
  checkLexError(r);
  if (!r.stream.readable()) raiseCode(r, E::unknownChar);
  const std::uint8_t c = r.stream.peekByte();
  if (c == '"') return;
  JsonValueKind kind;
  // Another kind of value gets the "string expected" message; a byte that starts no value falls
  // through to the unknown-character error.
  if (classifyValueStart(c, kind)) raiseUnexpectedValue(r, lexErrorText(E::stringExpected));
  raiseCode(r, E::unknownChar);
}

}  // namespace

void readString(JsonReader& r, std::string& dest) {
  std::string scratch;
  const std::string_view text = readStringView(r, scratch);
  // When the view lies in scratch, the text is already an owned string and can be moved; otherwise
  // it has to be copied out.
  if (text.data() == scratch.data()) {
    dest = std::move(scratch);
  } else {
    dest.assign(text);
  }
}

std::string readString(JsonReader& r) {
  std::string text;
  readString(r, text);
  return text;
}

// The view may point into scratch, so scratch must outlive it and stay unchanged while the view is
// in use. A caller that keeps the text copies it.
std::string_view readStringView(JsonReader& r, std::string& scratch) {
  expectString(r);
  const std::string_view text = scanStringView(r, scratch, r.stringLengthLimit);
  checkLexError(r);
  return text;
}

// The range is that of int64, or -(2^53 - 1) to 2^53 - 1 when the reader has portableIntegers set.
// A value outside it raises an overflow error and is never clamped.
std::int64_t readInt64(JsonReader& r) {
  JsonNumberParts parts;
  scanIntegerParts(r, parts);
  const std::uint64_t magnitude = parts.integerPart;
  const bool portable = r.has(ReaderFlags::portableIntegers);
  if (parts.sign == NumberSign::minus) {
    if (magnitude > kInt64MinMagnitude) raiseIntOverflow(r, magnitude, true);
    // Handled apart because 2^63 does not fit in an int64, so it cannot be converted and then
    // negated like the smaller magnitudes below.
    if (magnitude == kInt64MinMagnitude) {
      if (portable) raiseIntOverflow(r, magnitude, true);
      return std::numeric_limits<std::int64_t>::min();
    }
    if (portable && magnitude > kPortableMax) raiseIntOverflow(r, magnitude, true);
    return -static_cast<std::int64_t>(magnitude);
  }
  if (magnitude >= kInt64MinMagnitude) raiseIntOverflow(r, magnitude, false);
  if (portable && magnitude > kPortableMax) raiseIntOverflow(r, magnitude, false);
  return static_cast<std::int64_t>(magnitude);
}

std::uint64_t readUInt64(JsonReader& r) {
  JsonNumberParts parts;
  scanIntegerParts(r, parts);
  if (parts.sign == NumberSign::minus) {
    // The kind is passed in because the number is already scanned; the overload that peeks would
    // describe the token after it. Even -0 is refused here.
    raiseUnexpectedToken(r, JsonValueKind::Number, ExpectedTokenKind::integer);
  }
  if (r.has(ReaderFlags::portableIntegers) && parts.integerPart > kPortableMax) {
    raiseIntOverflow(r, parts.integerPart, false);
  }
  return parts.integerPart;
}

// Whole numbers are accepted too, so 5 gives 5.0. The digits are not accumulated, since the
// conversion works from the text.
double readFloatValue(JsonReader& r) {
  JsonNumberParts parts;
  scanNumberForValue(r, parts, false);
  return numberTextToDouble(r, parts);
}

namespace {

// The digits of an integer as written, sign dropped; empty for a fraction or an exponent.
std::string_view wholeNumberDigits(JsonReader& r, bool& negative) {
  JsonNumberParts parts;
  scanNumberForValue(r, parts, false);
  negative = parts.sign == NumberSign::minus;
  if (!parts.fractionDigits.empty() || parts.hasExponent) return {};
  std::string_view digits = parts.text;
  if (parts.sign != NumberSign::none) digits.remove_prefix(1);
  return digits;
}

std::optional<std::uint64_t> parseDigits(std::string_view digits) {
  std::uint64_t value = 0;
  const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Digits beyond the uint64 range count as no result, as does the empty text that marks a
  // fraction or an exponent.
  if (digits.empty() || ec != std::errc{} || ptr != digits.data() + digits.size()) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

// Unlike readInt64, this gives nullopt for a number that is not whole or does not fit; the number
// is consumed by then, so reading can go on after it. A value that is not a number still raises.
// The portableIntegers flag plays no part.
std::optional<std::int64_t> readWholeNumber(JsonReader& r) {
  bool negative = false;
  const auto magnitude = parseDigits(wholeNumberDigits(r, negative));
  if (!magnitude) return std::nullopt;
  if (negative) {
    if (*magnitude > kInt64MinMagnitude) return std::nullopt;
    return static_cast<std::int64_t>(0 - *magnitude);
  }
  // One stricter than the negative side: -9223372036854775808 fits and 9223372036854775808 does
  // not.
  if (*magnitude >= kInt64MinMagnitude) return std::nullopt;
  return static_cast<std::int64_t>(*magnitude);
}

// Accepts negative numbers down to -2^63 and returns them wrapped, so -1 gives
// 18446744073709551615. The caller cannot tell the two apart; readUInt64 is the one that refuses a
// minus.
std::optional<std::uint64_t> readWholeNumberUnsigned(JsonReader& r) {
  bool negative = false;
  const auto magnitude = parseDigits(wholeNumberDigits(r, negative));
  if (!magnitude) return std::nullopt;
  if (negative) {
    if (*magnitude > kInt64MinMagnitude) return std::nullopt;
    return 0 - *magnitude;
  }
  return *magnitude;
}

bool readBool(JsonReader& r) {
  if (peekValueKind(r) != JsonValueKind::Bool) {
    raiseUnexpectedValue(r, lexErrorText(E::boolExpected));
  }
  // The first byte only chooses which literal to expect. The scan then checks the whole word, so
  // "trap" fails as an invalid bool.
  const bool value = r.stream.peekByte() == 't';
  scanLiteral(r, value ? "true" : "false", E::invalidBool);
  checkLexError(r);
  return value;
}

void readNullValue(JsonReader& r) {
  if (peekValueKind(r) != JsonValueKind::Null) {
    raiseUnexpectedValue(r, lexErrorText(E::nullExpected));
  }
  scanLiteral(r, "null", E::invalidNull);
  checkLexError(r);
}

// Fills dest in place, calling itself for nested values; each nested container passes through a
// walk, which counts it against the depth limit. If a read throws, dest keeps whatever was read so
// far.
void readJsonNode(JsonReader& r, JsonNode& dest) {
  switch (peekValueKind(r)) {
    case JsonValueKind::String: {
      std::string text;
      readString(r, text);
      dest = std::move(text);
      return;
    }
    case JsonValueKind::Number: {
      JsonNumberParts parts;
      scanNumber(r, parts, false);
      checkLexError(r);
      numberNode(r, parts, dest);
      return;
    }
    case JsonValueKind::Object: {
      dest = JsonNode::object();
      // The vector beneath the ordered map. Appending to it does no duplicate check, so the loop
      // below makes its own.
      auto& members =
          static_cast<JsonNode::object_t::Container&>(dest.get_ref<JsonNode::object_t&>());
      // Small objects are checked for repeated keys by a scan; larger ones keep
      // a set, so a hostile object cannot make the check quadratic.
      constexpr std::size_t kScanLimit = 16;
      std::unordered_set<std::string> seen;
      ObjectWalk walk(r);
      std::string scratch;
      while (walk.next()) {
        const std::string_view key = walk.key(scratch);
        bool repeated = false;
        if (members.size() < kScanLimit) {
          for (const auto& m : members) {
            if (m.first == key) {
              repeated = true;
              break;
            }
          }
        } else {
          // The first member past the limit enters the 16 names gathered so far; later ones find
          // the set already filled.
          if (seen.empty()) {
            for (const auto& m : members) seen.insert(m.first);
          }
          repeated = !seen.insert(std::string(key)).second;
        }
        // Stricter than parseJsonText, which lets the last of the repeated values win.
        if (repeated) raiseUnexpectedValue(r, "Unexpected duplicated field name");
        // The key is copied before the value is read, since its view may lie in scratch. The value
        // is then read straight into its final place.
        members.emplace_back(std::string(key), JsonNode());
        readJsonNode(r, members.back().second);
      }
      return;
    }
    case JsonValueKind::Array: {
      dest = JsonNode::array();
      auto& elements = dest.get_ref<JsonNode::array_t&>();
      ArrayWalk walk(r);
      while (walk.next()) {
        elements.emplace_back();
        readJsonNode(r, elements.back());
      }
      return;
    }
    case JsonValueKind::Bool: {
      const bool value = r.stream.peekByte() == 't';
      scanLiteral(r, value ? "true" : "false", E::invalidBool);
      checkLexError(r);
      dest = value;
      return;
    }
    case JsonValueKind::Null:
      scanLiteral(r, "null", E::invalidNull);
      checkLexError(r);
      dest = nullptr;
      return;
  }
}

JsonNode readJsonNode(JsonReader& r) {
  JsonNode node;
  readJsonNode(r, node);
  return node;
}

// Appends to the list without clearing it, so earlier entries stay. If an element is not a string,
// the entries read before it remain, followed by an empty one.
void readStringSeq(JsonReader& r, std::vector<std::string>& list) {
  ArrayWalk walk(r);
  while (walk.next()) readString(r, list.emplace_back());
}

// Checks the kind and the depth before stepping over the bracket. After this, the first next()
// tells whether there is an element at all.
ArrayWalk::ArrayWalk(JsonReader& r) : r_(r) {
  if (peekValueKind(r) != JsonValueKind::Array) {
    raiseUnexpectedValue(r, lexErrorText(E::bracketLeExpected));
  }
  enterNesting(r);
  r.stream.advance();
}

// After each true the caller must consume exactly one value before calling again; the loops in
// this code run until it returns false.
bool ArrayWalk::next() {
  const bool member = nextListMember(r_, list_, ']');
  checkLexError(r_);
  return member;
}

ObjectWalk::ObjectWalk(JsonReader& r) : r_(r) {
  if (peekValueKind(r) != JsonValueKind::Object) {
    raiseUnexpectedValue(r, lexErrorText(E::curlyLeExpected));
  }
  enterNesting(r);
  r.stream.advance();
}

// After each true comes one call to key() and then one read of the value, in that order.
bool ObjectWalk::next() {
  const bool member = nextListMember(r_, list_, '}');
  checkLexError(r_);
  return member;
}

// Reads the name and steps over the colon, which leaves the reader in front of the value. The
// returned view may lie in scratch, so reusing scratch for the next key overwrites it.
std::string_view ObjectWalk::key(std::string& scratch) {
  const std::string_view text = readStringView(r_, scratch);
  const std::uint8_t c = nextNonSpaceChar(r_);
  checkLexError(r_);
  // The end of the input counts as a missing colon too.
  if (!r_.stream.readable() || c != ':') raiseCode(r_, E::colonExpected);
  r_.stream.advance();
  return text;
}

}  // namespace core::json
