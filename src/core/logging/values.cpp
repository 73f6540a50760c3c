/*
 * Turns property values into log text. ValueWriter repeats each value on every stream it was
 * given, either by running a put helper per stream or by formatting the text once and passing it
 * to raw. The helpers apply the quoting rules, and the text functions for floats, durations and
 * dates build plain strings that need no stream. JSON values take their own path through putNode,
 * which calls itself for array elements.
 */
#include "core/logging/values.h"

#include <fmt/format.h>

#include <array>
#include <cmath>

namespace core::logging {
namespace {

using streams::OutputStream;
using streams::writeByte;
using streams::writeString;

constexpr char kHex[] = "0123456789abcdef";

// Agrees with putEscaped: the bytes that are true here are the ones written as an escape there.
// Change both together, or a byte that putEscaped would have escaped could go out raw.
bool needsEscape(unsigned char c) {
  return c < 0x20 || c == '"' || c == '\\' || c >= 0x7F;
}

// Works on bytes and not on characters, so a UTF-8 `é` (C3 A9) comes out as `\xc3\xa9`. A tab has
// no short form here and becomes `\x09`.
void putEscaped(OutputStream& s, std::string_view text) {
  for (const char ch : text) {
    // Where char is signed, a byte from 0x80 up is negative, and without the cast c >> 4 would
    // index kHex out of range.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '\n':
        writeString(s, "\\n");
        break;
      case '\r':
        writeString(s, "\\r");
        break;
      case '"':
        writeString(s, "\\\"");
        break;
      case '\\':
        writeString(s, "\\\\");
        break;
      default:
        if (c < 0x20 || c > 0x7E) {
          const char esc[4] = {'\\', 'x', kHex[c >> 4], kHex[c & 15]};
          streams::writeBytes(s, esc, 4);
        } else {
          writeByte(s, ch);
        }
    }
  }
}

void putText(OutputStream& s, std::string_view text) {
  bool escape = false;
  bool quote = false;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (needsEscape(c)) {
      // Escaping outranks plain quoting, so the scan can stop at the first such byte.
      escape = true;
      break;
    }
    if (c == ' ' || c == '=') quote = true;
  }
  if (escape) {
    writeByte(s, '"');
    putEscaped(s, text);
    writeByte(s, '"');
  } else if (quote) {
    writeByte(s, '"');
    writeString(s, text);
    writeByte(s, '"');
  } else {
    // Empty text also lands here and writes nothing, not even quotes.
    writeString(s, text);
  }
}

void putSigned(OutputStream& s, int64_t value) {
  if (value < 0) {
    writeByte(s, '-');
    // Negating in unsigned arithmetic keeps the lowest int64_t valid: its magnitude,
    // 9223372036854775808, does not fit the signed type, so -value would overflow.
    streams::writeUnsignedDecimal(s, 0 - static_cast<uint64_t>(value));
  } else {
    streams::writeUnsignedDecimal(s, static_cast<uint64_t>(value));
  }
}

// A key in double quotes the way the runtime quotes a string literal.
void putQuotedKey(OutputStream& s, std::string_view key) {
  writeByte(s, '"');
  for (const char ch : key) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '\a':
        writeString(s, "\\a");
        break;
      case '\b':
        writeString(s, "\\b");
        break;
      case '\t':
        writeString(s, "\\t");
        break;
      case '\n':
        writeString(s, "\\n");
        break;
      case '\v':
        writeString(s, "\\v");
        break;
      case '\f':
        writeString(s, "\\f");
        break;
      case '\r':
        writeString(s, "\\r");
        break;
      case 0x1B:
        writeString(s, "\\e");
        break;
      case '\\':
        writeString(s, "\\\\");
        break;
      case '\'':
        writeString(s, "\\'");
        break;
      case '"':
        writeString(s, "\\\"");
        break;
      default:
        if (c < 0x20 || c > 0x7E) {
          // Upper-case digits, unlike kHex: byte 0x7F becomes `\x7F` in a key and `\x7f` in text.
          static constexpr char kUpper[] = "0123456789ABCDEF";
          const char esc[4] = {'\\', 'x', kUpper[c >> 4], kUpper[c & 15]};
          streams::writeBytes(s, esc, 4);
        } else {
          writeByte(s, ch);
        }
    }
  }
  writeByte(s, '"');
}

// Writes the kind first and then the one field that kind carries; null has none and ends after its
// kind. An array holding only true gives `(isUnquoted: false, kind: JArray, elems: [(isUnquoted:
// false, kind: JBool, bval: true)])`.
void putNode(OutputStream& s, const nlohmann::ordered_json& node) {
  using Kind = nlohmann::ordered_json::value_t;
  writeString(s, "(isUnquoted: false, kind: ");
  writeString(s, jsonKindName(node.type()));
  switch (node.type()) {
    case Kind::boolean:
      writeString(s, ", bval: ");
      writeString(s, node.get<bool>() ? "true" : "false");
      break;
    case Kind::number_integer:
      writeString(s, ", num: ");
      putSigned(s, node.get<int64_t>());
      break;
    // Both integer kinds are named JInt, but they need separate reads: a value above the int64_t
    // maximum would turn negative through putSigned.
    case Kind::number_unsigned:
      writeString(s, ", num: ");
      streams::writeUnsignedDecimal(s, node.get<uint64_t>());
      break;
    case Kind::number_float:
      writeString(s, ", fnum: ");
      writeString(s, floatText(node.get<double>()));
      break;
    case Kind::string:
      writeString(s, ", str: ");
      putEscaped(s, node.get_ref<const std::string&>());
      break;
    case Kind::object: {
      writeString(s, ", fields: ");
      if (node.empty()) {
        writeString(s, "{:}");
        break;
      }
      writeByte(s, '{');
      bool first = true;
      for (const auto& [key, value] : node.items()) {
        if (!first) writeString(s, ", ");
        first = false;
        putQuotedKey(s, key);
        writeString(s, ": ");
        // Members are written as compact JSON, not through putNode. The replace handler
        // substitutes U+FFFD for invalid UTF-8, where the library's default would throw in the
        // middle of a line.
        writeString(s, value.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace));
      }
      writeByte(s, '}');
      break;
    }
    case Kind::array: {
      writeString(s, ", elems: ");
      writeByte(s, '[');
      bool first = true;
      for (const auto& element : node) {
        if (!first) writeString(s, ", ");
        first = false;
        putNode(s, element);
      }
      writeByte(s, ']');
      break;
    }
    default:
      break;
  }
  writeByte(s, ')');
}

}  // namespace

std::string_view jsonKindName(nlohmann::ordered_json::value_t kind) {
  using Kind = nlohmann::ordered_json::value_t;
  switch (kind) {
    case Kind::boolean:
      return "JBool";
    case Kind::number_integer:
    case Kind::number_unsigned:
      return "JInt";
    case Kind::number_float:
      return "JFloat";
    case Kind::string:
      return "JString";
    case Kind::object:
      return "JObject";
    case Kind::array:
      return "JArray";
    // Null, and also the library's binary and discarded kinds.
    default:
      return "JNull";
  }
}

std::string_view enumName(LogLevel level) {
  return logLevelName(level);
}

std::string floatText(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  std::string text = fmt::format("{}", value);
  // A whole number such as 5 formats as `5` and gets `.0` so that it still reads as a float;
  // `1e+20` holds an `e` and stays as it is. NaN and infinity have returned above, since they
  // would otherwise gain `.0` too.
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

std::string durationText(std::chrono::nanoseconds value) {
  struct Unit {
    int64_t nanos;
    const char* singular;
    const char* plural;
  };
  static constexpr std::array<Unit, 8> kUnits = {{
      {604'800'000'000'000, "week", "weeks"},
      {86'400'000'000'000, "day", "days"},
      {3'600'000'000'000, "hour", "hours"},
      {60'000'000'000, "minute", "minutes"},
      {1'000'000'000, "second", "seconds"},
      {1'000'000, "millisecond", "milliseconds"},
      {1'000, "microsecond", "microseconds"},
      {1, "nanosecond", "nanoseconds"},
  }};
  std::vector<std::string> parts;
  int64_t rest = value.count();
  // Goes from the largest unit down, each taking what the larger ones left. 3661 seconds gives `1
  // hour, 1 minute, and 1 second`. Division truncates toward zero, so a negative duration carries
  // the sign on each part: -90 seconds gives `-1 minute and -30 seconds`.
  for (const Unit& unit : kUnits) {
    const int64_t n = rest / unit.nanos;
    rest -= n * unit.nanos;
    if (n != 0) {
      parts.push_back(fmt::format("{} {}", n, (n == 1 || n == -1) ? unit.singular : unit.plural));
    }
  }
  if (parts.empty()) return "0 nanoseconds";
  if (parts.size() == 1) return parts[0];
  if (parts.size() == 2) return parts[0] + " and " + parts[1];
  std::string text;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i != 0) text += ", ";
    if (i + 1 == parts.size()) text += "and ";
    text += parts[i];
  }
  return text;
}

std::string dateTimeText(const DateTime& d) {
  if (!d.isInitialized()) return "Uninitialized DateTime";
  // The sign is split off so that division and remainder see a non-negative number: 19800 seconds
  // gives 5 hours and 1800 / 60 = 30 minutes, printed `05:30`. Seconds left over in the offset are
  // dropped.
  const int offset = d.utcOffset < 0 ? -d.utcOffset : d.utcOffset;
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}{}{:02}:{:02}", d.year, d.month,
                     d.monthday, d.hour, d.minute, d.second, d.utcOffset < 0 ? '-' : '+',
                     offset / 3600, offset % 3600 / 60);
}

void ValueWriter::raw(std::string_view bytes) {
  for (int i = 0; i < count_; ++i) writeString(*streams_[i], bytes);
}

void ValueWriter::text(std::string_view value) {
  for (int i = 0; i < count_; ++i) putText(*streams_[i], value);
}

void ValueWriter::escaped(std::string_view value) {
  for (int i = 0; i < count_; ++i) putEscaped(*streams_[i], value);
}

void ValueWriter::signedInt(int64_t value) {
  for (int i = 0; i < count_; ++i) putSigned(*streams_[i], value);
}

void ValueWriter::unsignedInt(uint64_t value) {
  for (int i = 0; i < count_; ++i) streams::writeUnsignedDecimal(*streams_[i], value);
}

void ValueWriter::boolean(bool value) {
  raw(value ? "true" : "false");
}

void ValueWriter::floating(double value) {
  // Formatted once, then the same bytes go to each stream.
  raw(floatText(value));
}

void ValueWriter::duration(std::chrono::nanoseconds value) {
  raw(durationText(value));
}

void ValueWriter::dateTime(const DateTime& value) {
  raw(dateTimeText(value));
}

void ValueWriter::stringList(const std::vector<std::string>& value) {
  // An empty list stays bare, while a list with even one element is wrapped in double quotes.
  if (value.empty()) {
    raw("[]");
    return;
  }
  for (int i = 0; i < count_; ++i) {
    OutputStream& s = *streams_[i];
    writeString(s, "\"[");
    for (size_t j = 0; j < value.size(); ++j) {
      if (j != 0) writeString(s, ", ");
      putText(s, value[j]);
    }
    writeString(s, "]\"");
  }
}

void ValueWriter::json(const nlohmann::ordered_json& value) {
  for (int i = 0; i < count_; ++i) {
    OutputStream& s = *streams_[i];
    // The quotes are added here so that putNode can recurse without repeating them around nested
    // elements.
    writeByte(s, '"');
    putNode(s, value);
    writeByte(s, '"');
  }
}

}  // namespace core::logging
