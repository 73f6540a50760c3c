/*
 * Decodes both sticker results with strict keys, returning plain values rather than pointers, so
 * there is no none result.
 */
#include "core/json/records/stickers.h"

namespace core::json::records {

StickerPacksResponse decodeStickerPacksResponse(std::string_view text) {
  return decode<StickerPacksResponse>(text, DecodeSetting::strictKeys);
}

StickerPackInstalledResponse decodeStickerPackInstalledResponse(std::string_view text) {
  return decode<StickerPackInstalledResponse>(text, DecodeSetting::strictKeys);
}

}  // namespace core::json::records
