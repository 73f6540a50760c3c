/*
 * Converts a crop between its two JSON shapes: the nested text that is read and the flat object
 * that is written. Parsing checks that each level is an object before looking up members, and
 * throws on a missing key, whereas a member of the wrong scalar type falls back to a default.
 */
#include "core/types/image_crop.h"

#include <cmath>
#include <limits>

#include "core/error.h"
#include "core/json/text_parser.h"

namespace core::types {

using json::JsonNode;

namespace {

// A JSON number cut toward zero; any other kind of value is 0.
std::int64_t truncatedInteger(const JsonNode& node) {
  if (node.is_number_integer()) {
    return node.is_number_unsigned() ? static_cast<std::int64_t>(node.get<std::uint64_t>())
                                     : node.get<std::int64_t>();
  }
  if (node.is_number_float()) {
    const double value = std::trunc(node.get<double>());
    // NaN fails both range comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    // The bounds lie just inside the 64-bit range (about 9.223e18), because casting a double
    // outside it is undefined. So 1e19 gives the largest integer, and -2.7 gives -2.
    if (value >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
    if (value <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
  }
  return 0;
}

const JsonNode& member(const JsonNode& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end()) throw KeyError(std::string("key not found: ") + key);
  return *it;
}

}  // namespace

ImageCrop parseImageCrop(std::string_view json) {
  // Outside text: read in linear time, however many members it holds.
  std::string failure;
  const std::optional<JsonNode> parsed = json::parseJsonText(json, &failure);
  if (!parsed) throw ValueError(failure);
  const JsonNode& root = *parsed;
  if (!root.is_object()) throw ValueError("image crop is not a JSON object");
  ImageCrop crop;
  const auto& path = member(root, "imagePath");
  // A path that is present but not a string leaves imagePath empty; only an absent key throws.
  if (path.is_string()) crop.imagePath = path.get<std::string>();
  const auto& rect = member(root, "cropRect");
  if (!rect.is_object()) throw ValueError("cropRect is not a JSON object");
  crop.x = truncatedInteger(member(rect, "x"));
  crop.y = truncatedInteger(member(rect, "y"));
  crop.width = truncatedInteger(member(rect, "width"));
  crop.height = truncatedInteger(member(rect, "height"));
  return crop;
}

JsonNode imageCropToJson(const std::shared_ptr<ImageCrop>& crop) {
  // The null pointer becomes a JSON null, not an empty object.
  if (!crop) return nullptr;
  JsonNode out = JsonNode::object();
  out["imagePath"] = crop->imagePath;
  out["x"] = crop->x;
  out["y"] = crop->y;
  out["width"] = crop->width;
  out["height"] = crop->height;
  return out;
}

}  // namespace core::types
