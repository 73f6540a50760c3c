/*
 * Emits JSON text token by token, with the commas and optional indentation worked out from a stack
 * of open containers and two flags. A value first passes through writeValuePrefix, which separates
 * array elements; inside an object the comma comes from writeMemberName instead. wantName
 * alternates there: a name clears it, and the value that follows sets it again through inObject().
 * Calls must therefore go name, value, name, value within an object, and values only within an
 * array.
 */
#include "core/json/writer.h"

#include "core/json/string_stop.h"
#include "core/streams/defect.h"

namespace core::json {

namespace {

using streams::writeByte;
using streams::writeString;

// The byte's escape, or 0 when it is written as it is.
constexpr char shortEscape(std::uint8_t c) {
  switch (c) {
    case 0x08:
      return 'b';
    case 0x09:
      return 't';
    case 0x0A:
      return 'n';
    case 0x0C:
      return 'f';
    case 0x0D:
      return 'r';
    case 0x22:
      return '"';
    case 0x5C:
      return '\\';
    default:
      return 0;
  }
}

}  // namespace

void JsonWriter::newLineAndIndent() {
  writeByte(stream, '\n');
  // Two spaces per container still open, so the depth is whatever the stack holds at the time of
  // the call.
  for (std::size_t i = 0; i < stack.size(); ++i) writeString(stream, "  ");
}

void JsonWriter::writeValuePrefix() {
  if (wantName) streams::assertionFailed("writer(103, 3) `not w.wantName`");
  // At the top level nothing is written, and a value in an object already had its comma and line
  // break placed before its name.
  if (!stack.empty() && stack.back() == JsonContainerKind::Array) {
    if (firstElement) {
      firstElement = false;
    } else {
      writeByte(stream, ',');
    }
    if (pretty) newLineAndIndent();
  }
}

void JsonWriter::beginObject() {
  writeValuePrefix();
  writeByte(stream, '{');
  // One flag serves every nesting level. Opening a container sets it, and closing one clears it,
  // because the enclosing container then holds at least the child just closed. In [[],1] the inner
  // close leaves it false, so the 1 gets its comma.
  firstElement = true;
  wantName = true;
  stack.push_back(JsonContainerKind::Object);
}

void JsonWriter::endObject() {
  if (stack.empty() || stack.back() != JsonContainerKind::Object) {
    streams::assertionFailed("writer(143, 3) `w.stack.pop() == Object`");
  }
  stack.pop_back();
  // The pop comes first so that the closing brace lines up with the line that opened the object.
  // An object without members keeps the flag set and prints as {} even in pretty mode.
  if (!firstElement && pretty) newLineAndIndent();
  firstElement = false;
  writeByte(stream, '}');
  // The closed object was itself a value, so if its parent is an object too, a name is due next.
  wantName = inObject();
}

void JsonWriter::beginArray() {
  writeValuePrefix();
  writeByte(stream, '[');
  // wantName needs no reset here: writeValuePrefix has just checked that it is false, which is
  // what array elements require.
  firstElement = true;
  stack.push_back(JsonContainerKind::Array);
}

void JsonWriter::endArray() {
  if (stack.empty() || stack.back() != JsonContainerKind::Array) {
    streams::assertionFailed("writer(166, 3) `w.stack.pop() == Array`");
  }
  stack.pop_back();
  if (!firstElement && pretty) newLineAndIndent();
  firstElement = false;
  writeByte(stream, ']');
  wantName = inObject();
}

void JsonWriter::writeMemberName(std::string_view name, bool escape) {
  if (!inObject()) streams::assertionFailed("writer(191, 3) `w.inObject()`");
  if (!wantName) streams::assertionFailed("writer(192, 3) `w.wantName`");
  // Lets the next value pass the check in writeValuePrefix; a second name in a row would fail the
  // check above.
  wantName = false;
  if (firstElement) {
    firstElement = false;
  } else {
    writeByte(stream, ',');
  }
  if (pretty) newLineAndIndent();
  writeByte(stream, '"');
  if (escape) {
    writeEscaped(name);
  } else {
    writeString(stream, name);
  }
  writeString(stream, pretty ? "\": " : "\":");
}

void JsonWriter::writeFieldName(std::string_view name) {
  writeMemberName(name, false);
}

void JsonWriter::writeKey(std::string_view name) {
  writeMemberName(name, true);
}

// Copies stretches of plain bytes in one write and breaks only at bytes needing an escape. For a,
// line feed, b it writes "a", then \n, then "b".
void JsonWriter::writeEscaped(std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  std::size_t runStart = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<std::uint8_t>(text[i]);
    // Exactly the bytes that end a string's plain run for the reader, so that a plain run
    // read in place is the text written back.
    if (!endsStringRun(c)) continue;
    writeString(stream, text.substr(runStart, i - runStart));
    // The next run starts past the escaped byte, so that byte is not also written raw.
    runStart = i + 1;
    if (const char e = shortEscape(c)) {
      const char pair[2] = {'\\', e};
      streams::writeBytes(stream, pair, 2);
    } else {
      const char seq[6] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 0xF]};
      streams::writeBytes(stream, seq, 6);
    }
  }
  // The tail after the last escape, or the whole text when nothing needed one.
  writeString(stream, text.substr(runStart));
}

void JsonWriter::writeJsonString(std::string_view text) {
  writeValuePrefix();
  writeByte(stream, '"');
  writeEscaped(text);
  writeByte(stream, '"');
  wantName = inObject();
}

void JsonWriter::writeIntValue(std::int64_t value) {
  writeValuePrefix();
  if (value < 0) {
    writeByte(stream, '-');
    // Negating in unsigned arithmetic keeps the lowest value well defined: -2^63 has no positive
    // int64_t counterpart, but here it yields 9223372036854775808.
    streams::writeUnsignedDecimal(stream, 0 - static_cast<std::uint64_t>(value));
  } else {
    streams::writeUnsignedDecimal(stream, static_cast<std::uint64_t>(value));
  }
  wantName = inObject();
}

void JsonWriter::writeUIntValue(std::uint64_t value) {
  writeValuePrefix();
  streams::writeUnsignedDecimal(stream, value);
  wantName = inObject();
}

void JsonWriter::writeFloatValue(double value) {
  writeValuePrefix();
  writeString(stream, JsonNode(value).dump());
  wantName = inObject();
}

void JsonWriter::writeBool(bool value) {
  writeValuePrefix();
  writeString(stream, value ? "true" : "false");
  wantName = inObject();
}

void JsonWriter::writeNull() {
  writeValuePrefix();
  writeString(stream, "null");
  wantName = inObject();
}

// The text is neither checked nor escaped, so the caller must pass exactly one complete JSON
// value; only the comma, line break and name order around it are handled here.
void JsonWriter::writeRawValue(std::string_view text) {
  writeValuePrefix();
  writeString(stream, text);
  wantName = inObject();
}

// Recurses once per nesting level, so call stack use grows with the depth of the tree. Going
// through the public methods keeps commas and indentation right when the node is written inside an
// already open container.
void JsonWriter::writeJsonNode(const JsonNode& node) {
  using Type = JsonNode::value_t;
  switch (node.type()) {
    case Type::object:
      beginObject();
      for (const auto& [key, value] : node.get_ref<const JsonNode::object_t&>()) {
        // Keys come from data here, so they are escaped, unlike those given to writeFieldName.
        writeMemberName(key, true);
        writeJsonNode(value);
      }
      endObject();
      return;
    case Type::array:
      beginArray();
      for (const auto& element : node.get_ref<const JsonNode::array_t&>()) writeJsonNode(element);
      endArray();
      return;
    case Type::string:
      writeJsonString(node.get_ref<const std::string&>());
      return;
    case Type::boolean:
      writeBool(node.get<bool>());
      return;
    case Type::number_integer:
      writeIntValue(node.get<std::int64_t>());
      return;
    case Type::number_unsigned:
      writeUIntValue(node.get<std::uint64_t>());
      return;
    case Type::number_float:
      writeFloatValue(node.get<double>());
      return;
    case Type::binary:  // never built by the program; printed as the document type does
      // dump() bypasses the other write methods, so the prefix and the wantName update are done by
      // hand around it.
      writeValuePrefix();
      writeString(stream, node.dump());
      wantName = inObject();
      return;
    case Type::null:
    case Type::discarded:
      writeNull();
      return;
  }
}

std::string compactText(const JsonNode& node) {
  auto stream = streams::newMemoryOutputStream();
  // The writer keeps a reference to the stream, which must outlive it; the text is collected from
  // the stream once the whole tree is written.
  JsonWriter w(stream, false, false);
  w.writeJsonNode(node);
  return streams::getOutput(stream);
}

}  // namespace core::json
