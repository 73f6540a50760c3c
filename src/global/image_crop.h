#pragma once

#include <cstdint>
#include <string>

namespace global {

// An image file with the rectangle cropped from it; callers hold it as an
// optional shared reference.
struct ImageCrop {
  std::string imagePath;
  std::int64_t x = 0;
  std::int64_t y = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;
};

}  // namespace global
