/*
 * Reads stickers and sticker packs from the backend's JSON. The JSON first fills private structs
 * that mirror the backend's form, and these are then converted: links get a download suffix and
 * the decimal price becomes a number. A single sticker is read leniently, whereas a pack throws
 * when it is not an object or its "stickers" is not an array.
 */
#include "services/chat/dto/stickers.h"

#include <optional>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/json/field_table.h"
#include "core/json/lenient_fields.h"
#include "core/logging/log.h"
#include "core/types/uint256.h"

namespace services::chat {

namespace json = core::json;
using json::field;
using json::JsonNode;
using json::JsonReader;

namespace {

// Starts with "&", so it continues a query the link already has. It is appended without a check:
// an empty link becomes "&download=true".
constexpr std::string_view kDownload = "&download=true";

// A sticker as the backend writes it.
struct BackendSticker {
  std::string hash;
  std::string packId;
  std::string url;
};

constexpr auto describeRecord(json::RecordTag<BackendSticker>) {
  using R = BackendSticker;
  return json::record<R>("StickerDto", field("hash", &R::hash), field("packID", &R::packId),
                         field("url", &R::url));
}

// Takes the sticker by value so that callers can move it in and its texts are not copied.
StickerDto stickerOf(BackendSticker read) {
  return StickerDto{std::move(read.hash), std::move(read.packId),
                    std::move(read.url) + std::string(kDownload)};
}

// The stickers of a pack; of another kind they are held back until the pack's required members
// are known to be there, so that a missing member is the failure named first.
struct BackendStickers {
  std::vector<BackendSticker> stickers;
  // Set only when the value was not an array; toStickerPackDto turns it into the error.
  std::optional<json::JsonValueKind> otherKind;
};

void readStickers(JsonReader& r, BackendStickers& stickers) {
  // Clears what an earlier read left, so the result reflects this value alone.
  stickers = {};
  if (const json::JsonValueKind kind = json::peekValueKind(r); kind != json::JsonValueKind::Array) {
    stickers.otherKind = kind;
    // Peeking does not consume the value, so it has to be skipped for the reader to reach the next
    // member.
    json::skipValue(r);
    return;
  }
  json::readValue(r, stickers.stickers);
}

void readStatus(JsonReader& r, StickerPackStatus& status) {
  // A status that is not an integer counts as 0 and then goes through the same range check as any
  // number.
  status = toStickerPackStatus(json::readIntOrZero(r));
}

// A pack as the backend writes it: the price as decimal text.
struct BackendStickerPack {
  StickerPackStatus status = StickerPackStatus::Available;  // what a missing status reads as
  std::string id;
  std::string name;
  std::string author;
  std::string preview;
  std::string thumbnail;
  std::string price;
  BackendStickers stickers;
};

constexpr auto describeRecord(json::RecordTag<BackendStickerPack>) {
  using R = BackendStickerPack;
  return json::record<R>("StickerPackDto", field("status", &R::status, readStatus),
                         field("id", &R::id), field("name", &R::name), field("author", &R::author),
                         field("preview", &R::preview), field("thumbnail", &R::thumbnail),
                         field("price", &R::price).required(),
                         field("stickers", &R::stickers, readStickers).required());
}

}  // namespace

StickerDto toStickerDto(const JsonNode& json) {
  return stickerOf(json::readLeniently<BackendSticker>(json));
}

StickerPackStatus toStickerPackStatus(std::int64_t value) {
  // The cast is made only for -1 to 3. For example, 3 is converted, while 4 is logged and gives
  // Unknown.
  if (value >= -1 && value <= 3) return static_cast<StickerPackStatus>(value);
  LOG_WARN(core::logging::noTopic, "Unknown stickerpack status", "value", value);
  return StickerPackStatus::Unknown;
}

StickerPackDto toStickerPackDto(const JsonNode& json) {
  if (!json.is_object())
    throw core::ValueError(std::string("object expected for a sticker pack, got ") +
                           json.type_name());
  // The required members are checked during this read, ahead of the sticker kind test further
  // down.
  BackendStickerPack read = json::readLeniently<BackendStickerPack>(json);
  StickerPackDto pack;
  pack.status = read.status;
  pack.id = std::move(read.id);
  pack.name = std::move(read.name);
  pack.author = std::move(read.author);
  pack.preview = std::move(read.preview) + std::string(kDownload);
  pack.thumbnail = std::move(read.thumbnail) + std::string(kDownload);
  // Converted before the sticker kind is tested, so a failure here would be reported first.
  pack.price = core::types::fromDecimal(read.price);
  if (read.stickers.otherKind) {
    throw core::ValueError("array expected for \"stickers\", got " +
                           std::string(json::documentTypeName(*read.stickers.otherKind)));
  }
  // Keeps the backend's order and empties the texts in read, which must not be used afterwards.
  for (auto& sticker : read.stickers.stickers)
    pack.stickers.push_back(stickerOf(std::move(sticker)));
  return pack;
}

}  // namespace services::chat
