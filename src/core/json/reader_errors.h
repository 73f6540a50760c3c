#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/error.h"
#include "core/json/lexer.h"

namespace core::json {

// What a reader expected when it met a value of another kind.
enum class ExpectedTokenKind : std::uint8_t {
  value,
  boolLiteral,
  integer,
  enumAny,
  enumString,
  number,
  string,
  comma,
  colon,
  arrayStart,
  arrayEnd,
  objectStart,
  objectEnd,
};

std::string_view enumName(ExpectedTokenKind kind);

// The common base of every reader error: where the token being read began.
// Messages never hold the input text (task texts carry secrets).
class JsonReadError : public core::Error {
 public:
  std::int64_t line = 0;
  std::int64_t col = 0;

 protected:
  JsonReadError(std::string_view kind, const std::string& message, std::int64_t atLine,
                std::int64_t atCol)
      : core::Error(kind, message), line(atLine), col(atCol) {}
};

class UnexpectedValueError : public JsonReadError {
 public:
  UnexpectedValueError(const std::string& message, std::int64_t atLine, std::int64_t atCol)
      : JsonReadError("UnexpectedValueError", message, atLine, atCol) {}
};

class IntOverflowError : public JsonReadError {
 public:
  IntOverflowError(std::uint64_t magnitude, bool negative, std::int64_t atLine, std::int64_t atCol)
      : JsonReadError("IntOverflowError", "", atLine, atCol),
        isNegative(negative),
        absIntVal(magnitude) {}
  bool isNegative;
  std::uint64_t absIntVal;
};

class UnexpectedField : public JsonReadError {
 public:
  UnexpectedField(std::string key, std::string_view typeName, std::int64_t atLine,
                  std::int64_t atCol)
      : JsonReadError("UnexpectedField", "", atLine, atCol),
        encounteredField(std::move(key)),
        deserializedType(typeName) {}
  std::string encounteredField;
  std::string deserializedType;
};

class IncompleteObjectError : public JsonReadError {
 public:
  IncompleteObjectError(std::string_view typeName, std::int64_t atLine, std::int64_t atCol)
      : JsonReadError("IncompleteObjectError", "", atLine, atCol), objectType(typeName) {}
  std::string objectType;
};

// A value of the wrong JSON kind where a record needs an object or an array, under the
// backend's lenient kinds ("array expected for \"ids\"").
MIRVOK_DECLARE_ERROR(SignalFormatError, core::ValueError);

class UnexpectedTokenError : public JsonReadError {
 public:
  UnexpectedTokenError(JsonValueKind encountered, ExpectedTokenKind expected, std::int64_t atLine,
                       std::int64_t atCol)
      : JsonReadError("UnexpectedTokenError", "", atLine, atCol),
        encountedToken(encountered),
        expectedToken(expected) {}
  JsonValueKind encountedToken;
  ExpectedTokenKind expectedToken;
};

}  // namespace core::json
