#pragma once

// The sticker packs of the market and the user's installed packs ("StickerPackList"), each row
// with its pack, the pack's own StickerList and the installed, bought and pending flags. Rows
// are added at the top and never removed. A pack id leads to its rows through an index, so a
// flag update costs no scan of the list. UI thread only.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dispatch/list_model_base.h"
#include "modules/main/stickers/items.h"
#include "modules/main/stickers/sticker_list.h"

namespace modules::main::stickers {

class StickerPackList : public dispatch::QAbstractListModelBase {
  MIRVOK_QOBJECT

 public:
  std::size_t rowCount() const override { return rows_.size(); }
  std::optional<dispatch::QVariant> data(const dispatch::ModelIndex& index,
                                         int role) const override;
  // The rows' sticker lists go first, then the model's own bridge object.
  void release() override;

  // A new row at the top; no check for a row of the same id.
  void addStickerPackToList(StickerPackItem pack, std::shared_ptr<StickerList> stickers,
                            bool installed, bool bought, bool pending);
  // Every row of the pack: installed (and bought with it), pending; one dataChanged for each
  // such row. Nothing for an id no row carries.
  void updateStickerPackInList(std::string_view packId, bool installed, bool pending);
  // The first row of the pack (installed, when asked); -1 when none qualifies.
  int findIndexById(const std::string& packId, bool mustBeInstalled) const;
  void findStickersById(const std::string& packId);
  dispatch::QVariant getFoundStickers() const;

  // The row's pack and flags, for readers in the program.
  const StickerPackItem& packAt(int row) const { return rowAt(row).pack; }
  bool installedAt(int row) const { return rowAt(row).installed; }
  bool boughtAt(int row) const { return rowAt(row).bought; }
  bool pendingAt(int row) const { return rowAt(row).pending; }
  const StickerList& stickersAt(int row) const { return *rowAt(row).stickers; }

 private:
  struct Row {
    StickerPackItem pack;
    std::shared_ptr<StickerList> stickers;
    bool installed = false;
    bool bought = false;
    bool pending = false;
  };
  // Rows are kept oldest first: the newest, at the top, is the last.
  const Row& rowAt(int row) const {
    return rows_[rows_.size() - 1 - static_cast<std::size_t>(row)];
  }
  int rowOf(std::size_t position) const { return static_cast<int>(rows_.size() - 1 - position); }

  std::vector<Row> rows_;
  // Pack id to the positions of its rows in `rows_`, oldest first.
  std::unordered_map<std::string, std::vector<std::size_t>> positions_;
  std::shared_ptr<StickerList> foundStickers_;
};

// A price in whole tokens: 18 decimals, every digit kept.
std::string priceText(const core::types::UInt256& price);

}  // namespace modules::main::stickers
