#pragma once

// Field readers for the backend's own records (DecodeSetting::lenientKinds), for
// the members whose rule is more than their type's kind.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/error.h"
#include "core/json/typed_reader.h"

namespace core::json {

// The JSON document type's name of a kind ("string", "number", "object", "array", "boolean",
// "null"), for failures that name what they met.
std::string_view documentTypeName(JsonValueKind kind);

// A JSON integer that fits 64 bits; 0 for any other value (consumed).
std::int64_t readIntOrZero(JsonReader& r);

// A JSON integer converted, a JSON float taken, anything else 0 (consumed), as the JSON
// library gives numbers.
void readFloatOrZero(JsonReader& r, double& value);

// The text of each element of an array; another kind gives none.
void readTextsIfArray(JsonReader& r, std::vector<std::string>& texts);

// The text of the value the reader stands at, passed over: a view into the reading's text.
std::string_view skipValueText(JsonReader& r);

// A reading of its own over one value's text (as skipValueText gives it), by the rules of the
// reading the text comes from: a failure inside it leaves that reading where it stands.
struct TextReader {
  TextReader(std::string_view text, std::uint16_t flags)
      : stream(streams::newMemoryInputStream(text)), reader(stream, flags) {}
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  streams::InputStream stream;
  JsonReader reader;
};

// The compact text of a JSON array; "[]" for any other value.
void readArrayText(JsonReader& r, std::string& text);

// The text member `key` of an object value; empty for any other value or kind.
std::string readObjectText(JsonReader& r, std::string_view key);

// A text value; none for a value of any other kind (consumed). For a member whose text wins
// over another key's whatever their order.
void readTextIfString(JsonReader& r, std::optional<std::string>& text);

// The members of an object value in their order, `each(r, name)` reading each member's value;
// a value of any other kind is skipped. Objects of entries under their ids, as the backend
// sends its maps. The name is a view (into the text, or into a scratch copy when it holds an
// escape) that lasts while `each` runs: a caller that keeps it copies it.
template <class Each>
void readObjectMembers(JsonReader& r, Each each) {
  if (peekValueKind(r) != JsonValueKind::Object) {
    skipValue(r);
    return;
  }
  ObjectWalk walk(r);
  std::string scratch;
  while (walk.next()) {
    const std::string_view name = walk.key(scratch);
    each(r, name);
  }
}

// The RangeError of an enumeration's number: "value 7 out of range 0..6".
[[noreturn]] void raiseOutOfRange(std::int64_t value, std::int64_t first, std::int64_t last);

// An enumeration stored as its number: First..Last give their member, any other
// number (or kind, read as 0) gives Fallback.
template <class E, E First, E Last, E Fallback>
void readEnumOrFallback(JsonReader& r, E& value) {
  static_assert(std::is_enum_v<E>);
  const std::int64_t n = readIntOrZero(r);
  const bool inRange =
      n >= static_cast<std::int64_t>(First) && n <= static_cast<std::int64_t>(Last);
  value = inRange ? static_cast<E>(n) : Fallback;
}

// The same, but a number outside First..Last fails the read.
template <class E, E First, E Last>
void readEnumInRange(JsonReader& r, E& value) {
  static_assert(std::is_enum_v<E>);
  const std::int64_t n = readIntOrZero(r);
  const auto first = static_cast<std::int64_t>(First);
  const auto last = static_cast<std::int64_t>(Last);
  if (n < first || n > last) raiseOutOfRange(n, first, last);
  value = static_cast<E>(n);
}

}  // namespace core::json
