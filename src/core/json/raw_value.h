#pragma once

// A JSON value kept as the text it was read from, to hand on without reading it: a task passes a
// backend reply's result to its slot as the backend wrote it, and the slot reads it once, into
// the records it keeps. Reading one checks the text as the reader checks any value (its syntax,
// nesting and strings), builds nothing, and keeps a copy of the value's bytes; writing one puts
// those bytes back as they are.

#include <string>

#include "core/json/json_reader.h"
#include "core/json/writer.h"

namespace core::json {

struct RawValue {
  std::string text;  // one JSON value's text; empty (written as null) before anything was read

  bool operator==(const RawValue&) const = default;
};

void readJsonValue(JsonReader& r, RawValue& value);
void writeJsonValue(JsonWriter& w, const RawValue& value);

}  // namespace core::json
