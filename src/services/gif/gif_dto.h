#pragma once

// One GIF as the picker shows it and the backend stores it, and the record of every GIF event.

#include <cstdint>
#include <string>
#include <vector>

#include "backend/args.h"
#include "core/json/json_node.h"

namespace services::gif {

struct GifDto {
  std::string id;
  std::string title;
  std::string url;
  std::string tinyUrl;
  std::int64_t height = 0;
  bool isFavorite = false;  // false in every record the service builds
};

// The stored form: "id", "title", "url", "tinyUrl", "height", in that order.
core::json::JsonNode toJsonNode(const GifDto& gif);
// Reads the stored form; a missing or mistyped member reads as empty text or 0.
GifDto toGifDto(const core::json::JsonNode& json);
// {"items": [the stored form of each GIF, in order]}, as the backend takes a list.
core::json::JsonNode itemsJson(const std::vector<GifDto>& gifs);

struct GifsArgs : backend::Args {
  std::vector<GifDto> gifs;  // empty on failure
  std::string error;         // empty on success
};

}  // namespace services::gif
