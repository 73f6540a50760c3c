#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/json/json_node.h"

namespace core::types {

// The image a user picked with the crop rectangle drawn on it (pixels).
struct ImageCrop {
  std::string imagePath;
  std::int64_t x = 0;
  std::int64_t y = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;
};

// Reads {"imagePath": ..., "cropRect": {"x", "y", "width", "height"}}, each number cut toward
// zero; raises core::ValueError for text that is not JSON or parts that are not objects,
// core::KeyError "key not found: <key>" for a missing key.
ImageCrop parseImageCrop(std::string_view json);

// The backend's flat form {"imagePath", "x", "y", "width", "height"}; an absent crop is null.
json::JsonNode imageCropToJson(const std::shared_ptr<ImageCrop>& crop);

}  // namespace core::types
