#pragma once

#include <cstdint>
#include <string_view>

#include "core/json/lex_error.h"
#include "core/streams/inputs.h"

namespace core::json {

struct ListOrigin;

// Option flags of a reading, one bit each.
struct ReaderFlags {
  static constexpr std::uint16_t skipUnknownFields = 1u << 0;
  static constexpr std::uint16_t requireEveryField = 1u << 1;
  static constexpr std::uint16_t escapeHex = 1u << 2;
  static constexpr std::uint16_t relaxedEscape = 1u << 3;
  static constexpr std::uint16_t portableIntegers = 1u << 4;
  static constexpr std::uint16_t trailingComma = 1u << 5;
  static constexpr std::uint16_t allowComments = 1u << 6;
  static constexpr std::uint16_t leadingFraction = 1u << 7;
  static constexpr std::uint16_t integerPositiveSign = 1u << 8;
  // A value of another kind than its field's is passed over and the field takes
  // its type's empty value; an integer field takes only a JSON integer that fits.
  static constexpr std::uint16_t defaultOnWrongKind = 1u << 9;
};

// The decode settings: lenient skips keys a record's table lacks (0x1E1),
// strict keys raises UnexpectedField for them (0x1E0). Lenient kinds, for the
// backend's own records, also takes a value of the wrong kind as its field's
// empty value (0x3E1). Strict text is lenient kinds over strict JSON (0x201), as
// the JSON library reads it: the backend's signals.
enum class DecodeSetting : std::uint8_t { lenient, strictKeys, lenientKinds, strictText };

inline constexpr std::uint16_t decodeFlags(DecodeSetting setting) {
  constexpr std::uint16_t common = ReaderFlags::trailingComma | ReaderFlags::allowComments |
                                   ReaderFlags::leadingFraction | ReaderFlags::integerPositiveSign;
  switch (setting) {
    case DecodeSetting::lenient:
      return common | ReaderFlags::skipUnknownFields;
    case DecodeSetting::strictKeys:
      return common;
    case DecodeSetting::lenientKinds:
      return common | ReaderFlags::skipUnknownFields | ReaderFlags::defaultOnWrongKind;
    case DecodeSetting::strictText:
      return ReaderFlags::skipUnknownFields | ReaderFlags::defaultOnWrongKind;
  }
  return common;
}

// Size limits of a reading; 0 or less switches off the nesting, element,
// member and string limits (the digit limits are always on).
struct JsonLimits {
  std::int64_t nestedDepthLimit = 512;
  std::int64_t arrayElementsLimit = 0;
  std::int64_t objectMembersLimit = 0;
  std::int64_t integerDigitsLimit = 128;
  std::int64_t fractionDigitsLimit = 128;
  std::int64_t exponentDigitsLimit = 32;
  std::int64_t stringLengthLimit = 0;
};

// The state of one reading of one JSON text. Lexing steps record a problem in
// `lexError` and return; the typed reader turns a recorded code into an error.
struct JsonReader {
  JsonReader(streams::InputStream& input, std::uint16_t readerFlags, const JsonLimits& limits = {})
      : stream(input),
        flags(readerFlags),
        nestedDepthLimit(limits.nestedDepthLimit),
        arrayElementsLimit(limits.arrayElementsLimit),
        objectMembersLimit(limits.objectMembersLimit),
        integerDigitsLimit(limits.integerDigitsLimit),
        fractionDigitsLimit(limits.fractionDigitsLimit),
        exponentDigitsLimit(limits.exponentDigitsLimit),
        stringLengthLimit(limits.stringLengthLimit) {}

  bool has(std::uint16_t flag) const { return (flags & flag) != 0; }
  bool failed() const { return lexError != JsonLexError::noError; }
  void fail(JsonLexError code) { lexError = code; }
  // The byte column, from 1, of the token being read.
  std::int64_t column() const { return tokenStartPos - lineStartPos + 1; }

  streams::InputStream& stream;
  JsonLexError lexError = JsonLexError::noError;
  std::uint16_t flags;
  std::int64_t nestedDepthLimit;
  std::int64_t arrayElementsLimit;
  std::int64_t objectMembersLimit;
  std::int64_t integerDigitsLimit;
  std::int64_t fractionDigitsLimit;
  std::int64_t exponentDigitsLimit;
  std::int64_t stringLengthLimit;
  std::int64_t currentLine = 1;
  std::int64_t lineStartPos = 0;
  std::int64_t tokenStartPos = -1;
  std::int64_t nestingDepth = 0;
  // Where the reading's lists come from (kept_list.h): set, the lists of the records read at
  // the top keep their readable elements. `keptMember` names the list a field reader stands
  // at while such a record is read.
  const ListOrigin* origin = nullptr;
  const ListOrigin* keptOrigin = nullptr;
  std::string_view keptMember;
  // A list element just made at its zero values (FreshElement): the first record read, when it
  // is this one, skips the reset to zero values it would otherwise start with.
  const void* freshElement = nullptr;
};

// Marks `element`, just value-initialized by a list reading, as fresh for the time of its own
// reading; cleared when the reading ends, also by a failure, so that no later record shares it.
class FreshElement {
 public:
  FreshElement(JsonReader& r, const void* element) : r_(r) { r_.freshElement = element; }
  ~FreshElement() { r_.freshElement = nullptr; }
  FreshElement(const FreshElement&) = delete;
  FreshElement& operator=(const FreshElement&) = delete;

 private:
  JsonReader& r_;
};

}  // namespace core::json
