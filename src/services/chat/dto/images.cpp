/*
 * Fills an image set through one field table: "large", "thumbnail" and "banner" all go through
 * readUri, whether the source is a parsed node or a running reader.
 */
#include "services/chat/dto/images.h"

#include "core/json/field_table.h"
#include "core/json/lenient_fields.h"

namespace services::chat {

namespace json = core::json;

namespace {

void readUri(json::JsonReader& r, std::string& uri) {
  uri = json::readObjectText(r, "uri");
}

}  // namespace

constexpr auto describeRecord(json::RecordTag<Images>) {
  using R = Images;
  using json::field;
  return json::record<R>("Images", field("large", &R::large, readUri),
                         field("thumbnail", &R::thumbnail, readUri),
                         field("banner", &R::banner, readUri));
}

Images toImages(const json::JsonNode& json) {
  return json::readLeniently<Images>(json);
}

// Exported because the field table above is visible only here.
void readImages(json::JsonReader& r, Images& images) {
  json::readValue(r, images);
}

}  // namespace services::chat
