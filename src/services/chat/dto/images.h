#pragma once

#include <string>

#include "core/json/json_node.h"

namespace services::chat {

// The image set of a community or an imported Discord community.
struct Images {
  std::string thumbnail;
  std::string large;
  std::string banner;
};

// Each image is the "uri" text of the object under its name; anything else leaves it empty.
Images toImages(const core::json::JsonNode& json);

}  // namespace services::chat
