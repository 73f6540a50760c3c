/*
 * Holds the collectible entries as list rows and tells the view of each change between the
 * matching begin and end notices. The model owns its entries: those replaced, removed or refused
 * are released here, after the view has been told. Rows come in by whole reset or append and leave
 * singly or in a batch. During a batch removal the stored rows lag behind the announced ones, so
 * readers go through rowCount and entryAt instead of items_.
 */
#include "modules/main/wallet_section/collectibles/model.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "core/logging/log.h"
#include "dispatch/class_builder.h"
#include "dispatch/role_tables.h"

namespace modules::main::wallet_section::collectibles {

namespace {

namespace bc = backend::collectibles;
using collectible_details::CollectiblesEntry;

constexpr auto& kRoles = dispatch::roles::walletAllCollectiblesScreenCollectibles;

void releaseAll(const std::vector<CollectiblesEntryPtr>& entries) {
  for (const auto& entry : entries)
    if (entry) entry->release();
}

std::string uidOf(const bc::CollectibleUniqueID& id) {
  return bc::makeCollectibleUniqueID(id.contractID.chainID, id.contractID.address,
                                     core::types::toDecimal(id.tokenID));
}

}  // namespace

// QML binds to these names, and the notify signals named in the properties must match those the
// setters and row changes emit.
const dispatch::ClassInfo& Model::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<Model>("Model")
          .signal("countChanged")
          .signal("isFetchingChanged")
          .signal("isUpdatingChanged")
          .signal("isErrorChanged")
          .signal("hasMoreChanged")
          .signal("loadMoreItems")
          .signal("itemsDataUpdated")
          .property("count", &Model::getCount, "countChanged")
          .property("isFetching", &Model::getIsFetching, "isFetchingChanged")
          .property("isUpdating", &Model::getIsUpdating, "isUpdatingChanged")
          .property("isError", &Model::getIsError, "isErrorChanged")
          .property("hasMore", &Model::getHasMore, "hasMoreChanged")
          .slot("loadMore", &Model::loadMore)
          .slot("getImageUrl", &Model::getImageUrl, {"id"})
          .slot("getName", &Model::getName, {"id"})
          .slot("getUidForData", &Model::getUidForData, {"tokenId", "tokenAddress", "chainId"})
          .roles(kRoles)
          .build();
  return info;
}

// Entries are released before the base class, while the model is still whole.
void Model::release() {
  releaseAll(items_);
  items_.clear();
  QAbstractListModelBase::release();
}

std::optional<dispatch::QVariant> Model::data(const dispatch::ModelIndex& index, int role) const {
  const int row = rowForRole(index, role);
  if (row < 0) return std::nullopt;
  const CollectiblesEntry& entry = *entryAt(static_cast<std::size_t>(row));
  using dispatch::QVariant;
  // The cases count from the first role of the table, so their order must follow kRoles; a role
  // inserted there shifts all those after it. The last role, offset 18, is served by the default.
  switch (role - kRoles.first) {
    case 0:
      return QVariant(entry.generatedId());
    case 1:
      return QVariant(entry.getChainID());
    case 2:
      return QVariant(entry.getContractAddress());
    case 3:
      return QVariant(entry.getTokenIDAsString());
    case 4:
      return QVariant(entry.getName());
    case 5:
      return QVariant(entry.getImageURL());
    case 6:
      return QVariant(entry.getMediaURL());
    case 7:
      return QVariant(entry.getMediaType());
    case 8:
      return QVariant(entry.getBackgroundColor());
    case 9:
      return QVariant(entry.generatedCollectionId());
    case 10:
      return QVariant(entry.getCollectionName());
    case 11:
      return QVariant(entry.getCollectionSlug());
    case 12:
      return QVariant(entry.getCollectionImageURL());
    case 13:
      return QVariant(false);
    case 14:
      return QVariant(*entry.getOwnershipModelAsVariant());
    case 15:
      return QVariant(entry.getCommunityId());
    case 16:
      return QVariant(entry.getCommunityPrivilegesLevel());
    case 17:
      return QVariant(entry.getTokenType());
    default:
      return QVariant(entry.getSoulbound());
  }
}

// Searches row by row and returns the first match, or null. The pointer does not own the entry and
// is good only while its row stays.
const CollectiblesEntry* Model::findByUid(std::string_view id) const {
  for (std::size_t row = 0; row < rowCount(); ++row)
    if (entryAt(row)->generatedId() == id) return entryAt(row).get();
  return nullptr;
}

std::string Model::getImageUrl(const std::string& id) const {
  const auto* entry = findByUid(id);
  return entry ? entry->getImageURL() : std::string();
}

std::string Model::getName(const std::string& id) const {
  const auto* entry = findByUid(id);
  return entry ? entry->getName() : std::string();
}

// A listed entry is preferred and needs all three parts to match as exact text.
std::string Model::getUidForData(const std::string& tokenId, const std::string& tokenAddress,
                                 std::int64_t chainId) const {
  for (std::size_t row = 0; row < rowCount(); ++row) {
    const auto& entry = entryAt(row);
    if (entry->getChainID() == chainId && entry->getContractAddress() == tokenAddress &&
        entry->getTokenIDAsString() == tokenId)
      return entry->generatedId();
  }
  // For a collectible not in the list the uid is composed from its parts, provided none is
  // missing; otherwise the result is empty.
  if (chainId > 0 && !tokenAddress.empty() && !tokenId.empty())
    return bc::makeCollectibleUniqueID(chainId, tokenAddress, tokenId);
  return {};
}

// Takes over the entries in every case. With 50 rows, offset 0 replaces them, offset 50 appends,
// and offset 40 is logged and refused, leaving rows and hasMore as they were.
void Model::setItems(std::vector<CollectiblesEntryPtr> entries, std::int64_t offset, bool hasMore) {
  if (offset == 0) {
    beginResetModel();
    // After the swap entries holds the old rows, which stay alive until the view has finished its
    // reset.
    std::swap(items_, entries);
    endResetModel();
    // The rows replaced go with the reset.
    releaseAll(entries);
    emitSignal("countChanged");
  } else if (!items_.empty() && offset == static_cast<std::int64_t>(items_.size())) {
    appendItems(std::move(entries));
  } else {
    LOG_ERROR(core::logging::noTopic, "invalid offset");
    releaseAll(entries);
    return;
  }
  setHasMore(hasMore);
}

void Model::appendItems(std::vector<CollectiblesEntryPtr> entries) {
  if (entries.empty()) return;
  const int first = getCount();
  // The range is inclusive: 20 entries added to 50 rows are announced as 50 to 69. An empty batch
  // has to return earlier, as its last row would come before its first.
  beginInsertRows(first, first + static_cast<int>(entries.size()) - 1);
  items_.reserve(items_.size() + entries.size());
  std::move(entries.begin(), entries.end(), std::back_inserter(items_));
  endInsertRows();
  emitSignal("countChanged");
}

void Model::removeItem(int index) {
  if (index < 0 || index >= getCount()) return;
  beginRemoveRows(index, index);
  // The entry is kept in a local so that it outlives the erase and is released only after the view
  // has dropped the row.
  const auto gone = std::move(items_[static_cast<std::size_t>(index)]);
  items_.erase(items_.begin() + index);
  endRemoveRows();
  gone->release();
  emitSignal("countChanged");
}

void Model::removeItems(const std::vector<int>& ascendingIndexes) {
  std::vector<int> indexes;
  indexes.reserve(ascendingIndexes.size());
  // Indexes out of range, repeated or out of order are dropped. The steps below need them strictly
  // ascending.
  for (const int index : ascendingIndexes)
    if (index >= 0 && index < getCount() && (indexes.empty() || index > indexes.back()))
      indexes.push_back(index);
  if (indexes.empty()) return;
  // The rows are compacted once, after the notices: while they run, rows are read through the
  // removals announced so far, so that every notice sees the rows it describes.
  shiftedRemovals_.clear();
  // Each index is lowered by the removals before it, because the view counts rows as they stand at
  // that notice. Removing B and D from A, B, C, D, E, indexes 1 and 3, is announced as row 1, then
  // row 2.
  for (std::size_t k = 0; k < indexes.size(); ++k)
    shiftedRemovals_.push_back(indexes[k] - static_cast<int>(k));
  for (std::size_t k = 0; k < indexes.size(); ++k) {
    beginRemoveRows(shiftedRemovals_[k], shiftedRemovals_[k]);
    // Raised between the two notices, so the view still sees the row at the begin and no longer at
    // the end. items_ stays unchanged until all the notices are out.
    removalsShown_ = k + 1;
    endRemoveRows();
    emitSignal("countChanged");
  }
  std::vector<CollectiblesEntryPtr> gone;
  gone.reserve(indexes.size());
  std::vector<CollectiblesEntryPtr> kept;
  kept.reserve(items_.size() - indexes.size());
  std::size_t next = 0;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (next < indexes.size() && static_cast<std::size_t>(indexes[next]) == i) {
      gone.push_back(std::move(items_[i]));
      ++next;
    } else {
      kept.push_back(std::move(items_[i]));
    }
  }
  // The compacted rows and the cleared removal state must change together: either alone would make
  // entryAt return the wrong entry. The view sees no difference, as both give the same rows.
  items_ = std::move(kept);
  shiftedRemovals_.clear();
  removalsShown_ = 0;
  releaseAll(gone);
  emitSignal("countChanged");
}

std::size_t Model::rowCount() const {
  // Outside a batch removal removalsShown_ is 0 and this is the stored size.
  return items_.size() - removalsShown_;
}

const CollectiblesEntryPtr& Model::entryAt(std::size_t row) const {
  if (removalsShown_ == 0) return items_[row];
  // Of the removals shown, those at or before this row push it further down the stored rows.
  const auto shown = shiftedRemovals_.begin() + static_cast<std::ptrdiff_t>(removalsShown_);
  // Lowered indexes never decrease, so a binary search works. With removals 1 and 2 shown over A
  // to E, row 1 has one at or before it and reads stored index 2, C; row 2 has two and reads index
  // 4, E. upper_bound counts equal values as well, which neighbouring removals need: indexes 1 and
  // 2 are both lowered to 1.
  const auto before = std::upper_bound(shiftedRemovals_.begin(), shown, static_cast<int>(row)) -
                      shiftedRemovals_.begin();
  return items_[row + static_cast<std::size_t>(before)];
}

void Model::updateItems(const std::vector<std::shared_ptr<Collectible>>& collectibles) {
  if (collectibles.empty() || items_.empty()) return;
  // The last record of each id.
  std::unordered_map<std::string, const std::shared_ptr<Collectible>*> latest;
  latest.reserve(collectibles.size());
  for (const auto& collectible : collectibles)
    if (collectible) latest[uidOf(collectible->id)] = &collectible;
  bool updated = false;
  for (std::size_t row = items_.size(); row-- > 0;) {
    const auto it = latest.find(items_[row]->generatedId());
    if (it == latest.end()) continue;
    collectible_details::updateData(*items_[row], *it->second);
    // Announced row by row, since the rows touched need not be neighbours. The signal after the
    // loop comes once per batch, and only if some row matched.
    dataChanged(static_cast<int>(row), static_cast<int>(row), {});
    updated = true;
  }
  if (updated) emitSignal("itemsDataUpdated");
}

void Model::setHasMore(bool hasMore) {
  dispatch::assignNotifying(*this, hasMore_, hasMore, "hasMoreChanged");
}

void Model::setIsFetching(bool value) {
  dispatch::assignNotifying(*this, isFetching_, value, "isFetchingChanged");
}

void Model::setIsUpdating(bool value) {
  dispatch::assignNotifying(*this, isUpdating_, value, "isUpdatingChanged");
}

void Model::setIsError(bool value) {
  dispatch::assignNotifying(*this, isError_, value, "isErrorChanged");
}

}  // namespace modules::main::wallet_section::collectibles
