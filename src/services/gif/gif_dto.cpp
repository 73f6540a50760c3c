#include "services/gif/gif_dto.h"

#include "core/json/reading.h"

namespace services::gif {

using core::json::JsonNode;

JsonNode toJsonNode(const GifDto& gif) {
  return {{"id", gif.id},
          {"title", gif.title},
          {"url", gif.url},
          {"tinyUrl", gif.tinyUrl},
          {"height", gif.height}};
}

GifDto toGifDto(const JsonNode& json) {
  GifDto gif;
  gif.id = core::json::optText(json, "id");
  gif.title = core::json::optText(json, "title");
  gif.url = core::json::optText(json, "url");
  gif.tinyUrl = core::json::optText(json, "tinyUrl");
  gif.height = core::json::optInt(json, "height");
  return gif;
}

JsonNode itemsJson(const std::vector<GifDto>& gifs) {
  JsonNode items = JsonNode::array();
  for (const auto& gif : gifs) items.push_back(toJsonNode(gif));
  return {{"items", std::move(items)}};
}

}  // namespace services::gif
