/*
 * Keeps stickers in a vector in display order, index 0 at the top, and serves them to QML by role.
 * Each change is bracketed by the model's begin and end calls, which must surround the vector's
 * change so that attached views stay in step with the row count.
 */
#include "modules/main/stickers/sticker_list.h"

#include <algorithm>

#include "dispatch/class_builder.h"
#include "dispatch/role_tables.h"

namespace modules::main::stickers {

const dispatch::ClassInfo& StickerList::staticClassInfo() {
  static const dispatch::ClassInfo info = dispatch::ClassBuilder<StickerList>("StickerList")
                                              .roles(dispatch::roles::stickersOfAPack)
                                              .build();
  return info;
}

std::optional<dispatch::QVariant> StickerList::data(const dispatch::ModelIndex& index,
                                                    int role) const {
  const int row = rowForRole(index, role);
  if (row < 0) return std::nullopt;
  const auto& sticker = stickers_[static_cast<std::size_t>(row)];
  // The offset from the first role picks the field, so the cases have to follow the order of the
  // role table.
  switch (role - dispatch::roles::stickersOfAPack.first) {
    case 0:
      return dispatch::QVariant(sticker.url);
    case 1:
      return dispatch::QVariant(sticker.hash);
    default:
      return dispatch::QVariant(sticker.packId);
  }
}

// A sticker already listed keeps its place and is not moved up: with a, b in the list, adding b
// changes nothing and adding c gives c, a, b.
void StickerList::addStickerToList(const StickerItem& sticker) {
  if (std::any_of(stickers_.begin(), stickers_.end(),
                  [&](const StickerItem& s) { return s.hash == sticker.hash; }))
    return;
  beginInsertRows(0, 0);
  stickers_.insert(stickers_.begin(), sticker);
  endInsertRows();
}

void StickerList::removeStickerFromList(std::string_view packId) {
  const auto found = std::find_if(stickers_.begin(), stickers_.end(),
                                  [&](const StickerItem& s) { return s.packId == packId; });
  if (found == stickers_.end()) return;
  // The row number is taken before erase, which invalidates the iterator.
  const int row = static_cast<int>(found - stickers_.begin());
  beginRemoveRows(row, row);
  stickers_.erase(found);
  endRemoveRows();
}

void StickerList::clear() {
  beginResetModel();
  stickers_.clear();
  endResetModel();
}

}  // namespace modules::main::stickers
