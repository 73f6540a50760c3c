#include "services/chat/dto/stickers.h"

#include "core/json/reading.h"
#include "core/error.h"
#include "core/logging/log.h"
#include "core/types/uint256.h"

namespace services::chat {

using core::json::JsonNode;
using namespace core::json;

namespace {

constexpr std::string_view kDownload = "&download=true";

}  // namespace

StickerDto toStickerDto(const JsonNode& json) {
  StickerDto sticker;
  sticker.hash = optText(json, "hash");
  sticker.packId = optText(json, "packID");
  sticker.url = optText(json, "url") + std::string(kDownload);
  return sticker;
}

StickerPackStatus toStickerPackStatus(std::int64_t value) {
  if (value >= -1 && value <= 3) return static_cast<StickerPackStatus>(value);
  LOG_WARN(core::logging::noTopic, "Unknown stickerpack status", "value", value);
  return StickerPackStatus::Unknown;
}

StickerPackDto toStickerPackDto(const JsonNode& json) {
  if (!json.is_object())
    throw core::ValueError(std::string("object expected for a sticker pack, got ") +
                           json.type_name());
  StickerPackDto pack;
  pack.status = toStickerPackStatus(optInt(json, "status"));
  pack.id = optText(json, "id");
  pack.name = optText(json, "name");
  pack.author = optText(json, "author");
  pack.preview = optText(json, "preview") + std::string(kDownload);
  pack.thumbnail = optText(json, "thumbnail") + std::string(kDownload);
  pack.price = core::types::fromDecimal(textOf(required(json, "price")));
  const JsonNode& stickers = required(json, "stickers");
  if (!stickers.is_array())
    throw core::ValueError(std::string("array expected for \"stickers\", got ") +
                           stickers.type_name());
  for (const JsonNode& sticker : stickers) pack.stickers.push_back(toStickerDto(sticker));
  return pack;
}

}  // namespace services::chat
