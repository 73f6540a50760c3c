#pragma once

// An image of a link preview, as QML reads it (the class "LinkPreviewThumbnail").
// Held by its preview; lives as long as something references it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/json/json_node.h"
#include "dispatch/qobject_base.h"

namespace core::json {
struct JsonReader;
}

namespace services::chat {

class LinkPreviewThumbnail : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  // Set directly only on an object nobody has seen yet; later changes go through update.
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::string url;
  std::string dataUri;

  std::int64_t getWidth() const { return width; }
  std::int64_t getHeight() const { return height; }
  std::string getUrl() const { return url; }
  std::string getDataUri() const { return dataUri; }
};

// A thumbnail's four values as its JSON gives them, before they reach an object.
struct LinkPreviewThumbnailValues {
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::string url;
  std::string dataUri;
};

// {"width", "height", "url", "dataUri"}; a value that is not an object gives zeros and empty
// texts.
void readLinkPreviewThumbnailValues(core::json::JsonReader& r, LinkPreviewThumbnailValues& values);

// A new thumbnail object with every field empty.
std::shared_ptr<LinkPreviewThumbnail> newLinkPreviewThumbnail();
// The four values of {"width", "height", "url", "dataUri"} in a temporary that has no
// bridge object; a value that is not an object gives zeros and empty texts.
std::shared_ptr<LinkPreviewThumbnail> toLinkPreviewThumbnail(const core::json::JsonNode& json);

// Stores each value that differs, in the order width, height, url, dataUri, emitting
// its signal at once.
void update(LinkPreviewThumbnail& thumbnail, std::int64_t width, std::int64_t height,
            std::string_view url, std::string_view dataUri);
// Copies another thumbnail's values through update.
void update(LinkPreviewThumbnail& thumbnail, const LinkPreviewThumbnail& values);
void update(LinkPreviewThumbnail& thumbnail, const LinkPreviewThumbnailValues& values);

// {"width", "height", "url", "dataUri"}, all four always written.
core::json::JsonNode toJsonNode(const LinkPreviewThumbnail& thumbnail);

}  // namespace services::chat
