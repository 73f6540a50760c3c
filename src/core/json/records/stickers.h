/*
 * Describes sticker packs and two task results built around them. Packs and stickers are bound to
 * JSON by key, while the two results are bound by position, so the order of their field calls is
 * itself part of the format. The decode functions start from a result type and reach the packs and
 * their stickers through nested lists.
 */
#pragma once

// Sticker packs of the sticker market and the sticker service's task results.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/field_table.h"
#include "core/types/uint256.h"

namespace core::json::records {

// The numbers are explicit and the underlying type is signed, which -1 requires.
enum class StickerPackStatus : std::int32_t {
  Unknown = -1,
  Available = 0,
  Installed = 1,
  Pending = 2,
  Purchased = 3,
};

// Pairs each status with its text; a status added to the enum needs a line here as well.
constexpr auto describeEnum(EnumTag<StickerPackStatus>) {
  return enumTexts<StickerPackStatus>("StickerPackStatus",
                                      {{StickerPackStatus::Unknown, "Unknown"},
                                       {StickerPackStatus::Available, "Available"},
                                       {StickerPackStatus::Installed, "Installed"},
                                       {StickerPackStatus::Pending, "Pending"},
                                       {StickerPackStatus::Purchased, "Purchased"}});
}

struct StickerDto {
  std::string hash;
  // Repeats the id of a pack on each sticker, so a sticker taken out of its pack still names it.
  std::string packId;
  std::string url;
};

constexpr auto describeRecord(RecordTag<StickerDto>) {
  using R = StickerDto;
  return record<R>("StickerDto", field("hash", &R::hash), field("packId", &R::packId),
                   field("url", &R::url));
}

struct StickerPackDto {
  std::string id;
  std::string name;
  std::string author;
  // A 256-bit amount can exceed what int64 or a double holds exactly.
  core::types::UInt256 price;  // "0x" and hexadecimal digits in the JSON
  std::string preview;
  std::vector<StickerDto> stickers;
  std::string thumbnail;
  // Starts as Available, which is 0, and not as Unknown.
  StickerPackStatus status = StickerPackStatus::Available;
  std::string txHash;
};

constexpr auto describeRecord(RecordTag<StickerPackDto>) {
  using R = StickerPackDto;
  return record<R>(
      "StickerPackDto", field("id", &R::id), field("name", &R::name), field("author", &R::author),
      field("price", &R::price), field("preview", &R::preview), field("stickers", &R::stickers),
      field("thumbnail", &R::thumbnail), field("status", &R::status), field("txHash", &R::txHash));
}

// The two results are read by position: the first member fills the first
// field, the second the second, whatever their keys.
struct StickerPacksResponse {
  std::vector<StickerPackDto> packs;
  std::string error;
};

constexpr auto describeRecord(RecordTag<StickerPacksResponse>) {
  using R = StickerPacksResponse;
  // Swapping these two calls would aim the pack array at the text field. With {"x": [], "y": "e"},
  // packs is empty and error is "e".
  return positionalRecord<R>("StickerPacksResponse", field("packs", &R::packs),
                             field("error", &R::error));
}

struct StickerPackInstalledResponse {
  std::string packId;
  bool installed = false;
};

// Also positional: {"a": "7", "b": true} gives packId "7" and installed true.
constexpr auto describeRecord(RecordTag<StickerPackInstalledResponse>) {
  using R = StickerPackInstalledResponse;
  return positionalRecord<R>("StickerPackInstalledResponse", field("packId", &R::packId),
                             field("installed", &R::installed));
}

// Strict keys (which matters inside the packs).
StickerPacksResponse decodeStickerPacksResponse(std::string_view text);
// Strict keys do not constrain the two outer names, which are matched by position.
StickerPackInstalledResponse decodeStickerPackInstalledResponse(std::string_view text);

}  // namespace core::json::records
