#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/error.h"
#include "core/json/json_node.h"
#include "core/json/reader_errors.h"
#include "core/json/text_parser.h"

// The reading rules shared by every signal record: a required member that is missing fails
// the signal with "key not found: <name>"; an optional member that is absent or of another kind
// leaves the field empty, 0 or false; lists keep the array's order.
namespace core::json {

// Nesting deeper than this is refused while parsing.
inline constexpr std::size_t kMaxSignalDepth = kMaxTextDepth;

// Parses a signal text (strict JSON, UTF-8) with parseJsonText: objects keep their
// member order; a repeated member name keeps its first place and takes the last value.
// Parsing stays linear in the length of the text. nullopt when the text is not JSON.
std::optional<JsonNode> parseSignalText(std::string_view text);

// The member `key` of `object`. Fails when `object` is not an object or lacks the member.
const JsonNode& required(const JsonNode& object, std::string_view key);

// The member, or nullptr when `object` is not an object or lacks it.
const JsonNode* member(const JsonNode& object, std::string_view key);
bool hasMember(const JsonNode& object, std::string_view key);

// Conversions of one value: the value when the JSON kind matches, else the default.
std::string textOf(const JsonNode& value);
std::int64_t intOf(const JsonNode& value);
bool boolOf(const JsonNode& value);
// A JSON integer converted, a JSON float taken, anything else 0.
double floatOf(const JsonNode& value);
bool isInteger(const JsonNode& value);

// Optional members of `object`, converted as above.
std::string optText(const JsonNode& object, std::string_view key);
std::int64_t optInt(const JsonNode& object, std::string_view key);
bool optBool(const JsonNode& object, std::string_view key);
double optFloat(const JsonNode& object, std::string_view key);

// Required members whose value is converted as above.
std::string reqText(const JsonNode& object, std::string_view key);
std::int64_t reqInt(const JsonNode& object, std::string_view key);
bool reqBool(const JsonNode& object, std::string_view key);

// Fails unless the value is an array / an object; `what` names it in the failure.
const JsonNode& arrayOf(const JsonNode& value, std::string_view what);
const JsonNode& objectOf(const JsonNode& value, std::string_view what);

// The text of each element (empty for a non-string). The value must be an array.
std::vector<std::string> textList(const JsonNode& value, std::string_view what);
// The same, but any value that is not an array gives an empty list.
std::vector<std::string> textListIfArray(const JsonNode& value);

// Compact JSON text of a value as the JSON library prints it (invalid UTF-8 replaced).
std::string dumpText(const JsonNode& value);

}  // namespace core::json
