#include "core/json/raw_value.h"

#include "core/json/lenient_fields.h"

namespace core::json {

void readJsonValue(JsonReader& r, RawValue& value) {
  value.text.assign(skipValueText(r));
}

void writeJsonValue(JsonWriter& w, const RawValue& value) {
  if (value.text.empty()) {
    w.writeNull();
    return;
  }
  w.writeRawValue(value.text);
}

}  // namespace core::json
