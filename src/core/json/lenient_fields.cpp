#include "core/json/lenient_fields.h"

#include "core/json/reading.h"
#include "core/json/string_stop.h"
#include "core/json/writer.h"

namespace core::json {

std::string_view documentTypeName(JsonValueKind kind) {
  switch (kind) {
    case JsonValueKind::String:
      return "string";
    case JsonValueKind::Number:
      return "number";
    case JsonValueKind::Object:
      return "object";
    case JsonValueKind::Array:
      return "array";
    case JsonValueKind::Bool:
      return "boolean";
    case JsonValueKind::Null:
      return "null";
  }
  return "null";
}

std::int64_t readIntOrZero(JsonReader& r) {
  if (peekValueKind(r) != JsonValueKind::Number) {
    skipValue(r);
    return 0;
  }
  return readWholeNumber(r).value_or(0);
}

void readFloatOrZero(JsonReader& r, double& value) {
  if (peekValueKind(r) != JsonValueKind::Number) {
    skipValue(r);
    value = 0.0;
    return;
  }
  value = floatOf(readJsonNode(r));
}

void readTextsIfArray(JsonReader& r, std::vector<std::string>& texts) {
  texts.clear();
  if (peekValueKind(r) != JsonValueKind::Array) {
    skipValue(r);
    return;
  }
  ArrayWalk walk(r);
  while (walk.next()) {
    std::string& text = texts.emplace_back();
    if (peekValueKind(r) == JsonValueKind::String) {
      readString(r, text);
    } else {
      skipValue(r);
    }
  }
}

std::string_view skipValueText(JsonReader& r) {
  skipWhitespace(r);
  const std::uint8_t* start = r.stream.spanStart();
  skipValue(r);
  return {reinterpret_cast<const char*>(start),
          static_cast<std::size_t>(r.stream.spanStart() - start)};
}

namespace {

// A compact array of strings without escapes, as the backend writes its lists of names, is
// already the text the general reading gives: it is taken as it stands, within the reader's
// limits. False, with nothing read, for any other array or one that meets a limit.
bool takePlainStringArray(JsonReader& r, std::string& text) {
  auto& s = r.stream;
  const std::uint8_t* const start = s.spanStart();
  const std::uint8_t* const end = s.spanEnd();
  if (start == end || *start != '[') return false;
  if (r.nestedDepthLimit > 0 && r.nestingDepth + 1 > r.nestedDepthLimit) return false;
  const std::uint8_t* q = start + 1;
  std::int64_t count = 0;
  while (q == end || *q != ']') {
    if (count > 0) {
      if (q == end || *q != ',') return false;
      ++q;
    }
    if (q == end || *q != '"') return false;
    const std::uint8_t* const body = q + 1;
    q = findStringStop(body, end);
    if (q == end || *q != '"') return false;
    if (r.stringLengthLimit > 0 && q - body > r.stringLengthLimit) return false;
    ++q;
    ++count;
    if (r.arrayElementsLimit > 0 && count > r.arrayElementsLimit) return false;
  }
  ++q;
  text.assign(reinterpret_cast<const char*>(start), static_cast<std::size_t>(q - start));
  s.consumeTo(q);
  return true;
}

}  // namespace

void readArrayText(JsonReader& r, std::string& text) {
  if (peekValueKind(r) != JsonValueKind::Array) {
    skipValue(r);
    text = "[]";
    return;
  }
  if (takePlainStringArray(r, text)) return;
  // The same text as the tree's, without the tree: strings (the common elements) are copied as
  // read, any other element goes through a tree of its own, which keeps its checks.
  auto stream = streams::newMemoryOutputStream();
  JsonWriter w(stream, false, false);
  w.beginArray();
  ArrayWalk walk(r);
  std::string element;
  while (walk.next()) {
    if (peekValueKind(r) == JsonValueKind::String) {
      readString(r, element);
      w.writeJsonString(element);
    } else {
      w.writeJsonNode(readJsonNode(r));
    }
  }
  w.endArray();
  text = streams::getOutput(stream);
}

std::string readObjectText(JsonReader& r, std::string_view key) {
  const JsonNode node = readJsonNode(r);
  if (!node.is_object()) return {};
  const auto found = node.find(key);
  if (found == node.end() || !found->is_string()) return {};
  return found->get<std::string>();
}

void readTextIfString(JsonReader& r, std::optional<std::string>& text) {
  if (peekValueKind(r) != JsonValueKind::String) {
    skipValue(r);
    text.reset();
    return;
  }
  text = readString(r);
}

void raiseOutOfRange(std::int64_t value, std::int64_t first, std::int64_t last) {
  throw RangeError("value " + std::to_string(value) + " out of range " + std::to_string(first) +
                   ".." + std::to_string(last));
}

}  // namespace core::json
