#pragma once

// The stickers of one pack, or the user's recent stickers ("StickerList"): a hash at most once,
// the newest at the top. UI thread only.

#include <optional>
#include <string_view>
#include <vector>

#include "dispatch/list_model_base.h"
#include "modules/main/stickers/items.h"

namespace modules::main::stickers {

class StickerList : public dispatch::QAbstractListModelBase {
  MIRVOK_QOBJECT

 public:
  StickerList() = default;
  explicit StickerList(std::vector<StickerItem> stickers) : stickers_(std::move(stickers)) {}

  std::size_t rowCount() const override { return stickers_.size(); }
  std::optional<dispatch::QVariant> data(const dispatch::ModelIndex& index,
                                         int role) const override;

  // At the top, unless a row already has its hash (then nothing changes).
  void addStickerToList(const StickerItem& sticker);
  // The first row of that pack; nothing when there is none.
  void removeStickerFromList(std::string_view packId);
  void clear();

  const std::vector<StickerItem>& stickers() const { return stickers_; }

 private:
  std::vector<StickerItem> stickers_;
};

}  // namespace modules::main::stickers
