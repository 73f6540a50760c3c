#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/json_node.h"
#include "core/streams/outputs.h"

namespace core::json {

enum class JsonContainerKind : std::uint8_t { Array, Object };

// Token-by-token JSON output into an output stream. It keeps just enough state
// to place commas and to check that its caller opens and closes containers in
// a sound order; a failed check is a fault of the calling code and ends the program.
struct JsonWriter {
  JsonWriter(streams::OutputStream& output, bool writeTypeField, bool prettyPrint)
      : stream(output), emitTypeField(writeTypeField), pretty(prettyPrint) {}

  bool inObject() const { return !stack.empty() && stack.back() == JsonContainerKind::Object; }

  void writeValuePrefix();
  void beginObject();
  void endObject();
  void beginArray();
  void endArray();
  // A member name and its colon; names are the program's constant keys, not escaped.
  void writeFieldName(std::string_view name);
  // A member name from data (a map's key) and its colon, escaped as a string is.
  void writeKey(std::string_view name);
  void writeJsonString(std::string_view text);
  void writeIntValue(std::int64_t value);
  void writeUIntValue(std::uint64_t value);
  // As the JSON document type prints a float (NaN and infinities as null).
  void writeFloatValue(double value);
  void writeBool(bool value);
  void writeNull();
  // A document tree as its compact text (strings pass through byte for byte).
  void writeJsonNode(const JsonNode& node);
  // One value's JSON text, already written elsewhere, put in as it is.
  void writeRawValue(std::string_view text);

  streams::OutputStream& stream;
  bool emitTypeField;
  bool pretty;
  std::vector<JsonContainerKind> stack;
  bool firstElement = false;
  bool wantName = false;

 private:
  void newLineAndIndent();
  void writeEscaped(std::string_view text);
  void writeMemberName(std::string_view escapedOrPlain, bool escape);
};

// A document tree's compact text, written as JsonWriter writes it.
std::string compactText(const JsonNode& node);

}  // namespace core::json
