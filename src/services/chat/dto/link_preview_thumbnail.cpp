/*
 * Implements the thumbnail object that QML reads, along with its JSON reading and writing.
 * Incoming JSON lands in LinkPreviewThumbnailValues, a plain struct without signals, and reaches a
 * live object through update. Both short forms of update forward to the one with four values,
 * which is the single place where signals are raised.
 */
#include "services/chat/dto/link_preview_thumbnail.h"

#include "core/json/field_table.h"
#include "dispatch/class_builder.h"

namespace services::chat {

// Built once, on the first call, and shared by all instances. The signal names here must match
// those that update passes to assignNotifying, and each property names the signal that announces
// its change.
const dispatch::ClassInfo& LinkPreviewThumbnail::staticClassInfo() {
  using T = LinkPreviewThumbnail;
  static const dispatch::ClassInfo info = dispatch::ClassBuilder<T>("LinkPreviewThumbnail")
                                              .signal("widthChanged")
                                              .signal("heightChanged")
                                              .signal("urlChanged")
                                              .signal("dataUriChanged")
                                              .property("width", &T::getWidth, "widthChanged")
                                              .property("height", &T::getHeight, "heightChanged")
                                              .property("url", &T::getUrl, "urlChanged")
                                              .property("dataUri", &T::getDataUri, "dataUriChanged")
                                              .build();
  return info;
}

// Uses dispatch::make, unlike toLinkPreviewThumbnail, which builds its temporary with plain
// make_shared. The values passed equal the member initialisers.
std::shared_ptr<LinkPreviewThumbnail> newLinkPreviewThumbnail() {
  auto thumbnail = dispatch::make<LinkPreviewThumbnail>();
  update(*thumbnail, 0, 0, "", "");
  return thumbnail;
}

constexpr auto describeRecord(core::json::RecordTag<LinkPreviewThumbnailValues>) {
  using R = LinkPreviewThumbnailValues;
  using core::json::field;
  return core::json::record<R>("LinkPreviewThumbnail", field("width", &R::width),
                               field("height", &R::height), field("url", &R::url),
                               field("dataUri", &R::dataUri));
}

// Lets other source files use the field table above, which only this file can see.
void readLinkPreviewThumbnailValues(core::json::JsonReader& r, LinkPreviewThumbnailValues& values) {
  core::json::readValue(r, values);
}

std::shared_ptr<LinkPreviewThumbnail> toLinkPreviewThumbnail(const core::json::JsonNode& json) {
  auto read = core::json::readLeniently<LinkPreviewThumbnailValues>(json);
  auto values = std::make_shared<LinkPreviewThumbnail>();
  // Plain assignment is enough here, because nobody can be listening to an object that was just
  // created. Pass the result to update to bring its values into a live thumbnail.
  values->width = read.width;
  values->height = read.height;
  values->url = std::move(read.url);
  values->dataUri = std::move(read.dataUri);
  return values;
}

// The four steps are not atomic for listeners. Going from 0 x 0 to 80 x 60, a handler of
// widthChanged reads 80 x 0, because height is stored afterwards. The url and dataUri views are
// read after earlier signals, so the texts behind them must stay unchanged while handlers run.
void update(LinkPreviewThumbnail& thumbnail, std::int64_t width, std::int64_t height,
            std::string_view url, std::string_view dataUri) {
  dispatch::assignNotifying(thumbnail, thumbnail.width, width, "widthChanged");
  dispatch::assignNotifying(thumbnail, thumbnail.height, height, "heightChanged");
  dispatch::assignNotifying(thumbnail, thumbnail.url, url, "urlChanged");
  dispatch::assignNotifying(thumbnail, thumbnail.dataUri, dataUri, "dataUriChanged");
}

void update(LinkPreviewThumbnail& thumbnail, const LinkPreviewThumbnail& values) {
  update(thumbnail, values.width, values.height, values.url, values.dataUri);
}

void update(LinkPreviewThumbnail& thumbnail, const LinkPreviewThumbnailValues& values) {
  update(thumbnail, values.width, values.height, values.url, values.dataUri);
}

// Uses the same four keys as the field table above, so the output can be read back by
// toLinkPreviewThumbnail. Keep both in step when adding a field.
core::json::JsonNode toJsonNode(const LinkPreviewThumbnail& thumbnail) {
  core::json::JsonNode out = core::json::JsonNode::object();
  out["width"] = thumbnail.width;
  out["height"] = thumbnail.height;
  out["url"] = thumbnail.url;
  out["dataUri"] = thumbnail.dataUri;
  return out;
}

}  // namespace services::chat
