#pragma once

// The stickers screen's plain records: one sticker, and one pack as the lists show it.

#include <string>
#include <vector>

#include "core/types/uint256.h"

namespace modules::main::stickers {

struct StickerItem {
  std::string hash;
  std::string packId;
  std::string url;
};

struct StickerPackItem {
  std::string id;
  std::string name;
  std::string author;
  core::types::UInt256 price;  // in the token's smallest unit, 18 decimals to the token
  std::string preview;
  std::vector<StickerItem> stickers;
  std::string thumbnail;
};

inline StickerItem initStickerItem(std::string hash, std::string packId, std::string url) {
  return StickerItem{std::move(hash), std::move(packId), std::move(url)};
}

inline StickerPackItem initStickerPackItem(std::string id, std::string name, std::string author,
                                           core::types::UInt256 price, std::string preview,
                                           std::vector<StickerItem> stickers,
                                           std::string thumbnail) {
  return StickerPackItem{std::move(id),      std::move(name),     std::move(author),   price,
                         std::move(preview), std::move(stickers), std::move(thumbnail)};
}

}  // namespace modules::main::stickers
