#pragma once

#include <string>

#include "core/json/json_node.h"

namespace core::json {
struct JsonReader;
}

namespace services::chat {

// The image set of a community or an imported Discord community.
struct Images {
  std::string thumbnail;
  std::string large;
  std::string banner;
};

// Each image is the "uri" text of the object under its name; anything else leaves it empty.
Images toImages(const core::json::JsonNode& json);
// The same reader for images inside a record read from its text.
void readImages(core::json::JsonReader& r, Images& images);

}  // namespace services::chat
