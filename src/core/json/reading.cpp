/*
 * Reads values out of an already parsed JSON tree. Two lookups underlie it: member answers
 * nullptr, required throws. The opt and req families pair one of them with the same conversions,
 * so a present member of the wrong kind gives the default in both, and only absence or a
 * non-object container makes the req family throw. Returned pointers and references point into the
 * caller's tree, which must outlive them.
 */
#include "core/json/reading.h"

#include <limits>

namespace core::json {
std::optional<JsonNode> parseSignalText(std::string_view text) {
  return parseJsonText(text);
}

const JsonNode* member(const JsonNode& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  auto found = object.find(key);
  // A member holding JSON null counts as found, so hasMember is true for it.
  return found == object.end() ? nullptr : &*found;
}

bool hasMember(const JsonNode& object, std::string_view key) {
  return member(object, key) != nullptr;
}

const JsonNode& required(const JsonNode& object, std::string_view key) {
  // A wrong container and a missing key throw different types, so handlers can tell them apart.
  if (!object.is_object())
    throw SignalFormatError("object expected when reading \"" + std::string(key) + "\"");
  auto found = object.find(key);
  if (found == object.end()) throw core::KeyError("key not found: " + std::string(key));
  return *found;
}

bool isInteger(const JsonNode& value) {
  // Tested first because is_number_integer is also true for unsigned values. 9223372036854775808
  // is one above the signed maximum: it gives false here, so intOf returns 0 instead of a wrapped
  // negative number.
  if (value.is_number_unsigned())
    return value.get<std::uint64_t>() <=
           static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  return value.is_number_integer();
}

std::string textOf(const JsonNode& value) {
  return value.is_string() ? value.get<std::string>() : std::string();
}

std::int64_t intOf(const JsonNode& value) {
  return isInteger(value) ? value.get<std::int64_t>() : 0;
}

bool boolOf(const JsonNode& value) {
  return value.is_boolean() ? value.get<bool>() : false;
}

// An integer too large for int64 fails both tests and gives 0.0, not a rounded double.
double floatOf(const JsonNode& value) {
  if (isInteger(value)) return static_cast<double>(value.get<std::int64_t>());
  if (value.is_number_float()) return value.get<double>();
  return 0.0;
}

std::string optText(const JsonNode& object, std::string_view key) {
  const JsonNode* v = member(object, key);
  return v ? textOf(*v) : std::string();
}

std::int64_t optInt(const JsonNode& object, std::string_view key) {
  const JsonNode* v = member(object, key);
  return v ? intOf(*v) : 0;
}

bool optBool(const JsonNode& object, std::string_view key) {
  const JsonNode* v = member(object, key);
  return v ? boolOf(*v) : false;
}

double optFloat(const JsonNode& object, std::string_view key) {
  const JsonNode* v = member(object, key);
  return v ? floatOf(*v) : 0.0;
}

std::string reqText(const JsonNode& object, std::string_view key) {
  return textOf(required(object, key));
}

std::int64_t reqInt(const JsonNode& object, std::string_view key) {
  return intOf(required(object, key));
}

bool reqBool(const JsonNode& object, std::string_view key) {
  return boolOf(required(object, key));
}

const JsonNode& arrayOf(const JsonNode& value, std::string_view what) {
  if (!value.is_array())
    throw SignalFormatError("array expected for \"" + std::string(what) + "\"");
  return value;
}

const JsonNode& objectOf(const JsonNode& value, std::string_view what) {
  if (!value.is_object())
    throw SignalFormatError("object expected for \"" + std::string(what) + "\"");
  return value;
}

std::vector<std::string> textList(const JsonNode& value, std::string_view what) {
  std::vector<std::string> out;
  const JsonNode& array = arrayOf(value, what);
  out.reserve(array.size());
  // Non-strings keep their slot: ["a", 1, "b"] gives "a", "", "b".
  for (const auto& element : array) out.push_back(textOf(element));
  return out;
}

std::vector<std::string> textListIfArray(const JsonNode& value) {
  // Checked first, so arrayOf inside textList cannot throw.
  if (!value.is_array()) return {};
  return textList(value, "");
}

std::string dumpText(const JsonNode& value) {
  // The library's default handler would throw on invalid UTF-8.
  return value.dump(-1, ' ', false, JsonNode::error_handler_t::replace);
}

}  // namespace core::json
