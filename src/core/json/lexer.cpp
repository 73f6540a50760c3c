#include "core/json/lexer.h"

#include <limits>

#include "core/json/string_stop.h"

namespace core::json {

namespace {

using E = JsonLexError;

constexpr bool isDigit(std::uint8_t c) {
  return c >= '0' && c <= '9';
}

constexpr int hexValue(std::uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Consumes a line end whose first byte `c` (LF or CR) is the next byte; CR LF is one.
void consumeLineEnd(JsonReader& r, std::uint8_t c) {
  auto& s = r.stream;
  s.advance();
  if (c == '\r' && s.readable() && s.peekByte() == '\n') s.advance();
  ++r.currentLine;
  r.lineStartPos = s.position();
  r.tokenStartPos = r.lineStartPos;
}

// The next byte is a slash. False when a code was recorded.
bool skipComment(JsonReader& r) {
  auto& s = r.stream;
  r.tokenStartPos = s.position();
  if (!r.has(ReaderFlags::allowComments)) {
    r.fail(E::commentNotAllowed);
    return false;
  }
  s.advance();
  if (!s.readable()) {
    r.fail(E::unexpectedEof);
    return false;
  }
  std::uint8_t c = s.peekByte();
  if (c == '/') {
    s.advance();
    while (s.readable()) {
      c = s.peekByte();
      if (c == '\n' || c == '\r') {
        consumeLineEnd(r, c);
        return true;
      }
      s.advance();
    }
    return true;
  }
  if (c == '*') {
    s.advance();
    while (s.readable()) {
      c = s.peekByte();
      if (c == '*') {
        s.advance();
        if (!s.readable()) {
          r.fail(E::unexpectedEof);
          return false;
        }
        if (s.peekByte() == '/') {
          s.advance();
          return true;
        }
      } else if (c == '\n' || c == '\r') {
        consumeLineEnd(r, c);
      } else {
        s.advance();
      }
    }
    return true;  // an unclosed block comment simply ends the input
  }
  r.fail(E::commentExpected);
  return false;
}

bool readHexDigits(JsonReader& r, int count, std::uint32_t& value) {
  auto& s = r.stream;
  value = 0;
  for (int i = 0; i < count; ++i) {
    if (!s.readable()) {
      r.fail(E::unexpectedEof);
      return false;
    }
    const int h = hexValue(s.peekByte());
    if (h < 0) {
      r.fail(E::hexCharExpected);
      return false;
    }
    s.advance();
    value = value * 16 + static_cast<std::uint32_t>(h);
  }
  return true;
}

bool countBytes(JsonReader& r, std::int64_t limit, std::int64_t& count, std::int64_t n) {
  if (limit <= 0) return true;
  if (count + n > limit) {
    r.fail(E::stringLenLimit);
    return false;
  }
  count += n;
  return true;
}

bool appendCodePoint(JsonReader& r, std::string& text, std::uint32_t cp, std::int64_t limit,
                     std::int64_t& count) {
  char buf[4];
  int n;
  if (cp < 0x80) {
    buf[0] = static_cast<char>(cp);
    n = 1;
  } else if (cp < 0x800) {
    buf[0] = static_cast<char>(0xC0 | (cp >> 6));
    buf[1] = static_cast<char>(0x80 | (cp & 0x3F));
    n = 2;
  } else if (cp < 0x10000) {
    buf[0] = static_cast<char>(0xE0 | (cp >> 12));
    buf[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    buf[2] = static_cast<char>(0x80 | (cp & 0x3F));
    n = 3;
  } else {
    buf[0] = static_cast<char>(0xF0 | (cp >> 18));
    buf[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    buf[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    buf[3] = static_cast<char>(0x80 | (cp & 0x3F));
    n = 4;
  }
  if (!countBytes(r, limit, count, n)) return false;
  text.append(buf, static_cast<std::size_t>(n));
  return true;
}

// After the backslash of a \u escape and its letter. False when a code was recorded.
bool scanUnicodeEscape(JsonReader& r, std::string& text, std::int64_t limit, std::int64_t& count) {
  auto& s = r.stream;
  std::uint32_t cp;
  if (!readHexDigits(r, 4, cp)) return false;
  if (cp >= 0xD800 && cp <= 0xDBFF) {
    if (!s.readable() || s.peekByte() != '\\') {
      r.fail(E::orphanSurrogate);
      return false;
    }
    s.advance();
    if (!s.readable() || s.peekByte() != 'u') {
      r.fail(E::orphanSurrogate);
      return false;
    }
    s.advance();
    std::uint32_t low;
    if (!readHexDigits(r, 4, low)) return false;
    if (low >= 0xDC00 && low <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
    } else {
      // Not a pair: both code points are kept as they are.
      if (!appendCodePoint(r, text, cp, limit, count)) return false;
      cp = low;
    }
  }
  return appendCodePoint(r, text, cp, limit, count);
}

// The string body after its opening quote; `count` bytes are already decoded.
void scanStringBody(JsonReader& r, std::string& text, std::int64_t limit, std::int64_t count) {
  auto& s = r.stream;
  for (;;) {
    const std::uint8_t* p = s.spanStart();
    const std::uint8_t* e = s.spanEnd();
    const std::uint8_t* q = findStringStop(p, e);
    if (q != p) {
      if (!countBytes(r, limit, count, q - p)) return;
      text.append(reinterpret_cast<const char*>(p), static_cast<std::size_t>(q - p));
      s.consumeTo(q);
    }
    if (!s.readable()) {
      r.fail(E::unexpectedEof);
      return;
    }
    std::uint8_t c = s.peekByte();
    if (c == '"') {
      s.advance();
      return;
    }
    if (c < 0x20) {
      r.fail(c == '\n' || c == '\r' ? E::quoteExpected : E::controlCharNotEscaped);
      return;
    }
    s.advance();  // the backslash
    if (!s.readable()) {
      r.fail(E::unexpectedEof);
      return;
    }
    c = s.readByte();
    char out;
    switch (c) {
      case '"':
      case '\'':
      case '/':
      case '\\':
        out = static_cast<char>(c);
        break;
      case '0':
        out = '\0';
        break;
      case 'b':
        out = '\b';
        break;
      case 'f':
        out = '\f';
        break;
      case 'n':
        out = '\n';
        break;
      case 'r':
        out = '\r';
        break;
      case 't':
        out = '\t';
        break;
      case 'v':
        out = '\v';
        break;
      case 'u':
        if (!scanUnicodeEscape(r, text, limit, count)) return;
        continue;
      case 'x': {
        if (!r.has(ReaderFlags::escapeHex)) {
          r.fail(E::escapeHexNotAllowed);
          return;
        }
        std::uint32_t v;
        if (!readHexDigits(r, 2, v)) return;
        out = static_cast<char>(v);
        break;
      }
      default:
        if (!r.has(ReaderFlags::relaxedEscape)) {
          r.fail(E::relaxedEscapeNotAllowed);
          return;
        }
        out = static_cast<char>(c);
        break;
    }
    if (!countBytes(r, limit, count, 1)) return;
    text.push_back(out);
  }
}

// Digits of a fraction; the first must be there. False when a code was recorded.
bool scanFraction(JsonReader& r, JsonNumberParts& parts) {
  auto& s = r.stream;
  if (!s.readable() || !isDigit(s.peekByte())) {
    r.fail(E::emptyFraction);
    return false;
  }
  const std::uint8_t* first = s.spanStart();
  s.advance();
  std::int64_t count = 1;
  while (s.readable() && isDigit(s.peekByte())) {
    if (++count > r.fractionDigitsLimit) {
      r.fail(E::fracDigitsLimit);
      return false;
    }
    s.advance();
  }
  parts.fractionDigits = std::string_view(reinterpret_cast<const char*>(first),
                                          static_cast<std::size_t>(s.spanStart() - first));
  return true;
}

// A run of digits, the first already checked. False when a code was recorded.
bool scanDigits(JsonReader& r, std::int64_t limit, JsonLexError limitCode, bool accumulate,
                std::uint64_t& value) {
  auto& s = r.stream;
  value = s.readByte() - '0';
  std::int64_t count = 1;
  while (s.readable()) {
    const std::uint8_t c = s.peekByte();
    if (!isDigit(c)) break;
    if (++count > limit) {
      r.fail(limitCode);
      return false;
    }
    if (accumulate) {
      const std::uint64_t d = c - '0';
      if (value > (std::numeric_limits<std::uint64_t>::max() - d) / 10) {
        value = std::numeric_limits<std::uint64_t>::max();
        r.fail(E::u64Overflow);
        return false;
      }
      value = value * 10 + d;
    }
    s.advance();
  }
  if (!accumulate) value = 0;
  return true;
}

void skipArray(JsonReader& r);
void skipObject(JsonReader& r);

bool enterNesting(JsonReader& r) {
  ++r.nestingDepth;
  if (r.nestedDepthLimit > 0 && r.nestingDepth > r.nestedDepthLimit) {
    r.fail(E::nestedDepthLimit);
    return false;
  }
  return true;
}

}  // namespace

std::string_view enumName(JsonValueKind kind) {
  switch (kind) {
    case JsonValueKind::String:
      return "String";
    case JsonValueKind::Number:
      return "Number";
    case JsonValueKind::Object:
      return "Object";
    case JsonValueKind::Array:
      return "Array";
    case JsonValueKind::Bool:
      return "Bool";
    case JsonValueKind::Null:
      return "Null";
  }
  return "?";
}

bool classifyValueStart(std::uint8_t c, JsonValueKind& kind) {
  switch (c) {
    case '"':
      kind = JsonValueKind::String;
      return true;
    case '+':
    case '-':
    case '.':
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9':
      kind = JsonValueKind::Number;
      return true;
    case '{':
      kind = JsonValueKind::Object;
      return true;
    case '[':
      kind = JsonValueKind::Array;
      return true;
    case 't':
    case 'f':
      kind = JsonValueKind::Bool;
      return true;
    case 'n':
      kind = JsonValueKind::Null;
      return true;
    default:
      return false;
  }
}

void skipWhitespaceFrom(JsonReader& r) {
  auto& s = r.stream;
  while (s.readable()) {
    const std::uint8_t c = s.peekByte();
    switch (c) {
      case ' ':
      case '\t':
        s.advance();
        break;
      case '\n':
      case '\r':
        consumeLineEnd(r, c);
        break;
      case '/':
        if (!skipComment(r)) return;
        break;
      default:
        return;
    }
  }
}

void scanString(JsonReader& r, std::string& text, std::int64_t limit) {
  r.stream.advance();  // the opening quote
  scanStringBody(r, text, limit, 0);
}

std::string_view scanStringView(JsonReader& r, std::string& scratch, std::int64_t limit) {
  auto& s = r.stream;
  s.advance();  // the opening quote
  const std::uint8_t* p = s.spanStart();
  const std::uint8_t* e = s.spanEnd();
  const std::uint8_t* q = findStringStop(p, e);
  const auto n = static_cast<std::int64_t>(q - p);
  if (q != e && *q == '"' && (limit <= 0 || n <= limit)) {
    s.consumeTo(q + 1);
    return std::string_view(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n));
  }
  scratch.clear();
  scanStringBody(r, scratch, limit, 0);
  return scratch;
}

void scanNumber(JsonReader& r, JsonNumberParts& parts, bool accumulate) {
  auto& s = r.stream;
  parts = JsonNumberParts{};
  const std::uint8_t* begin = s.spanStart();
  const auto finish = [&] {
    parts.text = std::string_view(reinterpret_cast<const char*>(begin),
                                  static_cast<std::size_t>(s.spanStart() - begin));
  };

  std::uint8_t c = s.peekByte();
  if (c == '-') {
    s.advance();
    parts.sign = NumberSign::minus;
  } else if (c == '+') {
    s.advance();
    if (!r.has(ReaderFlags::integerPositiveSign)) {
      r.fail(E::intPositiveSignNotAllowed);
      return;
    }
    parts.sign = NumberSign::plus;
  }
  if (!s.readable()) {
    r.fail(E::numberExpected);
    return;
  }
  c = s.peekByte();
  if (c == '.') {
    if (!r.has(ReaderFlags::leadingFraction)) {
      r.fail(E::leadingFractionNotAllowed);
      return;
    }
    s.advance();
    if (!s.readable()) {
      r.fail(E::numberExpected);
      return;
    }
    if (!scanFraction(r, parts)) return;
  } else {
    if (!isDigit(c)) {
      r.fail(E::numberExpected);
      return;
    }
    if (c == '0') {
      s.advance();
      if (s.readable() && isDigit(s.peekByte())) {
        r.fail(E::leadingZero);
        return;
      }
      parts.integerPart = 0;
    } else if (!scanDigits(r, r.integerDigitsLimit, E::intDigitsLimit, accumulate,
                           parts.integerPart)) {
      return;
    }
    if (s.readable() && s.peekByte() == '.') {
      s.advance();
      if (!scanFraction(r, parts)) return;
    }
  }
  if (s.readable() && (s.peekByte() == 'e' || s.peekByte() == 'E')) {
    s.advance();
    parts.hasExponent = true;
    if (!s.readable()) {
      r.fail(E::numberExpected);
      return;
    }
    c = s.peekByte();
    if (c == '+' || c == '-') {
      s.advance();
      parts.exponentSign = c == '+' ? NumberSign::plus : NumberSign::minus;
    }
    if (!s.readable() || !isDigit(s.peekByte())) {
      r.fail(E::numberExpected);
      return;
    }
    if (!scanDigits(r, r.exponentDigitsLimit, E::expDigitsLimit, accumulate, parts.exponent)) {
      return;
    }
  }
  finish();
}

void scanLiteral(JsonReader& r, std::string_view literal, JsonLexError onMismatch) {
  auto& s = r.stream;
  for (const char ch : literal) {
    if (!s.readable() || s.peekByte() != static_cast<std::uint8_t>(ch)) {
      r.fail(onMismatch);
      return;
    }
    s.advance();
  }
}

namespace {

void skipArray(JsonReader& r) {
  if (!enterNesting(r)) return;
  r.stream.advance();
  JsonListState list;
  while (nextListMember(r, list, ']')) {
    skipValueCore(r);
    if (r.failed()) return;
  }
}

void skipObject(JsonReader& r) {
  auto& s = r.stream;
  if (!enterNesting(r)) return;
  s.advance();
  JsonListState list;
  std::string scratch;
  while (nextListMember(r, list, '}')) {
    scanStringView(r, scratch, r.stringLengthLimit);
    if (r.failed()) return;
    const std::uint8_t c = nextNonSpaceChar(r);
    if (r.failed()) return;
    if (!s.readable() || c != ':') {
      r.fail(E::colonExpected);
      return;
    }
    s.advance();
    skipValueCore(r);
    if (r.failed()) return;
  }
}

}  // namespace

bool nextListMember(JsonReader& r, JsonListState& list, std::uint8_t close) {
  auto& s = r.stream;
  const bool object = close == '}';
  for (;;) {
    std::uint8_t c = nextNonSpaceChar(r);
    if (r.failed()) return false;
    if (!s.readable()) {
      r.fail(object ? E::curlyRiExpected : E::bracketRiExpected);
      return false;
    }
    if (c == ',') {
      if (list.commaSeen) {
        r.fail(E::unexpectedComma);
        return false;
      }
      if (list.count == 0) {
        r.fail(E::missingFirstElement);
        return false;
      }
      s.advance();
      c = nextNonSpaceChar(r);
      if (r.failed()) return false;
      if (s.readable() && c == close) {
        if (!r.has(ReaderFlags::trailingComma)) {
          r.fail(E::trailingCommaNotAllowed);
          return false;
        }
        break;
      }
      list.commaSeen = true;
      continue;
    }
    if (c == close) break;
    if (object && c != '"') {
      r.fail(E::stringExpected);
      return false;
    }
    if (list.count > 0 && !list.commaSeen) {
      r.fail(E::commaExpected);
      return false;
    }
    ++list.count;
    const std::int64_t limit = object ? r.objectMembersLimit : r.arrayElementsLimit;
    if (limit > 0 && list.count > limit) {
      r.fail(object ? E::objectMembersLimit : E::arrayElementsLimit);
      return false;
    }
    list.commaSeen = false;
    return true;
  }
  s.advance();
  --r.nestingDepth;
  return false;
}

void skipValueCore(JsonReader& r) {
  const std::uint8_t c = nextNonSpaceChar(r);
  if (r.failed()) return;
  if (!r.stream.readable()) {
    r.fail(E::unknownChar);
    return;
  }
  switch (c) {
    case '"': {
      std::string scratch;
      scanStringView(r, scratch, r.stringLengthLimit);
      return;
    }
    case '+':
    case '-':
    case '.':
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9': {
      JsonNumberParts parts;
      scanNumber(r, parts, false);
      return;
    }
    case 't':
      scanLiteral(r, "true", E::invalidBool);
      return;
    case 'f':
      scanLiteral(r, "false", E::invalidBool);
      return;
    case 'n':
      scanLiteral(r, "null", E::invalidNull);
      return;
    case '[':
      skipArray(r);
      return;
    case '{':
      skipObject(r);
      return;
    default:
      r.fail(E::unknownChar);
      return;
  }
}

}  // namespace core::json
