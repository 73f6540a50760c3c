#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/json_node.h"
#include "core/json/json_reader.h"
#include "core/json/lexer.h"
#include "core/json/reader_errors.h"

namespace core::json {

// Raising: each takes the line and column of the token being read.
[[noreturn]] void raiseUnexpectedValue(const JsonReader& r, std::string_view message);
[[noreturn]] void raiseLexError(const JsonReader& r);  // the recorded code's text
[[noreturn]] void raiseIntOverflow(const JsonReader& r, std::uint64_t absIntVal, bool isNegative);
[[noreturn]] void raiseUnexpectedField(const JsonReader& r, std::string_view key,
                                       std::string_view typeName);
[[noreturn]] void raiseIncompleteObject(const JsonReader& r, std::string_view typeName);
// Names the kind of the value the reader stands at (peeked) as the encountered token.
[[noreturn]] void raiseUnexpectedToken(JsonReader& r, ExpectedTokenKind expected);
[[noreturn]] void raiseUnexpectedToken(const JsonReader& r, JsonValueKind encountered,
                                       ExpectedTokenKind expected);

// Raises the recorded code, if any.
inline void checkLexError(const JsonReader& r) {
  if (r.failed()) raiseLexError(r);
}

// Reading one value into a typed destination.
JsonValueKind peekValueKind(JsonReader& r);
void skipValue(JsonReader& r);
void readString(JsonReader& r, std::string& dest);
std::string readString(JsonReader& r);
// A string as a view: into the input when it holds no escape, else into `scratch`.
std::string_view readStringView(JsonReader& r, std::string& scratch);
std::int64_t readInt64(JsonReader& r);
std::uint64_t readUInt64(JsonReader& r);
double readFloatValue(JsonReader& r);
// A number of any form, consumed: its value when it is written as an integer
// (no fraction, no exponent) that fits 64 signed bits, else nullopt.
std::optional<std::int64_t> readWholeNumber(JsonReader& r);
// The same for an unsigned field: up to 2^64 - 1, and a negative integer taken
// as its two's-complement unsigned value.
std::optional<std::uint64_t> readWholeNumberUnsigned(JsonReader& r);
bool readBool(JsonReader& r);
void readNullValue(JsonReader& r);
void readJsonNode(JsonReader& r, JsonNode& dest);
JsonNode readJsonNode(JsonReader& r);

void readStringSeq(JsonReader& r, std::vector<std::string>& list);

// Walks the elements of one JSON array: `while (walk.next()) readElement(r);`.
// The constructor wants an array ("'[' expected") and consumes its bracket;
// syntax, limits and comma rules are the lexer's.
class ArrayWalk {
 public:
  explicit ArrayWalk(JsonReader& r);
  // True when an element follows (the reader stands before it); false once the
  // closing bracket is consumed.
  bool next();

 private:
  JsonReader& r_;
  JsonListState list_;
};

// Walks the members of one JSON object: `while (walk.next()) { key = walk.key(scratch); ... }`.
// The constructor wants an object ("'{' expected") and consumes its brace.
class ObjectWalk {
 public:
  explicit ObjectWalk(JsonReader& r);
  bool next();
  // Reads the member's key and its colon; a view into the input or `scratch`.
  std::string_view key(std::string& scratch);
  std::int64_t count() const { return list_.count; }

 private:
  JsonReader& r_;
  JsonListState list_;
};

}  // namespace core::json
