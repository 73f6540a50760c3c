#pragma once

#include <vector>

#include "core/json/field_table.h"

namespace core::json {

// A value read as an array of `T` when it is an array, and otherwise skipped and kept as not
// one: a reply whose result must be a list can say so in its own words instead of the reader's.
template <class T>
struct ArrayResult {
  bool isArray = false;
  std::vector<T> items;
};

template <class T>
void readJsonValue(JsonReader& r, ArrayResult<T>& value) {
  value = ArrayResult<T>{};
  if (peekValueKind(r) != JsonValueKind::Array) {
    skipValue(r);
    return;
  }
  readValue(r, value.items);
  value.isArray = true;
}

template <class T>
void writeJsonValue(JsonWriter& w, const ArrayResult<T>& value) {
  writeValue(w, value.items);
}

}  // namespace core::json
