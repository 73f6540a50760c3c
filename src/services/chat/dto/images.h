#pragma once

#include <string>

#include "backend/signals/reading.h"

namespace services::chat {

struct Images {
  std::string thumbnail;
  std::string large;
  std::string banner;
};

// Each image from the member of its name when that is an object with a string "uri".
inline void toImages(const core::json::JsonNode& json, Images& out) {
  using namespace backend::signals;
  auto uriOf = [&](std::string_view key, std::string& field) {
    const auto* image = member(json, key);
    if (image == nullptr || !image->is_object()) return;
    const auto* uri = member(*image, "uri");
    if (uri != nullptr && uri->is_string()) field = uri->get<std::string>();
  };
  uriOf("thumbnail", out.thumbnail);
  uriOf("large", out.large);
  uriOf("banner", out.banner);
}

}  // namespace services::chat
