#pragma once

// What the list models' updates share: a field is written only when the new value differs, and
// then its role joins the roles the row's one notice names.

#include <vector>

namespace modules::shared {

template <class Field, class Value>
void storeChanged(Field& field, const Value& value, int role, std::vector<int>& noted) {
  if (field == value) return;
  field = Field(value);
  noted.push_back(role);
}

}  // namespace modules::shared
