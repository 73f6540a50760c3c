#pragma once

// The sticker records as the backend's JSON gives them ("packID", a decimal
// "price", "&download=true" on every image address). Task results carry the
// same records in their own form (core/json/records/stickers.h).

#include <cstdint>

#include "core/json/json_node.h"
#include "core/json/records/stickers.h"

namespace services::chat {

using core::json::records::StickerDto;
using core::json::records::StickerPackDto;
using core::json::records::StickerPackStatus;

// Never fails; a missing "url" still gets "&download=true".
StickerDto toStickerDto(const core::json::JsonNode& json);
// Fails for a value that is not an object, a missing "price" or "stickers", a price
// that is not decimal text and "stickers" that are not an array.
StickerPackDto toStickerPackDto(const core::json::JsonNode& json);
// -1..3 give their member; any other value gives Unknown and a warning.
StickerPackStatus toStickerPackStatus(std::int64_t value);

}  // namespace services::chat
