/*
 * Stores packs oldest first but shows them newest first, so adding a row at the top is a push to
 * the back and no stored position shifts. That is what lets the index from pack id to positions
 * stay valid without repair. Lookups and flag updates go through this index and convert a position
 * to a row only at the end. A search for a pack's stickers takes two calls: one remembers the
 * list, the next hands it out.
 */
#include "modules/main/stickers/sticker_pack_list.h"

#include "dispatch/class_builder.h"
#include "dispatch/role_tables.h"
#include "global/wei.h"

namespace modules::main::stickers {

namespace roles = dispatch::roles;

const dispatch::ClassInfo& StickerPackList::staticClassInfo() {
  using L = StickerPackList;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<L>("StickerPackList")
          .roles(roles::stickerPacks)
          .slot("findIndexById", &L::findIndexById, {"packId", "mustBeInstalled"})
          .slot("findStickersById", &L::findStickersById, {"packId"})
          .slot("getFoundStickers", &L::getFoundStickers)
          .build();
  return info;
}

std::string priceText(const core::types::UInt256& price) {
  // For example, a price of 1500000000000000000 stands for 1.5 tokens.
  return global::weiToEth(price, 18);
}

std::optional<dispatch::QVariant> StickerPackList::data(const dispatch::ModelIndex& index,
                                                        int role) const {
  const int row = rowForRole(index, role);
  if (row < 0) return std::nullopt;
  const Row& r = rowAt(row);
  // Cases follow the order of the role table. Offsets 7, 8 and 9 are the flags, and
  // updateStickerPackInList announces the same numbers, so a reordering must touch both places.
  switch (role - roles::stickerPacks.first) {
    case 0:
      return dispatch::QVariant(r.pack.author);
    case 1:
      return dispatch::QVariant(r.pack.id);
    case 2:
      return dispatch::QVariant(r.pack.name);
    case 3:
      return dispatch::QVariant(priceText(r.pack.price));
    case 4:
      return dispatch::QVariant(r.pack.preview);
    case 5:
      return dispatch::QVariant(*r.stickers);
    case 6:
      return dispatch::QVariant(r.pack.thumbnail);
    case 7:
      return dispatch::QVariant(r.installed);
    case 8:
      return dispatch::QVariant(r.bought);
    default:
      return dispatch::QVariant(r.pending);
  }
}

void StickerPackList::release() {
  // This pointer only shares a list owned by a row too, so it is just dropped; the loop below
  // releases the list itself.
  foundStickers_.reset();
  for (auto& row : rows_)
    if (row.stickers) row.stickers->release();
  QAbstractListModelBase::release();
}

void StickerPackList::addStickerPackToList(StickerPackItem pack,
                                           std::shared_ptr<StickerList> stickers, bool installed,
                                           bool bought, bool pending) {
  // Announced as row 0 although the data goes to the back: with three rows present, the new one
  // gets position 3, which rowOf turns into row 0.
  beginInsertRows(0, 0);
  // This must come before the push, while the size still equals the new position and the id has
  // not been moved away with the pack.
  positions_[pack.id].push_back(rows_.size());
  rows_.push_back(Row{std::move(pack), std::move(stickers), installed, bought, pending});
  endInsertRows();
}

void StickerPackList::updateStickerPackInList(std::string_view packId, bool installed,
                                              bool pending) {
  const auto found = positions_.find(std::string(packId));
  if (found == positions_.end() || found->second.empty()) return;
  for (const std::size_t position : found->second) {
    Row& row = rows_[position];
    row.installed = installed;
    // Bought is only ever raised here, so an uninstall or a reverted transaction does not take it
    // back.
    if (installed) row.bought = true;
    row.pending = pending;
  }
  static constexpr int kFlagRoles[] = {roles::stickerPacks.first + 7, roles::stickerPacks.first + 8,
                                       roles::stickerPacks.first + 9};
  // Every row of the pack changed, each is announced, from the top (the newest) down.
  for (auto position = found->second.rbegin(); position != found->second.rend(); ++position) {
    // With five rows and the pack at positions 1 and 4, row 0 is announced first and then row 3.
    const int row = rowOf(*position);
    dataChanged(row, row, kFlagRoles);
  }
}

int StickerPackList::findIndexById(const std::string& packId, bool mustBeInstalled) const {
  const auto found = positions_.find(packId);
  if (found == positions_.end()) return -1;
  // Positions are in ascending order, so going backwards meets the topmost row first. The returned
  // row number holds only until the next insertion, which pushes every row down by one.
  for (auto position = found->second.rbegin(); position != found->second.rend(); ++position)
    if (!mustBeInstalled || rows_[*position].installed) return rowOf(*position);
  return -1;
}

void StickerPackList::findStickersById(const std::string& packId) {
  // Cleared first, so that a failed search does not leave the previous pack's stickers to be read.
  foundStickers_.reset();
  const int row = findIndexById(packId, false);
  if (row >= 0) foundStickers_ = rowAt(row).stickers;
}

dispatch::QVariant StickerPackList::getFoundStickers() const {
  // An empty variant tells QML that the last search found nothing, or that none was made.
  return foundStickers_ ? dispatch::QVariant(*foundStickers_) : dispatch::QVariant();
}

}  // namespace modules::main::stickers
