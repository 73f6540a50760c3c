#include "global/shared_types.h"

namespace global {

using core::json::JsonNode;

JsonNode imageCropToJson(const std::shared_ptr<ImageCrop>& crop) {
  if (!crop) return nullptr;
  JsonNode out = JsonNode::object();
  out["imagePath"] = crop->imagePath;
  out["x"] = crop->x;
  out["y"] = crop->y;
  out["width"] = crop->width;
  out["height"] = crop->height;
  return out;
}

}  // namespace global
