#pragma once

// Members that count by being there: the record reads the member whatever it holds, and the
// reader after it looks at whether the key was given at all.

#include <optional>
#include <utility>

#include "core/json/field_table.h"

namespace core::json {

// field("contact", &R::contact, readPresent<ContactFields>): the value read by the backend's
// rules (null and other kinds give its defaults); none only when the key is absent. A record
// whose table is not in view names its reader: readPresent<Values, readValues>.
template <class T, void (*read)(JsonReader&, T&) = &readValue<T>>
void readPresent(JsonReader& r, std::optional<T>& value) {
  T fresh{};
  read(r, fresh);
  value = std::move(fresh);
}

}  // namespace core::json
