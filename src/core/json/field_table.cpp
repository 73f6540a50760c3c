#include "core/json/field_table.h"

#include <bit>

#include "core/json/lenient_fields.h"

namespace core::json {

int findFieldIndex(const std::string_view* keys, std::size_t size, std::string_view key,
                   std::size_t& expectedIndex) {
  for (std::size_t i = expectedIndex; i < size; ++i) {
    if (keys[i] == key) {
      expectedIndex = i + 1;
      return static_cast<int>(i);
    }
  }
  const std::size_t wrapEnd = expectedIndex < size ? expectedIndex : size;
  for (std::size_t i = 0; i < wrapEnd; ++i) {
    if (keys[i] == key) return static_cast<int>(i);
  }
  return -1;
}

void raiseObjectExpected(std::string_view requiredKey) {
  throw SignalFormatError("object expected when reading \"" + std::string(requiredKey) + "\"");
}

namespace {
std::string kindExpectedText(JsonValueKind expected, std::string_view key) {
  return std::string(expected == JsonValueKind::Array ? "array" : "object") + " expected for \"" +
         std::string(key) + "\"";
}
}  // namespace

void raiseKindExpected(JsonValueKind expected, std::string_view key) {
  throw SignalFormatError(kindExpectedText(expected, key));
}

void leaveOutOtherKind(JsonReader& r, const ListSite& site, JsonValueKind expected) {
  const JsonValueKind got = peekValueKind(r);
  // A value that is not JSON fails the whole reading here.
  skipValue(r);
  logMemberLeftOut(site, kindExpectedText(expected, site.member) + ", got " +
                             std::string(documentTypeName(got)));
}

std::int64_t integerKey(std::string_view name) {
  std::int64_t value = 0;
  const char* end = name.data() + name.size();
  const auto [at, error] = std::from_chars(name.data(), end, value);
  if (name.empty() || error != std::errc() || at != end)
    throw core::ValueError("invalid integer: " + std::string(name));
  return value;
}

void readRecord(JsonReader& r, void* record, const RecordShape& shape) {
  // The lists of a record read at the top of a reading from outside keep their readable
  // elements; the records inside it are read whole.
  const ListOrigin* origin = std::exchange(r.origin, nullptr);
  r.keptOrigin = nullptr;
  ObjectWalk walk(r);
  std::uint64_t seen = 0;
  std::size_t expectedIndex = 0;
  std::string scratch;
  while (walk.next()) {
    const std::string_view key = walk.key(scratch);
    int index;
    if (shape.positional) {
      const auto position = static_cast<std::size_t>(walk.count() - 1);
      if (position >= shape.size) raiseUnexpectedField(r, key, shape.name);
      index = static_cast<int>(position);
    } else {
      index = findFieldIndex(shape.keys, shape.size, key, expectedIndex);
    }
    if (index >= 0) {
      r.keptOrigin = origin;
      r.keptMember = shape.keys[index];
      shape.readers[index](record, r);
      r.keptOrigin = nullptr;
      seen |= std::uint64_t{1} << index;
    } else if (r.has(ReaderFlags::skipUnknownFields)) {
      skipValue(r);
    } else {
      raiseUnexpectedField(r, key, shape.name);
    }
  }
  if (const std::uint64_t missing = shape.required & ~seen; missing != 0)
    throw core::KeyError("key not found: " + std::string(shape.keys[std::countr_zero(missing)]));
  if (r.has(ReaderFlags::requireEveryField)) {
    const std::uint64_t all =
        shape.size == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << shape.size) - 1;
    if (seen != all) raiseIncompleteObject(r, shape.name);
  }
  r.origin = origin;
}

}  // namespace core::json
