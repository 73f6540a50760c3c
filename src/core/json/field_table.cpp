#include "core/json/field_table.h"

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

void readRecord(JsonReader& r, void* record, const RecordShape& shape) {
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
      shape.readers[index](record, r);
      seen |= std::uint64_t{1} << index;
    } else if (r.has(ReaderFlags::skipUnknownFields)) {
      skipValue(r);
    } else {
      raiseUnexpectedField(r, key, shape.name);
    }
  }
  if (r.has(ReaderFlags::requireEveryField)) {
    const std::uint64_t all =
        shape.size == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << shape.size) - 1;
    if (seen != all) raiseIncompleteObject(r, shape.name);
  }
}

}  // namespace core::json
